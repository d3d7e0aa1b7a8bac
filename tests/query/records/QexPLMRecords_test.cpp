// The small records exchanged beside query filters.
#include <gtest/gtest.h>

#include <havrel/QexIPLMAttrReadNotImpl.h>
#include <havrel/QexIPLMErrorNotImpl.h>
#include <havrel/QexIPLMProviderConnectionNotImpl.h>
#include <havrel/QexIPLMProviderDescNotImpl.h>
#include <havrel/QexPLMNotification.h>
#include <havrel/QexPLMPairUuidCes.h>
#include <havrel/QexPLMSemanticRecordServices.h>
#include <havrel/QexPLMValidityResult.h>
#include <qex/QexPLMCEStampServices.h>
#include <qex/QexPLMID_Any.h>

namespace {

// A plain error object to point at. It is reference counted, so the test ends with Release and not
// delete.
struct Error : QexIPLMErrorNotImpl {};

TEST(QexPLMValidityResult, ComparisonValidityAndError) {
    auto* error = new Error;
    const QexPLMID id;
    // plain and same are separate objects with equal fields; the other two differ from plain in
    // one field each, the validity or the error.
    QexPLMValidityResult plain(id, 1, nullptr), same(id, 1, nullptr), other(id, 0, nullptr),
        failed(id, 1, error);
    EXPECT_EQ(plain != same, 0);
    EXPECT_EQ(plain != plain, 0);
    EXPECT_EQ(plain != other, 1);
    EXPECT_EQ(plain != failed, 1);
    EXPECT_EQ(failed != QexPLMValidityResult(failed), 0);

    // Starts at a value no result uses, so the checks below prove that the call wrote to it.
    unsigned char validity = 9;
    EXPECT_EQ(plain.GetPathValidity(&validity), S_OK);
    EXPECT_EQ(validity, 1);
    // The result was built with validity 1, but an attached error overrides that: the call fails
    // and writes 0.
    EXPECT_EQ(failed.GetPathValidity(&validity), E_FAIL);
    EXPECT_EQ(validity, 0);
    EXPECT_EQ(plain.GetPathValidity(nullptr), E_INVALIDARG);

    // With no error attached the out pointer is left as it was, which a non-null marker makes
    // visible.
    QexIPLMError* const marker = error;
    QexIPLMError* out = marker;
    EXPECT_EQ(plain.GetReturnedError(&out), S_OK);
    EXPECT_EQ(out, marker);
    // The out pointer must be null on entry; a pointer already there is refused, not overwritten.
    EXPECT_EQ(failed.GetReturnedError(&out), E_INVALIDARG);
    out = nullptr;
    // S_FALSE means an error was handed out, yet SUCCEEDED is true for it, so callers have to
    // compare with S_OK.
    EXPECT_EQ(failed.GetReturnedError(&out), S_FALSE);
    EXPECT_EQ(out, error);
    // The caller receives a reference of its own and must release it.
    out->Release();
    EXPECT_EQ(failed.GetReturnedError(nullptr), E_INVALIDARG);

    // Lists copy their elements, each copy holding its own reference on the error.
    QexListValQexPLMValidityResult list;
    list.Append(failed);
    plain = failed;
    plain = plain;
    EXPECT_EQ(plain != list[1], 0);
    EXPECT_STREQ(QexPLMValidityResult::ClassName(), "QexPLMValidityResult");
    // Drops the reference from new. The copies in plain, failed and the list hold theirs until the
    // scope ends.
    error->Release();
}

struct Descriptor : QexIPLMProviderDescNotImpl {
    HRESULT GetProviderId(QexUnicodeString** id) override {
        *id = new QexUnicodeString("instance-1");
        return S_OK;
    }
    HRESULT GetRepositoryName(QexPLMRepositoryName* name) override {
        *name = QexPLMRepositoryName("PLM1");
        return S_OK;
    }
};

// Hands out its descriptor through QueryInterface as a separate object, which is how the
// notification reaches the provider's id and repository name.
struct Connection : QexIPLMProviderConnectionNotImpl {
    Descriptor* descriptor = new Descriptor;
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (iid == IID_QexIPLMProviderDesc) {
            // The caller releases what it gets, so without this the count would fall too low and
            // the destructor would release a dead object.
            descriptor->AddRef();
            *out = descriptor;
            return S_OK;
        }
        return QexIPLMProviderConnectionNotImpl::QueryInterface(iid, out);
    }

protected:
    ~Connection() override { descriptor->Release(); }
};

TEST(QexPLMNotification, AsksTheConnectionsDescriptor) {
    auto* connection = new Connection;
    auto* notification = new QexPLMNotification(connection, 42);
    // From here only the notification keeps the connection alive, so the calls below also prove
    // that it took a reference.
    connection->Release();
    QexPLMNotifOperation operation = 0;
    EXPECT_EQ(notification->GetOperation(&operation), S_OK);
    EXPECT_EQ(operation, 42);
    EXPECT_EQ(notification->GetOperation(nullptr), E_FAIL);
    QexUnicodeString* id = nullptr;
    ASSERT_EQ(notification->GetInstanceId(&id), S_OK);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->str(), "instance-1");
    // id still holds the first string; a second call is refused instead of losing it.
    EXPECT_EQ(notification->GetInstanceId(&id), E_INVALIDARG);
    delete id;
    QexPLMRepositoryName name;
    EXPECT_EQ(notification->GetRepositoryName(&name), S_OK);
    EXPECT_EQ(name, QexPLMRepositoryName("PLM1"));
    EXPECT_EQ(notification->GetRepositoryName(nullptr), E_INVALIDARG);
    notification->Release();

    // A notification without a connection can be built and gives its kind, but what it would ask
    // the descriptor for fails.
    auto* orphan = new QexPLMNotification(nullptr, 1);
    QexUnicodeString* none = nullptr;
    EXPECT_EQ(orphan->GetInstanceId(&none), E_FAIL);
    EXPECT_EQ(orphan->GetRepositoryName(&name), E_FAIL);
    EXPECT_EQ(orphan->GetNotificationKind(), 0);
    orphan->Release();
}

TEST(QexPLMPairUuidCes, DefaultIsANewUuidAndAnInvalidStamp) {
    const QexPLMPairUuidCes a, b;
    EXPECT_NE(a.GetUuid(), b.GetUuid());
    EXPECT_FALSE(a.GetCEStamp().IsValid());
    const QexPLMPairUuidCes c(a.GetUuid(), QexPLMCEStampServices::CreateInvalidCEStamp());
    QexPLMPairUuidCes d = c;
    EXPECT_EQ(d.GetUuid(), a.GetUuid());
}

// Offers the stamp in two forms, an integer under "C_updatestamp" and text under "updatestamp".
// The checks on the names pin down which attribute is read through which getter.
struct Record : QexIPLMAttrReadNotImpl {
    HRESULT integerHr = S_OK;
    int integer = -1;
    const char* text = nullptr;
    HRESULT GetIntegerValue(const QexString& name, int& value) override {
        EXPECT_EQ(name.str(), "C_updatestamp");
        value = integer;
        return integerHr;
    }
    HRESULT GetStringValue(const QexString& name, QexUnicodeString** value) override {
        EXPECT_EQ(name.str(), "updatestamp");
        *value = text ? new QexUnicodeString(text) : nullptr;
        return S_OK;
    }
};

TEST(QexPLMSemanticRecordServices, UpdateStamp) {
    QexUloAny out;
    EXPECT_EQ(QexPLMSemanticRecordServices::GetUpdateStampValue(nullptr, out), E_INVALIDARG);
    auto* record = new Record;
    record->integer = 17;
    EXPECT_EQ(QexPLMSemanticRecordServices::GetUpdateStampValue(record, out), S_OK);
    QexUloAny seventeen;
    seventeen.SetInteger(17);
    EXPECT_EQ(out, seventeen);

    // An integer of -1 does not count as a stamp, so the text is tried next. It is empty, so the
    // call fails and clears the 17 left in out.
    record->integer = -1;
    record->text = "";
    EXPECT_EQ(QexPLMSemanticRecordServices::GetUpdateStampValue(record, out), E_FAIL);
    EXPECT_TRUE(out.IsUnset());

    const QexPLMID_Any id(QexUuid{});
    // Kept in a local because record->text only points into it.
    const std::string text = id.ToString().str();
    // A failed integer read also leads to the text, which here parses as an identifier and comes
    // back as a uuid.
    record->integerHr = E_FAIL;
    record->text = text.c_str();
    EXPECT_EQ(QexPLMSemanticRecordServices::GetUpdateStampValue(record, out), S_OK);
    QexUuid uuid;
    EXPECT_EQ(out.GetUuid(uuid), S_OK);
    EXPECT_EQ(uuid, id.GetUuid());

    record->text = "not an identifier";
    EXPECT_TRUE(FAILED(QexPLMSemanticRecordServices::GetUpdateStampValue(record, out)));
    EXPECT_TRUE(out.IsUnset());
    record->Release();
}

} // namespace
