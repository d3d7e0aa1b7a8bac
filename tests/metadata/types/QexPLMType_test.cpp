// Construction, identity, order and hashing of PLM types.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "TypeFixture.h"

#include <havrel/QexPLMDicCstDef.h>
#include <qex/HQMIDicMgr.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexMetaClass.h>
#include <qex/QexMsgCatalog.h>
#include <qex/QexPLMTypeDescriptor.h>
#include <qex/QexTraceCapture.h>
#include <qex/QexUloMlkTracker.h>
#include <qex/QexUloSet.h>

namespace {

using QexPLMTypeTest = TypeFixture;

// Collect is passed as a bare function with no context argument, so the text it receives has to
// land in a variable outside it. The text grows over calls, so a test clears it before asking for
// a report.
std::string s_report;
// Formats one piece of a report and appends it to s_report. The buffer holds 1023 characters and
// the terminator, so a longer piece is cut, while the returned n is still the full length, as with
// printf.
int Collect(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    s_report += line;
    return n;
}

// The metaclass is compared by pointer, so the class and its instances must share one object. The
// names are compared as text.
TEST_F(QexPLMTypeTest, MetaObject) {
    const QexMetaClass* meta = QexPLMType::MetaObject();
    ASSERT_NE(meta, nullptr);
    EXPECT_STREQ(meta->ClassName(), "QexPLMType");
    EXPECT_STREQ(meta->LateType(), "QexNull");
    EXPECT_STREQ(meta->Framework(), "Havrel");
    EXPECT_EQ(meta->GetBase(), QexBaseUnknown::MetaObject());
    EXPECT_EQ(meta->InstanceSize(), sizeof(QexPLMType));
    QexPLMType* type = Type("SampleProduct");
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->IsA(), "QexPLMType");
    EXPECT_EQ(type->GetMetaObject(), meta);
    // IsAKindOf returns 1 for the class itself and for its base, and 0 for a class outside that
    // line.
    EXPECT_EQ(type->IsAKindOf("QexPLMType"), 1);
    EXPECT_EQ(type->IsAKindOf("QexBaseUnknown"), 1);
    EXPECT_EQ(type->IsAKindOf("QexPLMAttribute"), 0);
}

TEST_F(QexPLMTypeTest, BuiltOverTheDictionary) {
    QexPLMType* product = Type("SampleProduct");
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(product->CompareId(QexUloKeyString("SampleProduct")));
    QexUloKeyString domain;
    EXPECT_EQ(product->GetDomainId(domain), S_OK);
    EXPECT_EQ(domain, QexUloKeyString("PLMSample"));
    // The overload with a pointer wants it null on entry and hands over a new string, which the
    // caller deletes. The second call finds the pointer already filled and is refused, so the
    // first string is still there to delete.
    QexString* text = nullptr;
    EXPECT_EQ(product->GetDomainId(&text), S_OK);
    EXPECT_EQ(text->str(), "PLMSample");
    EXPECT_EQ(product->GetDomainId(&text), E_INVALIDARG);
    delete text;
    EXPECT_EQ(product->IsNull(), 0);

    const QexString name("Loose");
    // With a name and no dictionary class there is nothing to read a domain from, so the question
    // fails instead of giving an empty domain.
    QexPLMType* loose = Hold(new QexPLMType(&name, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(loose->GetDomainId(domain), E_FAIL);
    EXPECT_EQ(loose->IsVisible(), S_FALSE);
}

TEST_F(QexPLMTypeTest, EqualityAndOrder) {
    QexPLMType* product = Type("SampleProduct");
    QexPLMType* reference = Type("PLMCoreReference");
    QexPLMType* relation = Type("SampleRelation");
    ASSERT_TRUE(product && reference && relation);
    // A second type over the product's dictionary class, under another name.
    HQMIDicMgr_var manager;
    // The constructor used for the twin needs the dictionary class itself. It is reached in steps:
    // the manager, then the generic class by its name, then the HQMIDicClass interface of that
    // object.
    ASSERT_EQ(GetHQMIDicMgr(manager.Out()), S_OK);
    HQMIDicGenericClass_var generic;
    ASSERT_EQ(manager->GetGenericClass("SampleProduct", generic.Out()), S_OK);
    HQMIDicClass_var dicClass;
    ASSERT_EQ(generic->QueryInterface(IID_HQMIDicClass, reinterpret_cast<void**>(dicClass.Out())), S_OK);
    QexPLMType* twin = Hold(new QexPLMType(dicClass.Get(), nullptr, nullptr));
    // Same names, no dictionary: different types.
    const QexString loneName("SampleProduct");
    QexPLMType* lone = Hold(new QexPLMType(&loneName, nullptr, nullptr, nullptr, 1));

    struct Case {
        QexPLMType* a;
        QexPLMType* b;
        HRESULT equal;
        // Only the sign is compared, as the loop reduces the result of CompareTo to -1, 0 or 1
        // first. The size of the number is not part of the contract tested here.
        int order; // sign of a->CompareTo(b)
    };
    // Each case gives the answers for a asked about b. For two business types the names decide:
    // "SampleProduct" comes after "PLMCoreReference", since S follows P, so the order is 1, and
    // swapping the sides gives -1.
    const Case cases[] = {
        {product, product, S_OK, 0},
        {product, twin, S_OK, 0},
        {product, reference, E_FAIL, 1}, // business types by name
        {reference, product, E_FAIL, -1},
        {product, relation, E_FAIL, -1}, // business before relation, whatever the names
        {relation, reference, E_FAIL, 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(c.a->CheckEquality(c.b), c.equal) << "case " << i;
        // Equals must be the plain yes or no of CheckEquality: true for S_OK and false for E_FAIL.
        EXPECT_EQ(c.a->Equals(c.b), c.equal == S_OK) << "case " << i;
        const int order = c.a->CompareTo(c.b);
        EXPECT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), c.order) << "case " << i;
    }
    // Two different types of one name and meta type sort as one.
    EXPECT_EQ(product->CheckEquality(lone), E_FAIL);
    // An order of 0 is therefore no proof of equality. Code that needs to know whether two types
    // are the same must ask CheckEquality.
    EXPECT_EQ(product->CompareTo(lone), 0);
    // A null argument is an error for CheckEquality, not merely an unequal type, while the order
    // has a place for it: null sorts before a type. The static forms accept null on either side
    // and take two nulls as equal.
    EXPECT_EQ(product->CheckEquality(nullptr), E_INVALIDARG);
    EXPECT_EQ(product->CompareTo(nullptr), 1);
    EXPECT_EQ(QexPLMType::Compare(nullptr, product), -1);
    EXPECT_EQ(QexPLMType::Compare(nullptr, nullptr), 0);
    EXPECT_TRUE(QexPLMType::Equals(nullptr, nullptr));
    EXPECT_FALSE(QexPLMType::Equals(product, nullptr));

    // The starting value 7 shows that the failing call really writes 0 and does not leave the
    // variable as it was.
    unsigned int hash = 7;
    EXPECT_EQ(QexPLMType::Hash(nullptr, hash), E_INVALIDARG);
    EXPECT_EQ(hash, 0u);
    EXPECT_EQ(QexPLMType::Hash(product, hash), S_OK);
    // The hash is that of the name alone. The product and the lone type thus hash alike although
    // they are not equal, which agrees with their order of 0.
    EXPECT_EQ(hash, QexUloKeyString("SampleProduct").ComputeHashKey());
    EXPECT_EQ(product->Hash(), lone->Hash());

    // The order decides set membership: the lone type of the product's name is not added.
    QexUloSet<QexPLMType*> set;
    EXPECT_EQ(set.Insert(product), S_OK);
    // S_FALSE reports that an entry of the same order is already there. Of the three insertions
    // only the product and the relation count, so the size is 2.
    EXPECT_EQ(set.Insert(lone), S_FALSE);
    EXPECT_EQ(set.Insert(relation), S_OK);
    EXPECT_EQ(set.Size(), 2);
}

TEST_F(QexPLMTypeTest, CacheInstanceType) {
    // Opened before the types are built, because the check counted below is raised by a
    // constructor.
    QexCheckCapture checks;
    const QexString cache("CacheInstance"), other("Other");
    const QexUnicodeString alias("CacheInstance");
    // The flag is set when both the name and the alias are "CacheInstance". The named type below
    // has the same name but no alias, so it stays without the flag.
    QexPLMType* flagged = Hold(new QexPLMType(&cache, &alias, nullptr, nullptr, 1));
    QexPLMType* named = Hold(new QexPLMType(&cache, nullptr, nullptr, nullptr, 1));
    // The result depends on which side is asked. The flagged type accepts another type by its
    // name, while the named one has neither the flag nor a dictionary class to match on.
    EXPECT_EQ(flagged->CheckEquality(named), S_OK);
    EXPECT_EQ(named->CheckEquality(flagged), E_FAIL);
    EXPECT_EQ(flagged->GetClassification(), QexPLMTypeId_ClassifRelationClass);
    EXPECT_EQ(flagged->GetTypeId(), QexPLMTypeId(QexPLMTypeId_ClassifRelationClass, "CacheInstance"));
    // Starts from a value other than the expected one, so that PLMCoreTypeNone is seen to be
    // written by the call.
    QexPLMCoreType core = PLMConnection;
    EXPECT_EQ(flagged->GetCoreType(&core), S_OK);
    EXPECT_EQ(core, PLMCoreTypeNone);
    EXPECT_EQ(flagged->GetMetaType(), QexPLMType::RelationType);
    QexUnicodeString modeler;
    EXPECT_EQ(flagged->GetModelerName(modeler), S_OK);
    EXPECT_EQ(modeler.str(), "PRODUCT");
    EXPECT_TRUE(checks.Failed().empty());
    // The alias on another name is refused: a failed check, and no flag.
    QexPLMType* refused = Hold(new QexPLMType(&other, &alias, nullptr, nullptr, 1));
    // The list was empty just before, so this one failure comes from building the refused type,
    // which then keeps the entity meta type.
    EXPECT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(refused->GetMetaType(), QexPLMType::EntityType);
    // The metadata service gives the cache-instance type by its identifier.
    QexUloSR<QexIPLMCompMetaDataService> service = QexPLMComponentServices::GetMetaDataService();
    QexPLMTypeId id;
    EXPECT_EQ(service->GetCacheInstanceTypeId(id), S_OK);
    EXPECT_EQ(id, QexPLMTypeId(QexPLMTypeId_ClassifRelationClass, "CacheInstance"));
    QexPLMType* served = Type(id);
    ASSERT_NE(served, nullptr);
    // The served type accepts the unflagged one by name, just as the flagged type did above.
    EXPECT_EQ(served->CheckEquality(named), S_OK);
}

TEST_F(QexPLMTypeTest, AliasFallsBackOnTheNameAndIsMarked) {
    QexMsgCatalog::Add("SampleCatalog", "SampleCatalog.SampleProduct", "Produit");
    struct Case {
        const char* type;
        const char* alias;
    };
    // The product has a national-language tag; the reference has none and no alias.
    const Case cases[] = {{"SampleProduct", "Produit(NLSMigr)"},
                          {"PLMCoreReference", "PLMCoreReference(NLSMigr)"}};
    for (const Case& c : cases) {
        QexPLMType* type = Type(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        // Declared inside the loop so that it is null for each call, since GetAlias refuses a
        // pointer that is already filled. The caller deletes the string.
        QexUnicodeString* alias = nullptr;
        EXPECT_EQ(type->GetAlias(&alias), S_OK) << c.type;
        ASSERT_NE(alias, nullptr);
        EXPECT_EQ(alias->str(), c.alias);
        delete alias;
    }
    const QexString name("Named");
    const QexUnicodeString stored("Stored");
    QexPLMType* named = Hold(new QexPLMType(&name, &stored, nullptr, nullptr, 1));
    QexUnicodeString* alias = nullptr;
    EXPECT_EQ(named->GetAlias(&alias), S_OK);
    // An alias given at construction wins over the name, and it gets the mark as well.
    EXPECT_EQ(alias->str(), "Stored(NLSMigr)");
    EXPECT_EQ(named->GetAlias(&alias), E_INVALIDARG);
    delete alias;
}

TEST_F(QexPLMTypeTest, ConstructionsAreCountedTracedAndTracked) {
    QexTraceCapture capture(false, {"QexPLMTypeCount"});
    const QexString name("Counted");
    QexPLMType* first = Hold(new QexPLMType(&name, nullptr, nullptr, nullptr, 1));
    QexPLMType* second = Hold(new QexPLMType(&name, nullptr, nullptr, nullptr, 1));
    std::vector<std::string> lines;
    for (const QexTraceLine& line : capture.Lines())
        if (line.channel == "QexPLMTypeCount")
            lines.push_back(line.text);
    ASSERT_EQ(lines.size(), 2u);
    // The counter may already have moved before this test, so the first number is read from the
    // trace and not assumed. If the first line ends in 5, the second must end in 6.
    const unsigned long n = std::stoul(lines[0].substr(std::string("QexPLMType nb: ").size()));
    // Building the line again from n proves that nothing follows the number.
    EXPECT_EQ(lines[0], "QexPLMType nb: " + std::to_string(n));
    EXPECT_EQ(lines[1], "QexPLMType nb: " + std::to_string(n + 1));
    QexUloMlkCounters counters;
    ASSERT_TRUE(QexUloMlkTracker::GetCounters("QexPLMType", counters));
    // Both types are still held here, but others may be alive too, so the count is a lower bound.
    EXPECT_GE(counters.live, 2u);
    EXPECT_NE(first, second);
    // The tracker's report names each live type.
    s_report.clear();
    // The report may arrive in several calls of Collect, so the name is searched for in the whole
    // collected text.
    QexUloMlkTracker::Report(&Collect);
    EXPECT_NE(s_report.find("TypeName=Counted"), std::string::npos) << s_report;
}

TEST_F(QexPLMTypeTest, LogicalRemoveDropsTheTypeFromItsIdentifier) {
    QexPLMType* port = Type("SamplePort");
    ASSERT_NE(port, nullptr);
    // Taken before the removal, so that the look-up afterwards goes by the identifier the type had
    // while it was registered.
    const QexPLMTypeId id = port->GetTypeId();
    port->LogicalRemove();
    EXPECT_EQ(port->IsNull(), 1);
    EXPECT_EQ(QexPLMTypeH(id).GivePLMType(), nullptr);
    // The caller's reference stays valid.
    EXPECT_TRUE(port->CompareId(QexUloKeyString("SamplePort")));
}

TEST_F(QexPLMTypeTest, HandleOfATypeResolvesToIt) {
    for (const char* name : {"SampleProduct", "SampleRelation", "SampleExtension", "PLMCoreInstance"}) {
        QexPLMType* type = Type(name);
        ASSERT_NE(type, nullptr) << name;
        const QexPLMTypeH handle(type);
        ASSERT_FALSE(handle.IsNull()) << name;
        // The result is checked for equality and not for the same address, so another object over
        // the same dictionary class would pass. GivePLMType hands over a reference, which is
        // released at the end of each round.
        QexPLMType* resolved = handle.GivePLMType();
        ASSERT_NE(resolved, nullptr) << name;
        EXPECT_EQ(resolved->CheckEquality(type), S_OK) << name;
        resolved->Release();
    }
    // The cast picks the constructor from a type pointer, as the handle can also be built from a
    // name, and a bare nullptr would not choose between them.
    EXPECT_TRUE(QexPLMTypeH(static_cast<const QexPLMType*>(nullptr)).IsNull());
}

TEST_F(QexPLMTypeTest, DescriptorsAnswerFromTheDictionaryAndTheType) {
    struct Case {
        const char* type;
        const char* ancestor;
        // S_FALSE is a success code, so the answer has to be compared exactly. A test for success
        // alone would take "no" for "yes".
        HRESULT kind;
    };
    const Case cases[] = {{"SampleProduct", "BusinessType", S_OK},
                          {"SampleProduct", "PLMCoreReference", S_OK},
                          {"SampleInstance", "RelationType", S_OK},
                          {"SampleInstance", "BusinessType", S_FALSE},
                          {"SampleRelation", "PLMInstance", S_FALSE}};
    for (const Case& c : cases) {
        QexPLMType* type = Type(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        // The braces matter: with parentheses this line would declare a function and not an
        // object.
        const QexPLMTypeDescriptor descriptor{QexPLMTypeH(type)};
        EXPECT_EQ(descriptor.IsKindOf(c.ancestor), c.kind) << c.type << " " << c.ancestor;
        // IRPC as the type itself answers, business types included.
        EXPECT_EQ(descriptor.IsIRPCType(), type->IsIRPCType()) << c.type;
    }
    // A name the dictionary does not know gives an error, which is distinct from the S_FALSE of a
    // known type that answers no.
    EXPECT_EQ(QexPLMTypeDescriptor(QexPLMTypeH("Unknown")).IsIRPCType(), E_FAIL);
}

} // namespace
