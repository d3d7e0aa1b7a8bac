#pragma once
// A named category of taxons, indexed from 0. Filled by its friends; a copy shares the taxons it lists.
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMTaxon.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexUloList.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMTaxonCategory : public QexBaseUnknown {
public:
    explicit QexPLMTaxonCategory(const QexUnicodeString& name);
    QexPLMTaxonCategory(const QexPLMTaxonCategory& other);
    QexPLMTaxonCategory& operator=(const QexPLMTaxonCategory& other);

    QexUnicodeString GetName() const { return _name; }
    int Count() const { return _taxonCategoryCount; }
    // One reference for the caller; E_INVALIDARG (reported) outside 0..Count()-1.
    HRESULT GetTaxon(const int& index, QexPLMTaxon** oTaxon) const;

protected:
    ~QexPLMTaxonCategory() override;

private:
    friend struct QexPLMTaxonomyPeer; // tests

    HRESULT _Append(QexPLMTaxon* taxon);

    QexUloList<QexPLMTaxon> _taxons;
    QexUnicodeString _name;
    int _taxonCategoryCount = 0;
};
