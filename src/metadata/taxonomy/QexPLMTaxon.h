#pragma once
// One taxon of a taxonomy: a value (plain text or the name or doublette of a PLM type), a count, a
// father and sub-taxons. Filled by its friends; a copy shares the sub-taxons it lists.
#include <havrel/HavrelApi.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexUloList.h>
#include <qex/QexUnicodeString.h>

class QexPLMType;

class HAVREL_API QexPLMTaxon : public QexBaseUnknown {
public:
    QexPLMTaxon(const QexUnicodeString& value, int count);
    QexPLMTaxon(const QexPLMTaxon& other);
    QexPLMTaxon& operator=(const QexPLMTaxon& other);

    // The value in both cases; S_OK when the count is at least 1, E_FAIL otherwise.
    HRESULT GetValueAsString(QexUnicodeString& oValue) const;
    int GetCount() const { return _count; }
    // E_FAIL (output untouched) for a root.
    HRESULT GetFatherTaxon(QexPLMTaxon*& oFather) const;
    // A new array (delete[] by the caller) with one reference per entry; E_FAIL, array untouched, for a leaf.
    HRESULT GetSubTaxons(QexPLMTaxon**& oTaxons, int& oCount) const;
    // A doublette value through the type services, a plain one as a type name of any classification.
    HRESULT GetValueAsPLMType(QexPLMType** oType) const;

protected:
    ~QexPLMTaxon() override;

private:
    friend class QexPLMTaxonCategory;
    friend struct QexPLMTaxonomyPeer; // tests

    HRESULT _Append(QexPLMTaxon* child);

    QexUloList<QexPLMTaxon> _subTaxons;
    QexPLMTaxon* _father = nullptr; // no reference: the father holds this taxon
    QexUnicodeString _value;
    int _count;
};
