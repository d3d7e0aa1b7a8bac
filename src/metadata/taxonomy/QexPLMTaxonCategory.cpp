/*
 * Keeps a named, ordered list of shared taxons with its own count, which _Append raises and
 * GetTaxon uses as the upper bound.
 */
#include <havrel/QexPLMTaxonCategory.h>

#include <qex/QexSysLog.h>

QexPLMTaxonCategory::QexPLMTaxonCategory(const QexUnicodeString& name) : _name(name) {}

QexPLMTaxonCategory::QexPLMTaxonCategory(const QexPLMTaxonCategory& other)
    : QexBaseUnknown(other), _taxons(other._taxons), _name(other._name),
      _taxonCategoryCount(other._taxonCategoryCount) {}

QexPLMTaxonCategory& QexPLMTaxonCategory::operator=(const QexPLMTaxonCategory& other) {
    if (this != &other) {
        _taxons = other._taxons;
        _name = other._name;
        _taxonCategoryCount = other._taxonCategoryCount;
    }
    return *this;
}

QexPLMTaxonCategory::~QexPLMTaxonCategory() = default;

HRESULT QexPLMTaxonCategory::GetTaxon(const int& index, QexPLMTaxon** oTaxon) const {
    if (index < 0 || index >= _taxonCategoryCount) {
        QexSysLogAbend("*** ERROR ***: iIndex<0 || iIndex>=_taxonCategoryCount");
        return E_INVALIDARG;
    }
    // The list counts from 1: with a count of 3, index 0 reads entry 1 and index 2 reads entry 3.
    QexPLMTaxon* taxon = _taxons[index + 1];
    if (!taxon || !oTaxon)
        return E_FAIL;
    taxon->AddRef();
    *oTaxon = taxon;
    return S_OK;
}

HRESULT QexPLMTaxonCategory::_Append(QexPLMTaxon* taxon) {
    if (!taxon)
        return E_INVALIDARG;
    _taxons.Append(taxon);
    // The count has to move with the list, because the range check in GetTaxon does not ask the
    // list for its size.
    ++_taxonCategoryCount;
    return S_OK;
}
