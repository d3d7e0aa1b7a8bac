#pragma once
// PLM dictionary definitions: the natures of types and relations, the levels of types and extensions,
// what a nature allows, and the dictionary property that tells whether a type supports a data feature.
//
// Object natures by text: "Independent" 0, "Aggregated" 1, "MayBeAggregated" 2; 3 is the nature of
// instances, which the metadata model gives itself. Relation natures by text: "Aggregation" 0,
// "Association" 1, "Composition" 2; 3 is again the nature of instances. An independent object nature
// can be versioned, has a maturity state and an independent ownership, and can be duplicated; no other
// nature can.
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class PLMDictionaryDefinitions {
public:
    enum PLMObjectTypeNature : int {
        PLMObjectNature_Independent = 0,
        PLMObjectNature_Aggregated = 1,
        PLMObjectNature_MayBeAggregated = 2,
        PLMObjectNature_Instance = 3,
    };
    enum PLMRelationshipTypeNature : int {
        PLMRelationshipNature_Aggregation = 0,
        PLMRelationshipNature_Association = 1,
        PLMRelationshipNature_Composition = 2,
        PLMRelationshipNature_Instance = 3,
    };
    // 0 unknown, 1 top, 2 second level, 3 specialization, 4 customer.
    enum PLMTypeLevel : int {
        PLMTypeLevel_Unknown = 0,
        PLMTypeLevel_Top = 1,
        PLMTypeLevel_Two = 2,
        PLMTypeLevel_Specialization = 3,
        PLMTypeLevel_Custo = 4,
    };
    enum PLMExtensionLevel : int {
        PLMExtensionLevel_One = 1,
        PLMExtensionLevel_Two = 2,
        PLMExtensionLevel_Three = 3,
        PLMExtensionLevel_Four = 4,
        PLMExtensionLevel_Five = 5,
    };
    enum PLMOperationSupport : int {
        PLMOperation_NewVersion = 1,
        PLMOperation_ChangeMaturity = 2,
        PLMOperation_Modify = 3,
        PLMOperation_TransferOwnership = 4,
        PLMOperation_ChangeOwnership = 5,
        PLMOperation_Duplicate = 6,
    };
    // Each feature is told by a dictionary property holding an expected value.
    enum PLMDataFeaturesSupport : int {
        PLMDataFeature_Streams = 1,     // "StreamSupport" = "Yes"
        PLMDataFeature_Iterations = 2,  // "IterationSupport" = "Yes"
        PLMDataFeature_Effectivity = 3, // "EffectivitySupport" = "Yes"
    };

    // S_OK and the nature of a text above; E_FAIL, out unchanged, for any other text.
    static HRESULT TranslatePLMObjectTypeNature(const QexUnicodeString& text, PLMObjectTypeNature& out);
    static HRESULT TranslatePLMRelationshipTypeNature(const QexUnicodeString& text,
                                                      PLMRelationshipTypeNature& out);

    static bool CanBeVersioned(PLMObjectTypeNature nature);
    static bool HasAMaturityState(PLMObjectTypeNature nature);
    static bool HasIndependentOwnership(PLMObjectTypeNature nature);
    static bool CanBeDuplicated(PLMObjectTypeNature nature);

    // S_OK with the property's name and its expected value; E_FAIL, both unchanged, for an unknown
    // feature.
    static HRESULT RetrievePLMDataFeatureProperty(PLMDataFeaturesSupport feature, QexUnicodeString& name,
                                                  QexUnicodeString& expected);
};
