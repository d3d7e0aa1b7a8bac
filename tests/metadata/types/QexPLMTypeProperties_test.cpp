// Core types, meta types, natures, levels and dictionary properties of types.
#include <gtest/gtest.h>

#include "TypeFixture.h"

#include <qex/QexCheckCapture.h>

namespace {

using D = PLMDictionaryDefinitions;

// A relation class with a property present but empty, under one that holds it; a business class
// with an empty property under one that holds it.
nlohmann::ordered_json PropertyPackage() {
    // In nlohmann json a braced list whose items are all pairs that start with a string becomes an
    // object, and other lists become arrays. The properties are therefore objects and the classes
    // an array. The number at the end of each Derivable name equals its derivability code, which
    // the derivability test relies on.
    return {
        {"name", "Props"},
        {"modeler", "Props"},
        {"usage", "Specialization"},
        {"level", "Top"},
        {"classes",
         {{{"name", "RelTop"}, {"type", 50}, {"parent", "RelationType"}, {"properties", {{"Color", "red"}}}},
          {{"name", "RelLow"}, {"type", 50}, {"parent", "RelTop"}, {"properties", {{"Color", ""}}}},
          {{"name", "PartTop"},
           {"parent", "PLMCoreReference"},
           {"properties", {{"Color", "blue"}, {"StreamSupport", "Yes"}, {"IterationSupport", "No"}}}},
          {{"name", "PartLow"}, {"parent", "PartTop"}, {"properties", {{"Color", ""}}}},
          {{"name", "Derivable2"}, {"parent", "PLMCoreReference"}, {"derivability", 2}},
          {{"name", "Derivable3"}, {"parent", "PLMCoreReference"}, {"derivability", 3}},
          {{"name", "Derivable4"}, {"parent", "PLMCoreReference"}, {"derivability", 4}},
          {{"name", "Derivable5"}, {"parent", "PLMCoreReference"}, {"derivability", 5}},
          {{"name", "RelDerivable"}, {"type", 50}, {"parent", "RelationType"}, {"derivable", true}}}}};
}

class QexPLMTypePropertiesTest : public TypeFixture {
protected:
    void SetUp() override {
        TypeFixture::SetUp();
        Install(CoreWith(PropertyPackage()));
    }
};

TEST_F(QexPLMTypePropertiesTest, CoreAndMetaTypes) {
    struct Case {
        const char* type;
        QexPLMCoreType core;
        QexPLMType::PLMMetaType meta;
        HRESULT er;   // IsERType
        HRESULT irpc; // IsIRPCType
    };
    // No row is both an ER type and an IRPC type, and SampleExtension is neither. PLMEntity,
    // PLMReference and PLMInstance show that an IRPC type need not have a core type. An instance
    // has a core type but still counts as a relation for its meta type.
    const Case cases[] = {
        {"PLMCoreReference", PLMCoreReference, QexPLMType::EntityType, S_FALSE, S_OK},
        {"SampleProduct", PLMCoreReference, QexPLMType::EntityType, S_FALSE, S_OK},
        {"PLMCoreInstance", PLMCoreInstance, QexPLMType::RelationType, S_FALSE, S_OK},
        {"SampleInstance", PLMCoreInstance, QexPLMType::RelationType, S_FALSE, S_OK},
        {"PLMCoreRepReference", PLMCoreRepReference, QexPLMType::EntityType, S_FALSE, S_OK},
        {"PLMCoreRepInstance", PLMCoreRepInstance, QexPLMType::RelationType, S_FALSE, S_OK},
        {"PLMConnection", PLMConnection, QexPLMType::ConnectionOrPortType, S_FALSE, S_OK},
        {"SampleConnection", PLMConnection, QexPLMType::ConnectionOrPortType, S_FALSE, S_OK},
        {"SamplePort", PLMPort, QexPLMType::ConnectionOrPortType, S_FALSE, S_OK},
        {"SampleRelation", PLMCoreTypeNone, QexPLMType::RelationType, S_OK, S_FALSE},
        {"SampleExtension", PLMCoreTypeNone, QexPLMType::ExtensionType, S_FALSE, S_FALSE},
        {"BusinessType", PLMCoreTypeNone, QexPLMType::EntityType, S_OK, S_FALSE},
        {"PLMEntity", PLMCoreTypeNone, QexPLMType::EntityType, S_FALSE, S_OK},
        {"PLMReference", PLMCoreTypeNone, QexPLMType::EntityType, S_FALSE, S_OK},
        {"PLMInstance", PLMCoreTypeNone, QexPLMType::RelationType, S_FALSE, S_OK},
        {"RelationType", PLMCoreTypeNone, QexPLMType::RelationType, S_OK, S_FALSE},
    };
    for (const Case& c : cases) {
        QexPLMType* type = Type(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        // Starts at PLMPort, a value only the SamplePort row expects. Rows without a core type
        // must therefore write PLMCoreTypeNone to the output, although the call returns E_FAIL.
        QexPLMCoreType core = PLMPort;
        EXPECT_EQ(type->GetCoreType(&core), c.core == PLMCoreTypeNone ? E_FAIL : S_OK) << c.type;
        EXPECT_EQ(core, c.core) << c.type;
        // Asked again, from the cache.
        EXPECT_EQ(type->GetCoreType(), c.core) << c.type;
        EXPECT_EQ(type->GetMetaType(), c.meta) << c.type;
        EXPECT_EQ(type->IsERType(), c.er) << c.type;
        EXPECT_EQ(type->IsIRPCType(), c.irpc) << c.type;
    }
    // These types have no dictionary class, so the name is all that can mark them as table
    // entries.
    for (const char* table : {"WspTableEntry", "HistoryEntry"}) {
        const QexString name(table);
        EXPECT_EQ(Hold(new QexPLMType(&name, nullptr, nullptr, nullptr, 1))->GetMetaType(),
                  QexPLMType::TableEntryType);
    }
    EXPECT_EQ(Type("SampleProduct")->GetCoreType(nullptr), E_INVALIDARG);
}

TEST_F(QexPLMTypePropertiesTest, Natures) {
    struct Case {
        const char* type;
        HRESULT objectResult;
        int object;
        HRESULT relationResult;
        int relation;
    };
    // S_FALSE means that the nature does not apply, and the output is then 0. SampleInstance is
    // the one row with both an object nature and a relation nature; SampleExtension has neither.
    const Case cases[] = {
        {"SampleProduct", S_OK, D::PLMObjectNature_Independent, S_FALSE, 0},
        {"PLMConnection", S_OK, D::PLMObjectNature_Aggregated, S_FALSE, 0},
        {"SampleInstance", S_OK, D::PLMObjectNature_Instance, S_OK, D::PLMRelationshipNature_Instance},
        {"SampleRelation", S_FALSE, 0, S_OK, D::PLMRelationshipNature_Aggregation},
        {"SampleExtension", S_FALSE, 0, S_FALSE, 0},
    };
    for (const Case& c : cases) {
        QexPLMType* type = Type(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        for (int round = 0; round < 2; ++round) { // the second from the cache
            // Both outputs are declared inside the round and start at natures that no row expects.
            // A cached answer that returned the right code but did not write the output would fail
            // in the second round.
            D::PLMObjectTypeNature object = D::PLMObjectNature_MayBeAggregated;
            EXPECT_EQ(type->GetObjectNature(object), c.objectResult) << c.type;
            EXPECT_EQ(object, c.object) << c.type;
            D::PLMRelationshipTypeNature relation = D::PLMRelationshipNature_Composition;
            EXPECT_EQ(type->GetRelationNature(relation), c.relationResult) << c.type;
            EXPECT_EQ(relation, c.relation) << c.type;
        }
    }
}

TEST_F(QexPLMTypePropertiesTest, SupportedOperations) {
    QexPLMType* product = Type("SampleProduct");
    QexPLMType* connection = Type("PLMConnection");
    // Goes through the operation codes 0 to 7 as plain numbers, cast to the enumeration.
    for (int op = 0; op <= 7; ++op) {
        bool supported = false;
        // The result is S_FALSE whether or not the operation is supported, so callers have to read
        // the flag and not the HRESULT.
        EXPECT_EQ(product->SupportsOperation(static_cast<D::PLMOperationSupport>(op), supported), S_FALSE);
        EXPECT_TRUE(supported) << op; // independent: everything
        // The flag comes in as true from the product's answer, so for each operation but Modify
        // this call must actively set it to false.
        EXPECT_EQ(connection->SupportsOperation(static_cast<D::PLMOperationSupport>(op), supported), S_FALSE);
        EXPECT_EQ(supported, op == D::PLMOperation_Modify) << op; // aggregated: modification only
    }
    bool supported = true;
    // An extension has no object nature. Even Modify, which an aggregated type supports, is
    // refused here, and the flag goes from true to false.
    EXPECT_EQ(Type("SampleExtension")->SupportsOperation(D::PLMOperation_Modify, supported), S_FALSE);
    EXPECT_FALSE(supported);
}

TEST_F(QexPLMTypePropertiesTest, PropertiesWithInheritance) {
    struct Case {
        const char* type;
        const char* name;
        HRESULT result;
        const char* value;
    };
    // The two kinds of class treat an empty value differently. PartLow holds an empty Color, so
    // the search goes on to PartTop and gives "blue". RelLow also holds an empty Color, but there
    // the search stops with S_OK and an empty text, and the "red" of RelTop is not reached.
    const Case cases[] = {
        {"SampleProduct", "ObjectNature", S_OK, "Independent"},
        // Empty on a business class: looked for further up.
        {"PartLow", "Color", S_OK, "blue"},
        {"SampleProduct", "Empty", S_FALSE, ""},
        // Empty on a relation class: that is the answer.
        {"RelLow", "Color", S_OK, ""},
        {"RelTop", "Color", S_OK, "red"},
        {"SampleRelation", "Color", S_FALSE, ""},
    };
    for (const Case& c : cases) {
        // The text starts filled, so the S_FALSE rows prove that a value that is not found empties
        // the output.
        QexUnicodeString value("previous");
        EXPECT_EQ(Type(c.type)->GetPropertyValueWithInheritance(c.name, value), c.result) << c.type;
        EXPECT_EQ(value.str(), c.value) << c.type;
    }
    const QexString loose("Loose");
    QexUnicodeString value;
    EXPECT_EQ(Hold(new QexPLMType(&loose, nullptr, nullptr, nullptr, 1))
                  ->GetPropertyValueWithInheritance("Color", value),
              E_FAIL);
    EXPECT_EQ(Type("PartTop")->CheckPropertyValue("Color", "blue"), S_OK);
    // This check reads the class's own value and does not climb to the parent. PartLow inherits
    // "blue" through GetPropertyValueWithInheritance, yet its own Color is empty and so does not
    // match.
    EXPECT_EQ(Type("PartLow")->CheckPropertyValue("Color", "blue"), E_FAIL);
}

TEST_F(QexPLMTypePropertiesTest, DerivabilityAndDataFeatures) {
    struct Derivability {
        const char* type; // null: a type without dictionary class
        HRESULT derivable;
    };
    // Business classes answer by their code: 2 gives S_FALSE, 3 and 4 give S_OK, 1 and 5 give
    // E_FAIL. Relation classes answer by their derivable flag, so SampleRelation gets S_FALSE
    // where a business class without a code gets E_FAIL.
    const Derivability derivabilities[] = {
        {"Derivable2", S_FALSE}, {"Derivable3", S_OK},        {"Derivable4", S_OK},
        {"Derivable5", E_FAIL},  {"SampleProduct", E_FAIL}, // code 1
        {"PartTop", E_FAIL},                                // nothing read: code 1
        {"RelDerivable", S_OK},  {"SampleRelation", S_FALSE}, {nullptr, E_FAIL},
    };
    const QexString loose("Loose");
    QexPLMType* bare = Hold(new QexPLMType(&loose, nullptr, nullptr, nullptr, 1));
    for (const Derivability& c : derivabilities) {
        // The row with a null name stands for the type without a dictionary class; the others are
        // looked up.
        QexPLMType* type = c.type ? Type(c.type) : bare;
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->IsRUQDerivable(), c.derivable) << (c.type ? c.type : "no class");
    }

    struct Feature {
        const char* type;
        D::PLMDataFeaturesSupport feature;
        bool supported;
    };
    // PartTop holds StreamSupport "Yes" and IterationSupport "No". PartLow has neither and reads
    // both from its parent, so Streams is supported and Iterations is not.
    const Feature features[] = {
        {"PartTop", D::PLMDataFeature_Streams, true},
        {"PartLow", D::PLMDataFeature_Streams, true},                  // read with inheritance
        {"PartLow", D::PLMDataFeature_Iterations, false},              // present, another value
        {"PartLow", D::PLMDataFeature_Effectivity, false},             // absent
        {"PartLow", static_cast<D::PLMDataFeaturesSupport>(0), false}, // no such feature
    };
    for (const Feature& c : features) {
        // Starts as the opposite of the expected answer, so that each row proves the output is
        // written.
        bool supported = !c.supported;
        EXPECT_EQ(Type(c.type)->IsDataFeatureSupported(c.feature, supported), S_OK) << c.type;
        EXPECT_EQ(supported, c.supported) << c.type << " " << c.feature;
    }
    bool supported = true;
    // A type without a dictionary class is no error here: the answer is S_OK with false, whereas
    // IsRUQDerivable returns E_FAIL for the same object.
    EXPECT_EQ(bare->IsDataFeatureSupported(D::PLMDataFeature_Streams, supported), S_OK);
    EXPECT_FALSE(supported);
}

TEST_F(QexPLMTypePropertiesTest, SystemAttributeNames) {
    struct Case {
        const char* type;
        bool suppressed;
        const char* cestamp;
        const char* physical;
    };
    // SampleProduct has upper case names and SampleRelation lower case ones. Suppressing the
    // basics mapping gives SampleProduct the lower case names too.
    const Case cases[] = {
        {"SampleProduct", false, "CESTAMP", "PHYSICALID"},
        {"SampleRelation", false, "cestamp", "physicalid"},
        {"SampleProduct", true, "cestamp", "physicalid"},
    };
    for (const Case& c : cases) {
        // The switch is set for each row, also when it is false, so no row depends on what the one
        // before it left behind.
        QexZazidirLevelTesting::SetBasicsMappingSuppressed(c.suppressed);
        QexPLMType* type = Type(c.type);
        QexString name;
        EXPECT_EQ(type->GetCEstampAttributeName(name), S_OK);
        EXPECT_EQ(name.str(), c.cestamp) << c.type;
        EXPECT_EQ(type->GetPhysicalIdAttributeName(name), S_OK);
        EXPECT_EQ(name.str(), c.physical) << c.type;
        EXPECT_EQ(type->GetMajorIdAttributeName(name), S_OK);
        // Unlike the two names above, this one keeps the same spelling for both types and with or
        // without the mapping.
        EXPECT_EQ(name.str(), "majorid");
    }
    QexString owner;
    EXPECT_EQ(Type("BusinessType")->GetOwnerAttributeName(owner), S_OK);
    EXPECT_EQ(owner.str(), "V_owner");
    const QexString loose("Loose");
    EXPECT_EQ(Hold(new QexPLMType(&loose, nullptr, nullptr, nullptr, 1))->GetOwnerAttributeName(owner),
              E_FAIL);
}

TEST_F(QexPLMTypePropertiesTest, ModelerPackageAndLevels) {
    QexUnicodeString modeler("previous");
    // The text starts filled, so the comparison below shows that the modeler replaces it and is
    // not appended to it.
    EXPECT_EQ(Type("SampleProduct")->GetModelerName(modeler), S_OK);
    EXPECT_EQ(modeler.str(), "PLMSample");
    QexString package;
    EXPECT_EQ(Type("SampleProduct")->GetPackageName(package), S_OK);
    EXPECT_EQ(package.str(), "PLMSample");
    // Without class: a failure, and the caller's text is neither given back nor kept.
    const QexString loose("Loose");
    QexPLMType* bare = Hold(new QexPLMType(&loose, nullptr, nullptr, nullptr, 1));
    modeler = "previous";
    EXPECT_EQ(bare->GetModelerName(modeler), E_FAIL);
    EXPECT_TRUE(modeler.IsEmpty());
    EXPECT_EQ(bare->GetModelerName(modeler), E_FAIL);
    EXPECT_TRUE(modeler.IsEmpty());

    // Starts at Custo, which no call below returns. One variable serves the calls in turn, so each
    // has to overwrite the level left by the one before.
    D::PLMTypeLevel level = D::PLMTypeLevel_Custo;
    EXPECT_EQ(Type("SampleProduct")->GetTypeLevel(level), S_OK);
    EXPECT_EQ(level, D::PLMTypeLevel_Top);
    EXPECT_EQ(Type("NewTypingProduct")->GetTypeLevel(level), S_OK);
    EXPECT_EQ(level, D::PLMTypeLevel_Specialization);
    QexPLMType* extension = Type("SampleExtension");
    // An extension has no type level: the Specialization left by the previous call becomes
    // Unknown, together with S_FALSE.
    EXPECT_EQ(extension->GetTypeLevel(level), S_FALSE);
    EXPECT_EQ(level, D::PLMTypeLevel_Unknown);
    D::PLMExtensionLevel extensionLevel = D::PLMExtensionLevel_Two;
    EXPECT_EQ(extension->GetExtensionLevel(extensionLevel), S_OK);
    EXPECT_EQ(extensionLevel, D::PLMExtensionLevel_Four);
    // The mirror case: a type that is no extension answers S_FALSE, and the level goes from Four
    // to One. Since One is also a real level, only the HRESULT tells the two apart.
    EXPECT_EQ(Type("SampleProduct")->GetExtensionLevel(extensionLevel), S_FALSE);
    EXPECT_EQ(extensionLevel, D::PLMExtensionLevel_One);
}

TEST_F(QexPLMTypePropertiesTest, FlagsAndDisciplines) {
    QexPLMType* product = Type("SampleProduct");
    EXPECT_TRUE(product->IsMinorVersionable());
    EXPECT_FALSE(Type("PLMCoreReference")->IsMinorVersionable());
    EXPECT_TRUE(Type("BusinessType")->IsMinorVersionable()); // an ER business type
    EXPECT_FALSE(Type("SampleRelation")->IsMinorVersionable());
    EXPECT_EQ(Type("BusinessType")->IsAbstract(), S_OK);
    EXPECT_EQ(product->IsAbstract(), S_FALSE);
    EXPECT_EQ(Type("SampleConnection")->IsStructuredConnection(), S_OK);
    // Asked of something other than a connection, the result is a failure and not S_FALSE.
    EXPECT_EQ(product->IsStructuredConnection(), E_FAIL);
    QexPLMAttrRUQExposition exposition = QexPLMAttrRUQExposition_0;
    EXPECT_EQ(product->GetRUQExposition(exposition), S_OK);
    EXPECT_EQ(exposition, QexPLMAttrRUQExposition_2);
    EXPECT_EQ(product->IsCustoDiscipline("SampleDiscipline"), S_OK);
    EXPECT_EQ(product->IsDisciplineExposed("SampleDiscipline"), S_OK);
    // An unknown discipline gives E_FAIL, so these queries answer no with a failure code.
    EXPECT_EQ(product->IsCustoDiscipline("Unknown"), E_FAIL);
    bool authorized = false;
    EXPECT_EQ(product->IsDisciplineAuthorized("SampleDiscipline", authorized), S_OK);
    EXPECT_TRUE(authorized);
    // Created only now, after the other calls, so the single failed check counted below comes from
    // the type without a class.
    QexCheckCapture checks;
    const QexString loose("Loose");
    EXPECT_EQ(
        Hold(new QexPLMType(&loose, nullptr, nullptr, nullptr, 1))->IsDisciplineAuthorized("D", authorized),
        E_UNEXPECTED);
    // Must be fatal: the next line reads the first entry, whose text carries both the type name
    // and the discipline.
    ASSERT_EQ(checks.Failed().size(), 1u);
    EXPECT_EQ(checks.Failed()[0].condition, "***ERROR*** typename: Loose, discipline: D");
}

TEST_F(QexPLMTypePropertiesTest, Extensions) {
    QexPLMType* extension = Type("SampleExtension");
    EXPECT_EQ(extension->IsExtension(), S_OK);
    // Several scopes: no single extended type.
    QexPLMTypeId extended(QexPLMTypeId_ClassifClass, "x");
    EXPECT_EQ(extension->IsExtension(&extended), S_OK);
    EXPECT_TRUE(extended.IsNull());
    EXPECT_EQ(Type("SampleRelation")->IsExtension(), S_FALSE);
    QexListValQexPLMTypeId ids;
    EXPECT_EQ(extension->ListExtendedType(ids), S_OK);
    EXPECT_EQ(ids.Size(), 2); // the class and the relation class; path types are skipped
    // The list still holds the two identifiers from the call above, and a list that is not empty
    // is refused. Callers need a fresh one for each call.
    EXPECT_EQ(extension->ListExtendedType(ids), E_INVALIDARG);
    QexUloList<QexPLMType> types;
    EXPECT_EQ(extension->ListExtendedType(types), S_OK);
    ASSERT_EQ(types.Size(), 2);
    // The list counts from 1, so its two entries are at 1 and 2. The size is asserted first so
    // that neither index can miss.
    EXPECT_EQ(types[1]->CheckEquality(Type("SampleProduct")), S_OK);
    EXPECT_EQ(types[2]->CheckEquality(Type("SampleRelation")), S_OK);
    QexListValQexPLMTypeId none;
    // A type that is no extension gets S_FALSE and not an error.
    EXPECT_EQ(Type("SampleProduct")->ListExtendedType(none), S_FALSE);
    EXPECT_EQ(extension->IsIRPCExtension(), S_FALSE);
    // Three answers are kept apart: S_OK for an IRPC extension, S_FALSE for another extension such
    // as SampleExtension, and E_FAIL for a type that is no extension at all.
    EXPECT_EQ(Type("SampleProduct")->IsIRPCExtension(), E_FAIL);
}

} // namespace
