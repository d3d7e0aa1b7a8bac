/*
 * Checks how a type fills its attribute cache from the dictionary and what it then answers from
 * that cache. The tests fetch attributes through the fixture, reset the dictionary's static call
 * counters just before a step and read them after it, which tells an answer from the cache from a
 * new filling. Masks are bits, such as 1 for WRITE, 2 for QUERY, 8 and 32 together for READ and 64
 * for DEFAULT. Each lookup hands out a facade, and the facades of one attribute share a record
 * whose address shows whether the cache kept it or built it anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <qex/HQMIDicMask.h>
#include <qex/OzvDicEnvVarMgr.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloSR.h>

#include <havrel/QexPLMAttributeInternal.h>
#include <havrel/QexPLMTypeAttributesGetters.h>
#include <havrel/QexPLMTypeAttributesLoader.h>

#include "AttributeDictionaryFixture.h"

// Stays at global scope because a friend declaration in a header could not name a struct of the
// unnamed namespace below.
struct QexPLMAttributePeer {
    static QexPLMAttributeInternal* Record(QexPLMAttribute* a) { return a->_record; }
    static HRESULT Order(QexPLMAttribute* a, short mask, int& order) { return a->GetOrder(mask, order); }
};

namespace {

// The helpers turn calls with out-parameters into plain values. A failed status is reported by
// EXPECT, which lets the test run on, so the comparison that follows fails too.
class AttributeCache : public AttributeDictionaryFixture {
protected:
    // Dictionary questions that filling a cache asks.
    static unsigned FillingCalls() {
        // The counts are unsigned and cannot cancel out, so a sum of 0 proves that none of the
        // five questions was asked since the last reset. Creating masks is not part of the sum and
        // is counted by name where it matters.
        return QexDicTesting::CallCount("ListMasks") + QexDicTesting::CallCount("ListUsingAttributeMasks") +
               QexDicTesting::CallCount("GetAttributeMask") + QexDicTesting::CallCount("GetOrder") +
               QexDicTesting::CallCount("GetMask");
    }
    // Takes over the reference that a lookup hands out, so it is released together with the
    // holder; Held(x) as a statement of its own releases at once. A null attribute gives a holder
    // that tests false, which is how the tests say that a mask lacks an attribute.
    static QexUloSR<QexPLMAttribute> Held(QexPLMAttribute* a) {
        QexUloSR<QexPLMAttribute> held;
        held.Attach(a);
        return held;
    }
    static int Count(QexPLMType* type, short mask) {
        // No real count is -1, so a call that reports success without writing its result shows up
        // in the comparison.
        int count = -1;
        EXPECT_EQ(type->AttributeCount(mask, &count), S_OK);
        return count;
    }
    std::vector<std::string> List(QexPLMType* type, short mask) {
        QexUloList<QexPLMAttribute> list;
        EXPECT_EQ(type->ListAttributes(mask, list), S_OK);
        // Names come back in list order, so comparing the vectors checks the order as well as the
        // content.
        return Names(list);
    }
};

TEST_F(AttributeCache, FirstQuestionFillsEveryMaskAndLaterOnesAskTheDictionaryNothing) {
    QexPLMType* part = Type("AttrPart");
    ASSERT_TRUE(part);
    // Reset after the type is obtained, so the counts cover the first question alone.
    QexDicTesting::ResetCounts();
    auto string = Held(Attribute(part, "A_string", 0));
    ASSERT_TRUE(string);
    // The lookup asked for mask 0, and the facade reports the DEFAULT bit that was used instead.
    EXPECT_EQ(string->GetMask(), 64);
    EXPECT_TRUE(part->IsValidAttrs());
    EXPECT_GT(QexDicTesting::CallCount("ListUsingAttributeMasks"), 0u);

    // Only DEFAULT has been asked for so far. The questions below go to masks 1, 2, 8 and 128, so
    // a total of 0 shows that the first filling covered those masks too.
    QexDicTesting::ResetCounts();
    EXPECT_TRUE(Held(Attribute(part, "A_int", 1)));
    EXPECT_TRUE(Held(Attribute(part, "A_tree", 128)));
    EXPECT_EQ(Count(part, 8), 3);
    EXPECT_EQ(List(part, 8).size(), 3u);
    QexPLMAttribute* byOrder = nullptr;
    // The arguments are mask, then order. Only the status is checked, because two QUERY attributes
    // are declared at order 1.
    EXPECT_EQ(part->GetAttribute(2, 1, &byOrder), S_OK);
    Held(byOrder);
    EXPECT_EQ(FillingCalls(), 0u);
}

TEST_F(AttributeCache, MaskZeroIsDefaultAndReadAnswersByEitherBit) {
    QexPLMType* part = Type("AttrPart");
    QexPLMAttribute* out = nullptr;
    // A_tree exists under mask 128 but not in DEFAULT. A name missing from a mask is answered with
    // S_FALSE and a null pointer, not with an error.
    EXPECT_EQ(part->GetAttribute(0, QexUloKeyString("A_tree"), out), S_FALSE);
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(Held(Attribute(part, "A_tree", 128)));
    // READ covers bits 8 and 32, and 8 + 32 = 40. Either bit or both find the attribute, and the
    // facade keeps the mask that was asked for instead of widening 8 to 40.
    for (short mask : {8, 32, 40}) {
        auto a = Held(Attribute(part, "A_int", mask));
        ASSERT_TRUE(a) << mask;
        EXPECT_EQ(a->GetMask(), mask);
    }
    // A negative order keeps the attribute out of the mask; "LIST" never reaches the cache.
    EXPECT_FALSE(Held(Attribute(part, "A_neg", 64)));
    for (short mask : {1, 2, 4, 8, 16, 32, 64, 128})
        EXPECT_FALSE(Held(Attribute(part, "A_listonly", mask))) << mask;
}

TEST_F(AttributeCache, CountsOrdersAndIndicesPerBit) {
    QexPLMType* part = Type("AttrPart");
    EXPECT_EQ(Count(part, 1), 3);
    // An attribute present under both bits counts once: 3 for mask 40, not 3 + 3.
    EXPECT_EQ(Count(part, 40), 3);
    EXPECT_EQ(Count(part, 16), 1);
    // Eleven declared with a non-negative order, and "iscomposee".
    EXPECT_EQ(Count(part, 0), 12);
    // READ declares A_int 3, A_string 1, A_double 2: the single-bit list follows the orders, the two-bit
    // READ mask the order of first meeting.
    EXPECT_EQ(List(part, 8), (std::vector<std::string>{"A_string", "A_double", "A_int"}));
    EXPECT_EQ(List(part, 40), (std::vector<std::string>{"A_string", "A_int", "A_double"}));
    EXPECT_EQ(List(part, 1), (std::vector<std::string>{"A_int", "A_string", "A_double"}));

    QexPLMAttribute* second = nullptr;
    // Order 2 in READ is A_double. The largest order is 3, so asking for 4 below gives E_FAIL,
    // unlike a missing name, which gives S_FALSE.
    ASSERT_EQ(part->GetAttribute(8, 2, &second), S_OK);
    // The temporary holder lives until the end of the full expression, so the name is compared
    // before the reference is released.
    EXPECT_STREQ(Held(second)->GetId().ConvertToChar(), "A_double");
    QexPLMAttribute* none = nullptr;
    EXPECT_EQ(part->GetAttribute(8, 4, &none), E_FAIL);

    auto integer = Held(Attribute(part, "A_int", 8));
    int index = -1;
    EXPECT_EQ(part->GetIndexAttribute(integer.Get(), 8, &index), S_OK);
    EXPECT_EQ(index, 3);
    // Mask 40 reads the order stored at bit 32.
    EXPECT_EQ(part->GetIndexAttribute(integer.Get(), 40, &index), S_OK);
    EXPECT_EQ(index, 3);
    auto tree = Held(Attribute(part, "A_tree", 128));
    index = -1;
    // For an attribute outside the mask the call still writes its result: 0 replaces the -1 set
    // above, along with S_FALSE.
    EXPECT_EQ(part->GetIndexAttribute(tree.Get(), 8, &index), S_FALSE);
    EXPECT_EQ(index, 0);

    int order = 0;
    // GetOrder is stricter than GetIndexAttribute. It answers for the single bit 8 but refuses the
    // two-bit mask 40, mask 0 and 256, which lies above the last order slot.
    EXPECT_EQ(QexPLMAttributePeer::Order(integer.Get(), 8, order), S_OK);
    EXPECT_EQ(order, 3);
    EXPECT_EQ(QexPLMAttributePeer::Order(integer.Get(), 40, order), E_FAIL);
    EXPECT_EQ(QexPLMAttributePeer::Order(integer.Get(), 0, order), E_FAIL);
    EXPECT_EQ(QexPLMAttributePeer::Order(integer.Get(), 256, order), E_FAIL);
}

TEST_F(AttributeCache, ListDropsRepeatedAndTooLargeOrdersWithAFailedCheck) {
    QexPLMType* part = Type("AttrPart");
    QexCheckCapture checks;
    // QUERY: A_dup1 and A_dup2 both at 1, A_big at 999.
    EXPECT_EQ(List(part, 2), std::vector<std::string>{"A_dup2"});
    // One failed check is for the order 1 used twice, where A_dup2 is the one listed, and one is
    // for the order 999.
    EXPECT_EQ(checks.Failed().size(), 2u);
    // The count does not depend on usable orders, so it can exceed the length of the list: 3
    // against 1 here. Do not size a buffer for one from the other without allowing for this.
    EXPECT_EQ(Count(part, 2), 3);
}

TEST_F(AttributeCache, OneRecordPerAttributeWithMaskWords) {
    QexPLMType* part = Type("AttrPart");
    auto inDefault = Held(Attribute(part, "A_string", 64));
    auto inWrite = Held(Attribute(part, "A_string", 1));
    auto inRead = Held(Attribute(part, "A_string", 8));
    ASSERT_TRUE(inDefault && inWrite && inRead);
    // The three facades differ in mask but point to one record, so a change to the record is seen
    // through each of them.
    QexPLMAttributeInternal* record = QexPLMAttributePeer::Record(inDefault.Get());
    EXPECT_EQ(record, QexPLMAttributePeer::Record(inWrite.Get()));
    // The record gathers the bits of the masks that hold the attribute: 1 + 4 + 8 + 32 + 64 = 109.
    // Bit 2 is missing because A_string is not in QUERY.
    EXPECT_EQ(record->InMask(), 1 | 4 | 8 | 32 | 64);
    // WRITE access 4 and READ access 0 are writable, DEFAULT access 1 is not; mandatory in DEFAULT.
    EXPECT_EQ(inWrite->IsWriteEnable(), S_OK);
    EXPECT_EQ(inRead->IsWriteEnable(), S_OK);
    EXPECT_EQ(inDefault->IsWriteEnable(), S_FALSE);
    EXPECT_EQ(inDefault->IsMandatory(), S_OK);
    EXPECT_EQ(inWrite->IsMandatory(), S_FALSE);
    auto integer = Held(Attribute(part, "A_int", 1));
    // A_int is mandatory in WRITE while A_string is not, and A_string is mandatory in DEFAULT only
    // of the two masks asked. The answer therefore depends on attribute and mask together.
    EXPECT_EQ(integer->IsMandatory(), S_OK);
    EXPECT_EQ(Held(Attribute(part, "A_double", 1))->IsWriteEnable(), S_FALSE);
}

TEST_F(AttributeCache, IsComposeeIsAddedReadOnlyOnceWhereItBelongs) {
    QexPLMType* part = Type("AttrPart");
    QexDicTesting::ResetCounts();
    auto composee = Held(Attribute(part, "iscomposee", 64));
    ASSERT_TRUE(composee);
    // The lookup starts the filling, and the filling writes the missing attribute into the
    // dictionary with one call. That is why a later type over the same class has nothing to
    // create.
    EXPECT_EQ(QexDicTesting::CallCount("CreateUsingAttributeMask"), 1u);
    EXPECT_EQ(composee->IsWriteEnable(), S_FALSE);
    int order = 0;
    EXPECT_EQ(QexPLMAttributePeer::Order(composee.Get(), 64, order), S_OK);
    EXPECT_EQ(order, 12); // one above the largest order, 11

    // A second type over the same class finds it in the dictionary.
    QexPLMType* again = Type("AttrPart");
    QexDicTesting::ResetCounts();
    EXPECT_TRUE(Held(Attribute(again, "iscomposee", 64)));
    EXPECT_EQ(QexDicTesting::CallCount("CreateUsingAttributeMask"), 0u);

    // Of the four further types tried, only AttrConnection has the attribute.
    EXPECT_TRUE(Held(Attribute(Type("AttrConnection"), "iscomposee", 64)));
    EXPECT_FALSE(Held(Attribute(Type("PLMStreamDescriptor"), "iscomposee", 64)));
    EXPECT_FALSE(Held(Attribute(Type("AttrExt"), "iscomposee", 64)));
    EXPECT_FALSE(Held(Attribute(Type("AttrRel"), "iscomposee", 64)));
}

TEST_F(AttributeCache, ListingANonDefaultMaskCreatesTheMissingMasks) {
    QexPLMType* connection = Type("AttrConnection");
    QexDicTesting::ResetCounts();
    // Asking for mask 0 creates DEFAULT alone, and the list then holds just the attribute that the
    // filling added.
    EXPECT_EQ(List(connection, 0), std::vector<std::string>{"iscomposee"});
    EXPECT_EQ(QexDicTesting::CallCount("CreateDefaultMask"), 1u);
    EXPECT_EQ(QexDicTesting::CallCount("CreateMask"), 0u);

    // A second type is needed because the first one has already filled its cache and would not
    // look for missing masks in the same way.
    QexPLMType* other = Type("AttrConnection");
    QexDicTesting::ResetCounts();
    // The list is empty, yet asking for WRITE creates all the missing masks and not only the one
    // asked for.
    EXPECT_TRUE(List(other, 1).empty());
    // Six masks besides DEFAULT: CREATE, WRITE, QUERY, EZQUERY, READ, TREE.
    EXPECT_EQ(QexDicTesting::CallCount("CreateMask"), 6u);
}

TEST_F(AttributeCache, PackageModeCreatesMasksInThePackageUnderTheClassName) {
    // The mode is set on a shared instance, so it must be chosen before CreateMask runs and
    // cleared again at the end of the test.
    OzvDicEnvVarMgr::getInstance()->SetClassMaskMode(false);
    HQMIDicMgr_var mgr;
    ASSERT_EQ(GetHQMIDicMgr(mgr.Out()), S_OK);
    HQMIDicGenericClass_var connection;
    ASSERT_EQ(mgr->GetGenericClass("AttrConnection", connection.Out(), 0), S_OK);
    bool created = false;
    HQMIDicMask_var write;
    // CreateMask returns a reference that the caller owns, hence Attach.
    write.Attach(QexPLMTypeAttributesLoader::CreateMask(connection.Get(), "WRITE", created));
    ASSERT_TRUE(write);
    EXPECT_TRUE(created);
    QexUnicodeString name;
    QexUnicodeString alias;
    write->GetName(name);
    write->GetAlias(alias);
    // The name is built from alias and class name, "WRITE" + "_" + "AttrConnection", while the
    // alias stays short. The lookup below goes through the class by alias.
    EXPECT_EQ(name, "WRITE_AttrConnection");
    EXPECT_EQ(alias, "WRITE");
    HQMIDicMask_var found;
    EXPECT_EQ(connection->GetMask("WRITE", found.Out()), S_OK);
    // The implementations are compared because two handles may stand for one mask.
    EXPECT_EQ(found.Get()->GetImpl(), write.Get()->GetImpl());
    HQMIDicMask_var again;
    again.Attach(QexPLMTypeAttributesLoader::CreateMask(connection.Get(), "WRITE", created));
    // The flag still held true from the first call, so false shows that the second call writes it
    // and found the existing mask.
    EXPECT_FALSE(created);
    OzvDicEnvVarMgr::getInstance()->SetClassMaskMode(std::nullopt);
}

TEST_F(AttributeCache, InvalidationKeepsRecordsAndRemovalRebuilds) {
    QexPLMType* part = Type("AttrPart");
    auto before = Held(Attribute(part, "A_string", 64));
    QexPLMAttributeInternal* record = QexPLMAttributePeer::Record(before.Get());

    part->InvalidateAttrs();
    EXPECT_FALSE(part->IsValidAttrs());
    QexCheckCapture checks;
    // A facade handed out earlier does not answer from stale data once the cache is invalid. Its
    // questions fail, and its identifier becomes the invalid key.
    EXPECT_EQ(before->IsMandatory(), E_UNEXPECTED);
    EXPECT_STREQ(before->GetId().ConvertToChar(), QexUloKeyString::Invalid().ConvertToChar());
    QexDicTesting::ResetCounts();
    auto again = Held(Attribute(part, "A_string", 64));
    ASSERT_TRUE(again);
    // Invalidation keeps the record and the list of masks. The refill writes into the same record
    // and reads only the attributes of each mask again, so ListMasks stays at 0.
    EXPECT_EQ(QexPLMAttributePeer::Record(again.Get()), record);
    EXPECT_EQ(QexDicTesting::CallCount("ListMasks"), 0u);
    EXPECT_GT(QexDicTesting::CallCount("ListUsingAttributeMasks"), 0u);

    // With 0 the attributes go but the known masks stay. With 1, further down, the masks go as
    // well and ListMasks is asked again.
    part->RemoveAllAttrs(0);
    QexDicTesting::ResetCounts();
    EXPECT_TRUE(Held(Attribute(part, "A_string", 64)));
    EXPECT_EQ(QexDicTesting::CallCount("ListMasks"), 0u);

    part->RemoveAllAttrs(1);
    QexDicTesting::ResetCounts();
    auto rebuilt = Held(Attribute(part, "A_string", 64));
    ASSERT_TRUE(rebuilt);
    // The facade named before still holds the old record, so its address cannot be reused and the
    // comparison is reliable.
    EXPECT_NE(QexPLMAttributePeer::Record(rebuilt.Get()), record);
    EXPECT_EQ(rebuilt->IsMandatory(), S_OK);
    EXPECT_GT(QexDicTesting::CallCount("ListMasks"), 0u);
    // The old facade keeps its record alive.
    EXPECT_EQ(before->IsMandatory(), E_UNEXPECTED);
}

TEST_F(AttributeCache, RefusedArgumentsAndDictionaryFailures) {
    QexCheckCapture checks;
    EXPECT_EQ(QexPLMTypeAttributesLoader::BuildAttributes(nullptr, 0, 64), E_INVALIDARG);
    QexPLMType* part = Type("AttrPart");
    // A valid type with zeros for the other arguments is refused with a different status than a
    // null type.
    EXPECT_EQ(QexPLMTypeAttributesLoader::BuildAttributes(part, 0, 0), E_UNEXPECTED);

    QexDicTesting::ResetCounts();
    // Any non-null value serves here. The lookup refuses an out-pointer that already holds
    // something, and does so before filling the cache, as the count of 0 shows.
    QexPLMAttribute* held = reinterpret_cast<QexPLMAttribute*>(part);
    EXPECT_EQ(part->GetAttribute(64, QexUloKeyString("A_string"), held), E_INVALIDARG);
    EXPECT_EQ(FillingCalls(), 0u);

    // A failed listing leaves the cache to be filled again at the next question.
    ASSERT_TRUE(QexDicTesting::InjectFault("AttrPart_READ", "ListUsingAttributeMasks", E_OUTOFMEMORY, 1));
    QexPLMAttribute* out = nullptr;
    EXPECT_EQ(part->GetAttribute(64, QexUloKeyString("A_string"), out), E_OUTOFMEMORY);
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(part->IsValidAttrs());
    // The fault was injected for one call, so this question fills the cache completely and makes
    // it valid.
    EXPECT_TRUE(Held(Attribute(part, "A_string", 8)));
    EXPECT_TRUE(part->IsValidAttrs());
}

TEST_F(AttributeCache, AttributesAddedToAMaskAndTheNameSet) {
    QexPLMType* part = Type("AttrPart");
    auto tree = Held(Attribute(part, "A_tree", 128));
    ASSERT_TRUE(tree);
    EXPECT_FALSE(Held(Attribute(part, "A_tree", 4)));
    EXPECT_EQ(part->AddAttribute(4, tree.Get()), S_OK);
    EXPECT_TRUE(Held(Attribute(part, "A_tree", 4)));
    QexListPtrQexPLMAttribute again;
    again.Append(tree.Get());
    // S_FALSE says that the attribute was already in the mask, so adding it twice does no harm to
    // the caller.
    EXPECT_EQ(part->AddAttributes(4, &again), S_FALSE);
    // Mask 0 does not stand for DEFAULT here, unlike in lookups, counts and lists.
    EXPECT_EQ(part->AddAttribute(0, tree.Get()), E_INVALIDARG);
    // A bit above 128 has no order slot: the attribute joins the mask, orders stay those of the bits kept.
    EXPECT_EQ(part->AddAttribute(256, tree.Get()), S_OK);
    EXPECT_TRUE(Held(Attribute(part, "A_tree", 256)));
    EXPECT_EQ(List(part, 256), std::vector<std::string>{"A_tree"});
    int order = 0;
    EXPECT_EQ(QexPLMAttributePeer::Order(tree.Get(), 128, order), S_OK);
    EXPECT_EQ(order, 1);

    QexUloOrderedOSet<QexUloKeyString> names;
    ASSERT_EQ(QexPLMTypeAttributesGetters::GetAttrNameSet(part, 8, names), S_OK);
    std::vector<std::string> texts;
    for (const QexUloKeyString& name : names)
        texts.push_back(name.ConvertToChar());
    // The set follows the READ orders 1, 2, 3. Sorted by text it would begin with A_double.
    EXPECT_EQ(texts, (std::vector<std::string>{"A_string", "A_double", "A_int"}));
}

TEST_F(AttributeCache, ReservedAttributeTypeFromTheDefaultMask) {
    // Starting from None shows that the call wrote the type found.
    AttrTypes type = AttrTypes_None;
    EXPECT_EQ(Type("AttrPart")->GetReservedAttributeType(type), S_OK);
    EXPECT_EQ(type, AttrTypes_Boolean);
}

TEST_F(AttributeCache, TypeWithoutClassIsRefusedUnlessCacheInstance) {
    const QexString cache("CacheInstance");
    const QexUnicodeString cacheAlias("CacheInstance");
    // Neither type in this test has a class behind it. This one is accepted with no attributes,
    // and the other one below is refused.
    QexPLMType* cacheInstance = new QexPLMType(&cache, &cacheAlias, nullptr, nullptr, 1);
    int count = -1;
    EXPECT_EQ(cacheInstance->AttributeCount(64, &count), S_OK);
    EXPECT_EQ(count, 0);
    // Both types are made with new outside the fixture, so the test releases them itself.
    cacheInstance->Release();

    const QexString plain("Plain");
    QexPLMType* type = new QexPLMType(&plain, nullptr, nullptr, nullptr, 1);
    QexTraceCapture traces;
    QexCheckCapture checks;
    EXPECT_EQ(type->AttributeCount(64, &count), E_FAIL);
    // The whole list is compared, so a second message would fail the test as well.
    EXPECT_EQ(traces.Abends(), std::vector<std::string>{"***ERROR*** Invalid QexPLMType."});
    type->Release();
}

} // namespace
