/*
 * Turns dictionary texts into natures, tells what an object nature permits and names the property
 * behind a data feature. Both public translators hand their own table to the shared Translate
 * template, so accepting a new text takes only a new row. Nothing here keeps state between calls.
 */
#include <qex/PLMDictionaryDefinitions.h>

#include <string_view>

namespace {

template <class Nature> struct NatureText {
    std::string_view text;
    Nature nature;
};

// Compares whole texts, case included, in table order: "Aggregated" gives 1, while "aggregated"
// reaches the end and gives E_FAIL with out untouched. N is deduced from the table, so no row
// count needs upkeep.
template <class Nature, std::size_t N>
HRESULT Translate(const NatureText<Nature> (&table)[N], const QexUnicodeString& text, Nature& out) {
    for (const auto& entry : table) {
        if (entry.text == text.str()) {
            out = entry.nature;
            return S_OK;
        }
    }
    return E_FAIL;
}

using D = PLMDictionaryDefinitions;

// No row yields PLMObjectNature_Instance, so no text translates to 3.
constexpr NatureText<D::PLMObjectTypeNature> kObjectNatures[] = {
    {"Independent", D::PLMObjectNature_Independent},
    {"Aggregated", D::PLMObjectNature_Aggregated},
    {"MayBeAggregated", D::PLMObjectNature_MayBeAggregated},
};

constexpr NatureText<D::PLMRelationshipTypeNature> kRelationshipNatures[] = {
    {"Aggregation", D::PLMRelationshipNature_Aggregation},
    {"Association", D::PLMRelationshipNature_Association},
    {"Composition", D::PLMRelationshipNature_Composition},
};

} // namespace

HRESULT PLMDictionaryDefinitions::TranslatePLMObjectTypeNature(const QexUnicodeString& text,
                                                               PLMObjectTypeNature& out) {
    return Translate(kObjectNatures, text, out);
}

HRESULT PLMDictionaryDefinitions::TranslatePLMRelationshipTypeNature(const QexUnicodeString& text,
                                                                     PLMRelationshipTypeNature& out) {
    return Translate(kRelationshipNatures, text, out);
}

// MayBeAggregated is refused just like Aggregated and Instance; the three tests below draw the
// same line.
bool PLMDictionaryDefinitions::CanBeVersioned(PLMObjectTypeNature nature) {
    return nature == PLMObjectNature_Independent;
}

bool PLMDictionaryDefinitions::HasAMaturityState(PLMObjectTypeNature nature) {
    return nature == PLMObjectNature_Independent;
}

bool PLMDictionaryDefinitions::HasIndependentOwnership(PLMObjectTypeNature nature) {
    return nature == PLMObjectNature_Independent;
}

bool PLMDictionaryDefinitions::CanBeDuplicated(PLMObjectTypeNature nature) {
    return nature == PLMObjectNature_Independent;
}

HRESULT PLMDictionaryDefinitions::RetrievePLMDataFeatureProperty(PLMDataFeaturesSupport feature,
                                                                 QexUnicodeString& name,
                                                                 QexUnicodeString& expected) {
    switch (feature) {
    case PLMDataFeature_Streams:
        name = "StreamSupport";
        break;
    case PLMDataFeature_Iterations:
        name = "IterationSupport";
        break;
    case PLMDataFeature_Effectivity:
        name = "EffectivitySupport";
        break;
    default:
        // Returns before either output is written. The enum has int as its fixed base, so a cast
        // value such as 7 can arrive here.
        return E_FAIL;
    }
    expected = "Yes";
    return S_OK;
}
