#pragma once
// Base of relation filters: providers derive from it and implement what they support. The operations
// answer E_NOTIMPL, the fastener mark does nothing (the out value stays as the caller set it), and
// GetRelationType (position 21) is left to the provider.
#include <havrel/HavrelApi.h>
#include <havrel/QexIPLMFilterRelation.h>

class HAVREL_API QexPLMFilterRelationAdapter : public QexIPLMFilterRelation {
public:
    QexPLMFilterRelationAdapter() = default;

    // Also answers for QexIPLMFilterRelation.
    HRESULT QueryInterface(const GUID& iid, void** out) override;

    HRESULT GetSourceType(QexPLMType** oType) override;
    HRESULT GetTargetType(QexPLMType** oType) override;
    HRESULT GetDirection(RelDirection* oDirection) override;
    HRESULT AddFilterRelationQuality(const QexPLMPathTypeH& iPathType) override;
    HRESULT AddFilterRelationQuality(QexString* iRelationName, QexString* iQualityName) override;
    HRESULT
    AddFilterStrongRelationQuality(QexPLMStrongRelationshipId::eStrongRelId iStrongRelationship) override;
    HRESULT ListFilterRelationQuality(QexUloArray<QexPLMPathTypeH>& oPathTypes) override;
    HRESULT ListFilterRelationQuality(QexUloList<QexIPLMFilterRelationQuality>& oQualities) override;
    HRESULT ListFilterRelationQuality(QexUloList<QexIPLMFilterRelationQuality>* oQualities) override;
    void AddSpecialTagForFastener() override;
    void GetSpecialTagForFastener(unsigned char& oTag) override;

    // The navigation questions, from the filter's source and target types (their kinds), its relation
    // qualities and its direction: 1 yes, 0 no.
    unsigned char IsNavFromBoToRelUsingFrom() override;
    unsigned char IsNavFromRelToBoUsingTo() override;
    unsigned char IsNavFromBoToComplexTypeUsingVOwner() override;

protected:
    ~QexPLMFilterRelationAdapter() override = default;
};
