// Type identifiers in both typings and both modes, and classifications.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "TypeFixture.h"

#include <qex/HQMIDicClass.h>
#include <qex/HQMIDicMgr.h>
#include <qex/HQMIDicRelationClass.h>
#include <qex/QexCheckCapture.h>
#include <qex/QexTraceCapture.h>

// The test harness's door to the identifier of a type's own dictionary class in a given mode.
struct QexPLMTypeIdPeer {
    // The mode is switched on the type object itself, so the saved one is put back after the
    // identifier is read. The code has no early return between the two switches; one added there
    // would leave the type in the asked mode and change the answers of later tests that get the
    // same object.
    static HRESULT IdOf(QexPLMType& type, QexPLMTypeIdMode mode, QexPLMTypeId& out) {
        const QexPLMTypeIdMode saved = type._TypeIdMode;
        type.SetTypeIdMode(mode);
        const HRESULT hr = type._GetTypeIdFromGenericClass(type.GenericClass(), out);
        type.SetTypeIdMode(saved);
        return hr;
    }
    static QexPLMTypeIdMode Mode(const QexPLMType& type) { return type._TypeIdMode; }
    static HRESULT FromClass(QexPLMType& type, HQMIDicClass* dicClass, QexPLMTypeId* out) {
        return type.GetTypeIdFromClass(dicClass, out);
    }
    static HRESULT FromRelationClass(QexPLMType& type, HQMIDicRelationClass* dicClass, QexPLMTypeId* out) {
        return type.GetTypeIdFromRelationClass(dicClass, out);
    }
    static HRESULT TypeOf(QexPLMType& type, HQMIDicGenericClass* dicClass, QexPLMType*& out) {
        return type._GetTypeFromGenericClassNORESTRICTION(dicClass, out);
    }
};

namespace {

// PLM_NOTRIPLETTE is read at load: ctest runs these cases again with it set.
bool NoTriplette() {
    // Only the variable's presence counts: set to an empty text, it still selects the short forms.
    return std::getenv("PLM_NOTRIPLETTE") != nullptr;
}

// Extends the core dictionary with three packages whose modeler, usage and core type name steer
// the identifier. MyPart has a core type name in a Custo package and gets the full triplet. ERPart
// has one too but sits under ERCoreModeler and gets the short form. AbsPart has none, yet under
// PLMABSTRACT its triplet is built with an empty package part.
nlohmann::ordered_json Packages() {
    nlohmann::ordered_json d = TypeFixture::CoreDictionary();
    d["packages"].push_back(
        {{"name", "CustoPkg"},
         {"modeler", "CustoMod"},
         {"usage", "Custo"},
         {"level", "Custo"},
         {"classes", {{{"name", "MyPart"}, {"parent", "PLMCoreReference"}, {"coreTypeName", "MyPart"}}}}});
    d["packages"].push_back(
        {{"name", "ERPkg"},
         {"modeler", "ERCoreModeler"},
         {"usage", "Specialization"},
         {"level", "Top"},
         {"classes", {{{"name", "ERPart"}, {"parent", "PLMCoreReference"}, {"coreTypeName", "ERPart"}}}}});
    d["packages"].push_back({{"name", "AbsPkg"},
                             {"modeler", "PLMABSTRACT"},
                             {"usage", "Core"},
                             {"level", "Top"},
                             {"classes", {{{"name", "AbsPart"}, {"parent", "PLMReference"}}}}});
    return d;
}

class QexPLMTypeIdentifiersTest : public TypeFixture {
protected:
    void SetUp() override {
        TypeFixture::SetUp();
        Install(Packages());
    }
};

using Id = std::optional<QexPLMTypeId>; // none: E_FAIL

// One dictionary class with its four expected answers. An empty value stands for a call that fails
// with E_FAIL. The short columns also serve the triplet typing when PLM_NOTRIPLETTE is set.
struct Case {
    const char* type;
    Id triplet0, triplet1; // triplet typing, modes 0 and 1
    Id short0, short1;     // new typing, modes 0 and 1
};

// Builds a short identifier: a classification and a name, without modeler or package.
QexPLMTypeId S(QexPLMTypeId_Classification c, const char* name) {
    return QexPLMTypeId(c, name);
}
// Builds a triplet. The package part is empty for the classes of PLMCORE and PLMABSTRACT, and a
// package name for the others in the table.
QexPLMTypeId T(const char* name, const char* modeler, const char* package) {
    return QexPLMTypeId(name, modeler, package);
}

constexpr auto C = QexPLMTypeId_ClassifClass;
constexpr auto R = QexPLMTypeId_ClassifRelationClass;
constexpr auto E = QexPLMTypeId_ClassifExtension;

// The restricted columns are not the same in the two typings, so neither can be derived from the
// other. PLMEntity keeps its triplet in restricted mode but has no short form there; AbsPart is
// the reverse, with no restricted triplet but a short form. PLMReference and PLMInstance have no
// restricted identifier in either typing.
const Case kCases[] = {
    {"BusinessType", S(C, "BusinessType"), S(C, "BusinessType"), S(C, "BusinessType"), S(C, "BusinessType")},
    {"PLMEntity", T("PLMEntity", "PLMCORE", ""), T("PLMEntity", "PLMCORE", ""), S(C, "PLMEntity"),
     std::nullopt},
    {"PLMReference", T("PLMReference", "PLMCORE", ""), std::nullopt, S(C, "PLMReference"), std::nullopt},
    {"PLMCoreReference", T("PLMCoreReference", "PLMCORE", ""), T("PLMCoreReference", "PLMCORE", ""),
     S(C, "PLMCoreReference"), S(C, "PLMCoreReference")},
    {"RelationType", S(R, "RelationType"), S(R, "RelationType"), S(R, "RelationType"), S(R, "RelationType")},
    {"PLMInstance", T("PLMInstance", "PLMCORE", ""), std::nullopt, S(R, "PLMInstance"), std::nullopt},
    // A class of an instance core type is a relation type.
    {"PLMCoreInstance", T("PLMCoreInstance", "PLMCORE", ""), T("PLMCoreInstance", "PLMCORE", ""),
     S(R, "PLMCoreInstance"), S(R, "PLMCoreInstance")},
    // Outside the core packages the name part is the core-type name: none gives the short form.
    {"SampleProduct", S(C, "SampleProduct"), S(C, "SampleProduct"), S(C, "SampleProduct"),
     S(C, "SampleProduct")},
    {"SampleRelation", S(R, "SampleRelation"), S(R, "SampleRelation"), S(R, "SampleRelation"),
     S(R, "SampleRelation")},
    {"SampleExtension", T("SampleExtension", "PLMSample", "PLMSample"),
     T("SampleExtension", "PLMSample", "PLMSample"), S(E, "SampleExtension"), S(E, "SampleExtension")},
    {"MyPart", T("MyPart", "CustoMod", "CustoPkg"), T("MyPart", "CustoMod", "CustoPkg"), S(C, "MyPart"),
     S(C, "MyPart")},
    {"ERPart", S(C, "ERPart"), S(C, "ERPart"), S(C, "ERPart"), S(C, "ERPart")},
    {"AbsPart", T("AbsPart", "PLMABSTRACT", ""), std::nullopt, S(C, "AbsPart"), S(C, "AbsPart")},
};

// Compares one answer with one table cell. For an empty cell only the E_FAIL result is checked,
// and the content of the identifier is left open.
void Expect(QexPLMType& type, QexPLMTypeIdMode mode, const Id& expected, const char* what) {
    QexPLMTypeId id;
    const HRESULT hr = QexPLMTypeIdPeer::IdOf(type, mode, id);
    if (!expected) {
        EXPECT_EQ(hr, E_FAIL) << what << " mode " << mode;
        return;
    }
    EXPECT_EQ(hr, S_OK) << what << " mode " << mode;
    EXPECT_EQ(id, *expected) << what << " mode " << mode;
}

TEST_F(QexPLMTypeIdentifiersTest, DecisionTableInBothTypingsAndModes) {
    for (const bool newTyping : {false, true}) {
        // The same names are asked again after the typing changes, with other expected values:
        // PLMCoreReference goes from a triplet to the short form. The answer on this path must
        // therefore follow the current typing, unlike GetTypeId, which keeps its first one.
        QexZazidirLevelTesting::SetNewTyping(newTyping);
        // With PLM_NOTRIPLETTE set, both rounds of the loop expect the short columns and the
        // triplet columns are not used.
        const bool shortForms = newTyping || NoTriplette();
        for (const Case& c : kCases) {
            QexPLMType* type = Type(c.type);
            ASSERT_NE(type, nullptr) << c.type;
            Expect(*type, QexPLMTypeIdMode_NoRestriction, shortForms ? c.short0 : c.triplet0, c.type);
            Expect(*type, QexPLMTypeIdMode_Restricted, shortForms ? c.short1 : c.triplet1, c.type);
            // The peer puts back the mode it found, so this also shows that a type from the
            // dictionary starts out restricted.
            EXPECT_EQ(QexPLMTypeIdPeer::Mode(*type), QexPLMTypeIdMode_Restricted);
        }
    }
}

TEST_F(QexPLMTypeIdentifiersTest, TypeIdentifierIsComputedWithoutRestrictionAndKept) {
    // PLMReference has no identifier in restricted mode, so the S_OK below can only come from a
    // computation without restriction.
    QexPLMType* reference = Type("PLMReference");
    ASSERT_NE(reference, nullptr);
    QexPLMTypeId id;
    EXPECT_EQ(reference->GetTypeId(&id), S_OK);
    EXPECT_EQ(id, NoTriplette() ? S(C, "PLMReference") : T("PLMReference", "PLMCORE", ""));
    EXPECT_EQ(QexPLMTypeIdPeer::Mode(*reference), QexPLMTypeIdMode_Restricted);
    EXPECT_EQ(reference->GetTypeId(nullptr), E_INVALIDARG);
    // Kept: a later change of typing does not change it.
    QexZazidirLevelTesting::SetNewTyping(true);
    // Computed afresh in the new typing, the identifier would be the short form, while the kept
    // one is the triplet. With PLM_NOTRIPLETTE set the two are equal, and this line no longer
    // tells them apart.
    EXPECT_EQ(reference->GetTypeId(), id);
}

TEST_F(QexPLMTypeIdentifiersTest, TypesWithoutClass) {
    const QexString name("Loose"), domain("SomeDomain");
    // Without a dictionary class the call fails, but a domain is enough to fill the identifier:
    // the result is E_FAIL together with the name "Loose" under ClassifAny. A caller cannot take
    // E_FAIL to mean that the output is null.
    QexPLMType* withDomain = Hold(new QexPLMType(&name, nullptr, &domain, nullptr, 1));
    QexPLMTypeId id;
    EXPECT_EQ(withDomain->GetTypeId(&id), E_FAIL);
    EXPECT_EQ(id, S(QexPLMTypeId_ClassifAny, "Loose"));
    QexPLMType* bare = Hold(new QexPLMType(&name, nullptr, nullptr, nullptr, 1));
    // The variable still holds the "Loose" identifier from the previous call, so the null check
    // below proves that the failing call resets it.
    EXPECT_EQ(bare->GetTypeId(&id), E_FAIL);
    EXPECT_TRUE(id.IsNull());
    EXPECT_EQ(bare->GetTypeId(), QexPLMTypeId_Null);
}

TEST_F(QexPLMTypeIdentifiersTest, Classifications) {
    struct Expected {
        const char* type;
        QexPLMTypeId_Classification classification;
    };
    const Expected cases[] = {
        {"SampleProduct", C},  {"SamplePort", C},      {"SampleConnection", C},   {"SampleInstance", R},
        {"SampleRelation", R}, {"SampleExtension", E}, {"PLMCoreRepInstance", R},
    };
    // Works in both directions: the type gives its classification, and that classification with
    // the name must lead back to the type. SampleInstance, for example, is looked up as a relation
    // class, not as a class.
    for (const Expected& c : cases) {
        QexPLMType* type = Type(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->GetClassification(), c.classification) << c.type;
        // The metadata service finds each type by its classification and name.
        QexPLMType* found = Type(QexPLMTypeId(c.classification, c.type));
        ASSERT_NE(found, nullptr) << c.type;
        // Compares pointers, not CheckEquality: both ways of looking up must give the same type
        // object.
        EXPECT_EQ(found, type);
    }
    // This type is built from its name alone, with no dictionary class to read a classification
    // from, and still answers as a class.
    const QexString table("HistoryEntry");
    EXPECT_EQ(Hold(new QexPLMType(&table, nullptr, nullptr, nullptr, 1))->GetClassification(), C);
}

TEST_F(QexPLMTypeIdentifiersTest, IdentifiersAndTypesOfOtherClasses) {
    QexZazidirLevelTesting::SetNewTyping(true);
    HQMIDicMgr_var manager;
    ASSERT_EQ(GetHQMIDicMgr(manager.Out()), S_OK);
    // Looks up a class by name and passes the found pointer to a holder, which is returned by
    // value. EXPECT_EQ is used because ASSERT_EQ contains a plain return, which a lambda that
    // returns a value cannot have.
    const auto generic = [&](const char* name) {
        HQMIDicGenericClass* found = nullptr;
        EXPECT_EQ(manager->GetGenericClass(name, &found), S_OK) << name;
        HQMIDicGenericClass_var held;
        held.Attach(found);
        return held;
    };
    HQMIDicGenericClass_var productGeneric = generic("SampleProduct");
    HQMIDicGenericClass_var relationGeneric = generic("SampleRelation");
    HQMIDicGenericClass_var referenceGeneric = generic("PLMReference");
    HQMIDicClass_var productClass;
    // The calls below take the narrower class and relation class interfaces, so each one is asked
    // from the generic class first.
    ASSERT_EQ(productGeneric->QueryInterface(IID_HQMIDicClass, reinterpret_cast<void**>(productClass.Out())),
              S_OK);
    HQMIDicRelationClass_var relationClass;
    ASSERT_EQ(relationGeneric->QueryInterface(IID_HQMIDicRelationClass,
                                              reinterpret_cast<void**>(relationClass.Out())),
              S_OK);
    // The asker is only the object the calls run on. The class in question is passed as an
    // argument, which is why a SampleProduct type can answer for SampleRelation further down.
    QexPLMType* asker = Type("SampleProduct");
    ASSERT_NE(asker, nullptr);

    QexPLMTypeId id;
    // A null class and a null output give different codes: E_FAIL for the class, E_INVALIDARG for
    // the output. The relation class variant below follows the same rule.
    EXPECT_EQ(QexPLMTypeIdPeer::FromClass(*asker, nullptr, &id), E_FAIL);
    EXPECT_EQ(QexPLMTypeIdPeer::FromClass(*asker, productClass.Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(QexPLMTypeIdPeer::FromClass(*asker, productClass.Get(), &id), S_OK);
    EXPECT_EQ(id, S(C, "SampleProduct"));
    EXPECT_EQ(QexPLMTypeIdPeer::FromRelationClass(*asker, nullptr, &id), E_FAIL);
    EXPECT_EQ(QexPLMTypeIdPeer::FromRelationClass(*asker, relationClass.Get(), nullptr), E_INVALIDARG);
    // The relation class's name is read first, and its failure answers.
    ASSERT_TRUE(QexDicTesting::InjectFault("SampleRelation", "GetName", E_OUTOFMEMORY, 1));
    EXPECT_EQ(QexPLMTypeIdPeer::FromRelationClass(*asker, relationClass.Get(), &id), E_OUTOFMEMORY);
    // The fault was armed for one call and the line above used it up, so the same request now
    // reaches the real name.
    EXPECT_EQ(QexPLMTypeIdPeer::FromRelationClass(*asker, relationClass.Get(), &id), S_OK);
    EXPECT_EQ(id, S(R, "SampleRelation"));

    // The type of a class, asked without restriction: a base class has one too.
    QexPLMType* found = nullptr;
    EXPECT_EQ(QexPLMTypeIdPeer::TypeOf(*asker, referenceGeneric.Get(), found), S_OK);
    ASSERT_NE(found, nullptr);
    Hold(found);
    EXPECT_EQ(found->CheckEquality(Type("PLMReference")), S_OK);
    // The lookup ran without restriction on the asker, and its own mode must be restricted again
    // afterwards.
    EXPECT_EQ(QexPLMTypeIdPeer::Mode(*asker), QexPLMTypeIdMode_Restricted);
    {
        // The block limits the capture to the two refused calls, so the count of failed checks
        // belongs to them alone.
        QexCheckCapture checks;
        // The output pointer still holds the PLMReference type from the lookup above. An output
        // that is not null is refused with E_INVALIDARG, even though the class is valid.
        EXPECT_EQ(QexPLMTypeIdPeer::TypeOf(*asker, productGeneric.Get(), found), E_INVALIDARG);
        QexPLMType* none = nullptr;
        EXPECT_EQ(QexPLMTypeIdPeer::TypeOf(*asker, nullptr, none), E_INVALIDARG);
        EXPECT_EQ(checks.Failed().size(), 2u);
    }
    // No identifier, no type: an error trace names the class.
    QexTraceCapture traces;
    // A single failing GetName is enough to leave the class without an identifier, and the E_FAIL
    // goes through to the caller of the type lookup.
    ASSERT_TRUE(QexDicTesting::InjectFault("SampleProduct", "GetName", E_FAIL, 1));
    QexPLMType* none = nullptr;
    EXPECT_EQ(QexPLMTypeIdPeer::TypeOf(*asker, productGeneric.Get(), none), E_FAIL);
    EXPECT_EQ(none, nullptr);
    const std::vector<QexXmlTraceRecord> written = traces.XmlTraces();
    // Fatal on purpose, since the lines below index the first record.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].topic, "Dico");
    EXPECT_EQ(written[0].level, "Error");
    EXPECT_EQ(written[0].component, "ADP");
    EXPECT_EQ(written[0].text, "QexPLMType::ListIdentifierAttributes - Unable to build type: SampleProduct");
}

} // namespace
