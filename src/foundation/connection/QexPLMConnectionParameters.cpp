/*
 * Keeps connection parameters as a map from name to reference-counted records that hold name and
 * value in hexadecimal view, and converts the whole set to and from one binary block. Reading or
 * writing a value goes through RetrieveParameter to the record, which converts between clear and
 * hexadecimal text. The security information is six ordinary parameters, written and read together
 * under a check that ties the context to role, organization and project. Streaming fills a buffer
 * that wipes itself; unstreaming walks the block with one position that advances only after a
 * successful read.
 */
#include <havrel/QexPLMConnectionParameters.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <string.h>

#include <havrel/QexPLMHexaNormalView.h>
#include <qex/QexBigEndian.h>
#include <qex/QexCheck.h>

// These objects have constructors, so a static initializer in another source file may run before
// them and must not use them.
const QexUnicodeString AUTHENT_PASSWORD("Authentification.Password");
const QexUnicodeString AUTHENT_USER("Authentification.User");
const QexUnicodeString CUR_ORG("cur_org");
const QexUnicodeString CUR_PRJ("cur_prj");
const QexUnicodeString CUR_ROLE("cur_role");
const QexUnicodeString DB_AUTHENT_USER("Db.Authentification.User");
const QexUnicodeString ENV_DATASOURCE("Environment.DataSource");
const QexUnicodeString ENV_SERVERNAME("Environment.ServerName");
const QexUnicodeString ENV_SERVERPORT("Environment.ServerPort");
const QexUnicodeString ENV_SERVERPROTOCOL("Environment.ServerProtocol");
const QexUnicodeString ENV_URI("Environment.URI");
const QexUnicodeString LOGIN_TICKET("Security.LoginTicket");
const QexUnicodeString TARVIKURL("TarvikUrl");
const QexUnicodeString PHYSREPO_ID("PhysRepo.Id");
const QexUnicodeString PHYSREPO_NAME("PhysRepo.Name");
const QexUnicodeString PLMLEVEL_MAJOR("ServerVersion.Major");
const QexUnicodeString PLMLEVEL_MINOR("ServerVersion.Minor");
const QexUnicodeString PLMONLINEINSTANCE("OnlineInstance");
const QexUnicodeString PLMSERVERTYPE("ServerInstalledType");
const QexUnicodeString SECURITYLOCATION("Security.Location");
const QexUnicodeString SECURITYTOKEN("SecurityToken");
const QexUnicodeString SECURITY_CONTEXT("Security.Context");
const QexUnicodeString SECURITY_CONTEXT_UUID("SECURITY_CONTEXT_UUID");
const QexUnicodeString SESSION_ID("Session.Id");
const QexUnicodeString S_YORVELURL("YorvelUrl");
const QexUnicodeString N9PROVIDERLEVEL("N9ProviderLevel");
const QexUnicodeString ZNDRSAVEMAXSIZE("ZNDRSaveMaxSize");

// One parameter: its name and value in hexadecimal view, and its authorized values as given. Records are
// shared by copies of a parameters object; like the object, a record is written by one thread at a time.
class QexPLMParameter : public QexBaseUnknown {
public:
    explicit QexPLMParameter(const QexUnicodeString& name) : _name(QexPLMHexaNormalView::GetHexaView(name)) {}

    HRESULT GetName(QexUnicodeString* name) const {
        if (!name)
            return E_INVALIDARG;
        QexPLMHexaNormalView::GetNormalView(_name, *name);
        return S_OK;
    }
    HRESULT GetValue(QexUnicodeString* value) const {
        if (!value)
            return E_INVALIDARG;
        QexPLMHexaNormalView::GetNormalView(_value, *value);
        return S_OK;
    }
    HRESULT SetValue(const QexUnicodeString& value) {
        // Wiped first, because storing the new text could free the earlier storage with the old
        // value still in it.
        QexPLMHexaNormalView::Wipe(_value);
        QexPLMHexaNormalView::GetHexaView(value, _value);
        return S_OK;
    }
    HRESULT GetAuthorizedValues(QexListValQexUnicodeString* values) const {
        if (!values)
            return E_INVALIDARG;
        *values = _authorizedValues;
        return S_OK;
    }
    HRESULT SetAuthorizedValues(const QexListValQexUnicodeString& values) {
        _authorizedValues = values;
        return S_OK;
    }
    // Tests the stored form, so no clear copy of the value is made just to see whether it is
    // empty.
    bool IsEmpty() const { return _value.IsEmpty(); }

protected:
    // Protected, so that a record ends through its reference count and not by a direct delete; the
    // value is wiped when the last reference goes.
    ~QexPLMParameter() override { QexPLMHexaNormalView::Wipe(_value); }

private:
    QexUnicodeString _name;
    QexUnicodeString _value;
    QexListValQexUnicodeString _authorizedValues;
};

namespace {

// An output buffer that never leaves a copy of its content behind: when it grows, the old storage is
// wiped before it is freed.
class SecureBytes {
public:
    ~SecureBytes() { Wipe(); }

    void Append(const void* bytes, std::size_t count) {
        // Growth is done by hand because a vector that reallocates on insert frees its old storage
        // unwiped. Example: with 4 bytes in a capacity of 4, appending 10 reserves the larger of 8
        // and 14, copies the 4 bytes and wipes the old storage; the insert below then fits without
        // another reallocation.
        if (_bytes.size() + count > _bytes.capacity()) {
            std::vector<QexByte> larger;
            larger.reserve(std::max(_bytes.capacity() * 2, _bytes.size() + count));
            larger.assign(_bytes.begin(), _bytes.end());
            // Must come before the swap, while _bytes is still the old storage; that storage is
            // freed when larger goes out of scope.
            Wipe();
            _bytes.swap(larger);
        }
        const auto* p = static_cast<const QexByte*>(bytes);
        _bytes.insert(_bytes.end(), p, p + count);
    }
    // Moves the storage out without copying it and leaves an empty vector, so the destructor has
    // nothing left to wipe.
    std::vector<QexByte> Release() { return std::exchange(_bytes, {}); }

private:
    void Wipe() {
        if (_bytes.capacity() == 0)
            return;
        // Growing the size to the full capacity cannot reallocate, and it brings the bytes beyond
        // the current size under the wipe. explicit_bzero is used because a plain memset just
        // before a free may be optimized away.
        _bytes.resize(_bytes.capacity());
        explicit_bzero(_bytes.data(), _bytes.size());
        _bytes.clear();
    }
    std::vector<QexByte> _bytes;
};

// The stream holds signed 32-bit numbers, so a value above 2147483647 is refused instead of
// turning negative for the reader. Example: 258 is written as the bytes 00 00 01 02.
bool StreamInteger(SecureBytes& out, std::size_t value) {
    if (value > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return false;
    const auto v = static_cast<std::uint32_t>(value);
    QexByte bytes[4];
    QexBigEndian::Put32(v, bytes);
    out.Append(bytes, 4);
    return true;
}

// Writes the byte count, then the bytes: "abc" becomes 00 00 00 03 61 62 63. The count is in
// bytes, not characters, so it differs from the character count for non-ASCII text.
bool StreamString(SecureBytes& out, const QexUnicodeString& text) {
    const int length = text.GetLengthInByte();
    if (!StreamInteger(out, static_cast<std::size_t>(length)))
        return false;
    out.Append(text.ConvertToChar(), static_cast<std::size_t>(length));
    return true;
}

// Reads at position, moving it past what was read; false, position unchanged, when the block ends first.
bool UnstreamInteger(const QexBinary& block, std::size_t& position, std::int32_t& value) {
    // The subtraction is unsigned and needs position to be no greater than the block size. That
    // holds because the readers advance it only over bytes they have checked.
    if (block.GetSize() - position < 4)
        return false;
    value = static_cast<std::int32_t>(QexBigEndian::Get32(block.GetData() + position));
    position += 4;
    return true;
}

// The string's bytes as they stand in the block (a length below 2^31, so it fits an int). A negative
// length, or one past the end of the block, is refused before anything is allocated.
bool UnstreamString(const QexBinary& block, std::size_t& position, std::string_view& bytes) {
    // Works on a local position, so that a readable length whose bytes are not all there leaves
    // the caller's position before the length.
    std::size_t at = position;
    std::int32_t length = 0;
    if (!UnstreamInteger(block, at, length) || length < 0 ||
        static_cast<std::size_t>(length) > block.GetSize() - at)
        return false;
    // A view into the block, not a copy: it is valid only while the block lives unchanged.
    bytes = std::string_view(reinterpret_cast<const char*>(block.GetData() + at),
                             static_cast<std::size_t>(length));
    position = at + static_cast<std::size_t>(length);
    return true;
}

// The platform string of the bytes, built by its constructor from bytes and a count.
QexUnicodeString TextOf(std::string_view bytes) {
    return QexUnicodeString(bytes.data(), static_cast<int>(bytes.size()));
}

// With role "Leader", organization "Org" and project "Prj" the context must be "Leader.Org.Prj".
// If either organization or project is empty, the other is ignored and the context must be
// "Leader".
bool ContextMatches(const QexUnicodeString& context, const QexUnicodeString& role,
                    const QexUnicodeString& organization, const QexUnicodeString& project) {
    if (!organization.IsEmpty() && !project.IsEmpty())
        return context.str() == role.str() + "." + organization.str() + "." + project.str();
    return context == role;
}

} // namespace

QexPLMConnectionParameters::QexPLMConnectionParameters() = default;

QexPLMConnectionParameters::QexPLMConnectionParameters(const QexPLMConnectionParameters& other)
    : QexBaseUnknown(other), _parameters(other._parameters) {}

// Assigns the map only; the base part keeps its own state, whereas the copy constructor passes the
// other object to the base.
QexPLMConnectionParameters& QexPLMConnectionParameters::operator=(const QexPLMConnectionParameters& other) {
    if (this != &other)
        _parameters = other._parameters;
    return *this;
}

QexPLMConnectionParameters::~QexPLMConnectionParameters() = default;

// The pointer is borrowed: no reference is added, so it must not outlive the last holder of the
// record. Constness covers the map and not the record, which is why a const method can return a
// modifiable one.
QexPLMParameter* QexPLMConnectionParameters::RetrieveParameter(const QexUnicodeString& name) const {
    const auto it = _parameters.find(name);
    return it == _parameters.end() ? nullptr : it->second.Get();
}

// An absent parameter and an empty value look the same here; SetSecurityInfos relies on that to
// treat both as no user held yet.
QexUnicodeString QexPLMConnectionParameters::ValueOf(const QexUnicodeString& name) const {
    QexUnicodeString value;
    if (QexPLMParameter* record = RetrieveParameter(name))
        record->GetValue(&value);
    return value;
}

// Takes the result of RetrieveParameter unchecked: a null record becomes E_INVALIDARG.
HRESULT QexPLMConnectionParameters::_AddValue(QexPLMParameter* record, const QexUnicodeString& value) {
    if (!record)
        return E_INVALIDARG;
    return record->SetValue(value);
}

HRESULT QexPLMConnectionParameters::AddParameter(const QexUnicodeString& name) {
    // The existing record is emptied in place, not replaced, so copies that share it see the empty
    // value too.
    if (QexPLMParameter* record = RetrieveParameter(name))
        return record->SetValue(QexUnicodeString());
    QexUloSR<QexPLMParameter> record;
    // Attach takes over the reference that the new record starts with, and the move below passes
    // it to the map. The entry goes into this object's map alone: copies made earlier do not gain
    // the name.
    record.Attach(new QexPLMParameter(name));
    _parameters.emplace(name, std::move(record));
    return S_OK;
}

HRESULT QexPLMConnectionParameters::AddParameterValue(const QexUnicodeString& name,
                                                      const QexUnicodeString& value) {
    // Makes sure that the record exists, so the lookup below cannot give null.
    const HRESULT hr = AddParameter(name);
    if (FAILED(hr))
        return hr;
    return _AddValue(RetrieveParameter(name), value);
}

HRESULT QexPLMConnectionParameters::AddParameterAuthorizedValues(const QexUnicodeString& name,
                                                                 const QexListValQexUnicodeString& values) {
    // Unlike AddParameterValue, this creates nothing: the name must have been added before.
    QexPLMParameter* record = RetrieveParameter(name);
    return record ? record->SetAuthorizedValues(values) : E_FAIL;
}

HRESULT QexPLMConnectionParameters::GetParameterValue(const QexUnicodeString& name,
                                                      QexUnicodeString* value) const {
    if (!value)
        return E_INVALIDARG;
    const QexPLMParameter* record = RetrieveParameter(name);
    return record ? record->GetValue(value) : E_FAIL;
}

HRESULT QexPLMConnectionParameters::GetParameterAuthorizedValues(const QexUnicodeString& name,
                                                                 QexListValQexUnicodeString* values) const {
    if (!values)
        return E_INVALIDARG;
    const QexPLMParameter* record = RetrieveParameter(name);
    return record ? record->GetAuthorizedValues(values) : E_FAIL;
}

HRESULT QexPLMConnectionParameters::RemoveParameter(const QexUnicodeString& name) {
    // Drops this map's reference only; a copy that holds the same record keeps the parameter.
    return _parameters.erase(name) ? S_OK : E_FAIL;
}

HRESULT QexPLMConnectionParameters::ListParameters(QexListValQexUnicodeString* names) const {
    if (!names)
        return E_INVALIDARG;
    for (const auto& [name, record] : _parameters)
        names->Append(name);
    return S_OK;
}

HRESULT QexPLMConnectionParameters::ListEmptyParameters(QexListValQexUnicodeString* names) const {
    if (!names)
        return E_INVALIDARG;
    // Finds parameters added without a value as well as those emptied by a repeated AddParameter.
    for (const auto& [name, record] : _parameters)
        if (record->IsEmpty())
            names->Append(name);
    return S_OK;
}

int QexPLMConnectionParameters::Size() const {
    return static_cast<int>(_parameters.size());
}

QexUnicodeString QexPLMConnectionParameters::GetSecurityContextValue() const {
    return ValueOf(SECURITY_CONTEXT);
}

QexUnicodeString QexPLMConnectionParameters::GetSecurityContextUuidValue() const {
    return ValueOf(SECURITY_CONTEXT_UUID);
}

HRESULT QexPLMConnectionParameters::SetSecurityInfos(
    const QexUnicodeString& user, const QexUnicodeString& context, const QexUnicodeString& contextUuid,
    const QexUnicodeString& role, const QexUnicodeString& organization, const QexUnicodeString& project) {
    // Runs before the user is stored below, since that write could not be undone by a later
    // mismatch.
    if (!QEX_CHECK(ContextMatches(context, role, organization, project)))
        return E_UNEXPECTED;
    const QexUnicodeString currentUser = ValueOf(AUTHENT_USER);
    // A user already held is compared, never overwritten. With "ann" held, passing "bob" fails
    // before the context or any of its parts is written.
    if (currentUser.IsEmpty()) {
        QEX_CHECK(SUCCEEDED(AddParameterValue(AUTHENT_USER, user)));
    } else if (!QEX_CHECK(currentUser == user)) {
        return E_UNEXPECTED;
    }
    // The writes cannot be refused; a failure is reported, and the answer stays S_OK as callers expect.
    QEX_CHECK(SUCCEEDED(AddParameterValue(SECURITY_CONTEXT, context)));
    // Role, organization and project must be stored along with the context, because
    // GetSecurityInfos compares them with it again.
    QEX_CHECK(SUCCEEDED(AddParameterValue(CUR_ROLE, role)));
    QEX_CHECK(SUCCEEDED(AddParameterValue(CUR_ORG, organization)));
    QEX_CHECK(SUCCEEDED(AddParameterValue(CUR_PRJ, project)));
    QEX_CHECK(SUCCEEDED(AddParameterValue(SECURITY_CONTEXT_UUID, contextUuid)));
    return S_OK;
}

HRESULT QexPLMConnectionParameters::GetSecurityInfos(QexUnicodeString& user, QexUnicodeString& context,
                                                     QexUnicodeString& contextUuid, QexUnicodeString& role,
                                                     QexUnicodeString& organization,
                                                     QexUnicodeString& project) const {
    // Pairs each key with the caller's output, so one loop fills all six and skips the absent
    // parameters.
    const std::pair<const QexUnicodeString*, QexUnicodeString*> outputs[] = {
        {&AUTHENT_USER, &user}, {&SECURITY_CONTEXT, &context}, {&SECURITY_CONTEXT_UUID, &contextUuid},
        {&CUR_ROLE, &role},     {&CUR_ORG, &organization},     {&CUR_PRJ, &project}};
    for (const auto& [name, output] : outputs)
        if (const QexPLMParameter* record = RetrieveParameter(*name))
            record->GetValue(output);
    // The check uses the outputs, not the stored records. Whatever the caller left in the output
    // of an absent parameter takes part in it, so outputs should be passed in empty if absence is
    // to count as empty.
    return QEX_CHECK(ContextMatches(context, role, organization, project)) ? S_OK : E_UNEXPECTED;
}

HRESULT QexPLMConnectionParameters::SwitchSecurityContext(const QexUnicodeString& context) {
    // Only the context changes; role, organization and project stay as they are, so a later
    // GetSecurityInfos succeeds only if they fit the new context.
    QexPLMParameter* record = RetrieveParameter(SECURITY_CONTEXT);
    return record ? _AddValue(record, context) : E_FAIL;
}

HRESULT QexPLMConnectionParameters::StreamParameters(const QexPLMConnectionParameters* parameters,
                                                     QexBinary** block) {
    // Cleared ahead of the argument check, so that a null parameters argument also leaves the
    // caller with a null block.
    if (block)
        *block = nullptr;
    if (!parameters || !block)
        return E_INVALIDARG;
    QexListValQexUnicodeString names;
    HRESULT hr = parameters->ListParameters(&names);
    if (FAILED(hr))
        return hr;
    // Every early return below destroys this buffer, which wipes the partly written stream.
    SecureBytes out;
    // Example: a single parameter "A" with value "x" and no authorized values takes 18 bytes: 4
    // for the count, 5 for the name, 4 for the zero value count and 5 for the value.
    if (!StreamInteger(out, static_cast<std::size_t>(names.Size())))
        return E_FAIL;
    for (const QexUnicodeString& name : names) {
        const QexPLMParameter* record = parameters->RetrieveParameter(name);
        QexListValQexUnicodeString values;
        if (!record || FAILED(record->GetAuthorizedValues(&values)))
            return E_FAIL;
        if (!StreamString(out, name) || !StreamInteger(out, static_cast<std::size_t>(values.Size())))
            return E_FAIL;
        for (const QexUnicodeString& value : values)
            if (!StreamString(out, value))
                return E_FAIL;
        QexUnicodeString value;
        hr = record->GetValue(&value);
        const bool written = SUCCEEDED(hr) && StreamString(out, value);
        // Wiped before the outcome is examined, so the clear copy is gone on the failure path too.
        QexPLMHexaNormalView::Wipe(value);
        if (!written)
            return FAILED(hr) ? hr : E_FAIL;
    }
    *block = new QexBinary(out.Release());
    return S_OK;
}

HRESULT QexPLMConnectionParameters::UnstreamParameters(const QexBinary* block,
                                                       QexPLMConnectionParameters** parameters) {
    if (parameters)
        *parameters = nullptr;
    if (!block || !parameters)
        return E_INVALIDARG;
    // Holds the only reference until Detach, so an early return frees the half-built object.
    QexUloSR<QexPLMConnectionParameters> result;
    result.Attach(new QexPLMConnectionParameters);
    std::size_t position = 0;
    std::int32_t count = 0;
    if (!UnstreamInteger(*block, position, count))
        return E_FAIL;
    // A count larger than the block can hold needs no check of its own: the first read past the
    // end fails and ends the loop.
    for (std::int32_t i = 0; i < count; ++i) {
        // Reused for the name, the authorized values and the value; each is turned into a platform
        // string before the next read replaces the view.
        std::string_view text;
        // Example of the limit applied below: with 20 bytes left after this count, at most 5
        // authorized values are accepted.
        std::int32_t valueCount = 0;
        // Every authorized value takes at least its four length bytes: a larger count cannot be there.
        if (!UnstreamString(*block, position, text) || !UnstreamInteger(*block, position, valueCount) ||
            valueCount < 0 || static_cast<std::size_t>(valueCount) > (block->GetSize() - position) / 4)
            return E_FAIL;
        const QexUnicodeString name = TextOf(text);
        // A name that occurs twice in the block reuses its record: the later authorized values and
        // value replace the earlier ones, and the object ends with fewer parameters than the
        // count.
        result->AddParameter(name);
        QexPLMParameter* record = result->RetrieveParameter(name);
        QexListValQexUnicodeString values;
        for (std::int32_t v = 0; v < valueCount; ++v) {
            if (!UnstreamString(*block, position, text))
                return E_FAIL;
            values.Append(TextOf(text));
        }
        record->SetAuthorizedValues(values);
        if (!UnstreamString(*block, position, text))
            return E_FAIL;
        // Built straight from the block (no temporary to move from), so that the one clear copy of the
        // value is the one wiped below.
        QexUnicodeString value(text.data(), static_cast<int>(text.size()));
        const HRESULT hr = _AddValue(record, value);
        // The record now keeps the value in hexadecimal view, so the clear text can go before the
        // result is examined.
        QexPLMHexaNormalView::Wipe(value);
        if (FAILED(hr))
            return hr;
    }
    // Bytes after the last parameter are not read: the block holds N parameters, whatever follows.
    *parameters = result.Detach();
    return S_OK;
}
