/*
 * Implements a tree node that pairs a text value with a count and links to the nodes above and
 * below it. _Append sets both directions of a link together, and the getters hand out neighbours
 * with an added reference that the caller has to release. Ownership runs downwards only, so the
 * destructor has to cut the upward pointers of children that live on.
 */
#include <havrel/QexPLMTaxon.h>

#include <new>

#include <havrel/QexIPLMCompMetaDataService.h>
#include <havrel/QexPLMComponentServices.h>
#include <havrel/QexPLMPrivateTypeServices.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexSysLog.h>
#include <qex/QexUloSR.h>

QexPLMTaxon::QexPLMTaxon(const QexUnicodeString& value, int count) : _value(value), _count(count) {
    if (_value.str().empty())
        QexSysLogAbend("*** ERROR ***: value of the QexPLMTaxon is empty");
}

// Children listed by a copy still name the taxon they were appended to as father, not the copy;
// hence the destructor compares fathers before it clears one.
QexPLMTaxon::QexPLMTaxon(const QexPLMTaxon& other)
    : QexBaseUnknown(other), _subTaxons(other._subTaxons), _father(other._father), _value(other._value),
      _count(other._count) {}

QexPLMTaxon& QexPLMTaxon::operator=(const QexPLMTaxon& other) {
    if (this != &other) {
        _subTaxons = other._subTaxons;
        _father = other._father;
        _value = other._value;
        _count = other._count;
    }
    return *this;
}

QexPLMTaxon::~QexPLMTaxon() {
    _father = nullptr;
    // A sub-taxon that outlives this taxon must not point back at it.
    for (QexPLMTaxon* child : _subTaxons)
        if (child && child->_father == this)
            child->_father = nullptr;
}

HRESULT QexPLMTaxon::GetValueAsString(QexUnicodeString& oValue) const {
    oValue = _value;
    return _count >= 1 ? S_OK : E_FAIL;
}

HRESULT QexPLMTaxon::GetFatherTaxon(QexPLMTaxon*& oFather) const {
    if (!_father)
        return E_FAIL;
    _father->AddRef();
    oFather = _father;
    return S_OK;
}

HRESULT QexPLMTaxon::GetSubTaxons(QexPLMTaxon**& oTaxons, int& oCount) const {
    oCount = _subTaxons.Size();
    if (oCount == 0)
        return E_FAIL;
    QexPLMTaxon** taxons = new (std::nothrow) QexPLMTaxon*[static_cast<std::size_t>(oCount)];
    if (!taxons)
        return E_FAIL;
    // The list counts from 1 and the array from 0: three sub-taxons fill slots 0 to 2. A null
    // entry is passed on as null, without a reference.
    for (int i = 1; i <= oCount; ++i) {
        taxons[i - 1] = _subTaxons[i];
        if (taxons[i - 1])
            taxons[i - 1]->AddRef();
    }
    oTaxons = taxons;
    return S_OK;
}

HRESULT QexPLMTaxon::GetValueAsPLMType(QexPLMType** oType) const {
    if (_value.str().find('/') != std::string::npos)
        return QexPLMPrivateTypeServices::GetPLMTypeFromDoublette(_value, oType);
    if (!oType)
        return E_FAIL;
    const QexUloSR<QexIPLMCompMetaDataService> service = QexPLMComponentServices::GetMetaDataService();
    if (!service)
        return E_FAIL;
    return service->GetPLMType(QexPLMTypeId(QexPLMTypeId_ClassifAny, _value.str()), oType,
                               QexPLMRepositoryName(static_cast<const char*>(nullptr)), true);
}

HRESULT QexPLMTaxon::_Append(QexPLMTaxon* child) {
    if (!child)
        return E_INVALIDARG;
    // A child appended to two taxons stays in both lists but reports the later one as its father.
    _subTaxons.Append(child);
    child->_father = this;
    return S_OK;
}
