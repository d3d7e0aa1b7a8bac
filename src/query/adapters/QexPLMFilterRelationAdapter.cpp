#include <havrel/QexPLMFilterRelationAdapter.h>

#include <qex/QexCheck.h>

HRESULT QexPLMFilterRelationAdapter::QueryInterface(const GUID& iid, void** out) {
    if (out && iid == IID_QexIPLMFilterRelation) {
        AddRef();
        *out = static_cast<QexIPLMFilterRelation*>(this);
        return S_OK;
    }
    return QexIPLMFilterRelation::QueryInterface(iid, out);
}

HRESULT QexPLMFilterRelationAdapter::GetSourceType(QexPLMType**) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::GetTargetType(QexPLMType**) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::GetDirection(RelDirection*) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::AddFilterRelationQuality(const QexPLMPathTypeH&) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::AddFilterRelationQuality(QexString*, QexString*) {
    return E_NOTIMPL;
}
HRESULT
QexPLMFilterRelationAdapter::AddFilterStrongRelationQuality(QexPLMStrongRelationshipId::eStrongRelId) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::ListFilterRelationQuality(QexUloArray<QexPLMPathTypeH>&) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::ListFilterRelationQuality(QexUloList<QexIPLMFilterRelationQuality>&) {
    return E_NOTIMPL;
}
HRESULT QexPLMFilterRelationAdapter::ListFilterRelationQuality(QexUloList<QexIPLMFilterRelationQuality>*) {
    return E_NOTIMPL;
}
void QexPLMFilterRelationAdapter::AddSpecialTagForFastener() {}
void QexPLMFilterRelationAdapter::GetSpecialTagForFastener(unsigned char&) {}

unsigned char QexPLMFilterRelationAdapter::IsNavFromBoToRelUsingFrom() {
    QEX_CHECK(!"QexPLMFilterRelationAdapter::IsNavFromBoToRelUsingFrom needs the metadata model");
    return 0;
}
unsigned char QexPLMFilterRelationAdapter::IsNavFromRelToBoUsingTo() {
    QEX_CHECK(!"QexPLMFilterRelationAdapter::IsNavFromRelToBoUsingTo needs the metadata model");
    return 0;
}
unsigned char QexPLMFilterRelationAdapter::IsNavFromBoToComplexTypeUsingVOwner() {
    QEX_CHECK(!"QexPLMFilterRelationAdapter::IsNavFromBoToComplexTypeUsingVOwner needs the metadata model");
    return 0;
}
