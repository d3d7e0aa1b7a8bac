#pragma once
// Assembles one simple PLM identifier from a repository, a type name and three UUIDs, once the
// metadata service confirms that the type exists. Setters return the builder, so that calls chain.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexPLMID_Simple.h>
#include <qex/QexPLMRepositoryName.h>
#include <qex/QexPLMTypeId.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

class QexPLMID;

class HAVREL_API QexPLMIDBuilder {
public:
    // Repository "PLM1", location 1, classification any (7), no type name, the three UUIDs not set.
    QexPLMIDBuilder();
    virtual ~QexPLMIDBuilder();

    QexPLMIDBuilder& SetRepositoryName(const QexPLMRepositoryName& iRepository);
    QexPLMIDBuilder& SetRepositoryLocation(QexPLMID_RepositoryLocation iLocation);
    QexPLMIDBuilder& SetClassification(QexPLMTypeId_Classification iClassification);
    QexPLMIDBuilder& SetType(const QexUnicodeString& iTypeName);
    // The text forms read 32 hexadecimal digits; any other text leaves the identifier as it was.
    QexPLMIDBuilder& SetPhysicalId(const QexUuid& iId);
    QexPLMIDBuilder& SetPhysicalId(const QexUnicodeString& iId);
    QexPLMIDBuilder& SetMajorId(const QexUuid& iId);
    QexPLMIDBuilder& SetMajorId(const QexUnicodeString& iId);
    QexPLMIDBuilder& SetLogicalId(const QexUuid& iId);
    QexPLMIDBuilder& SetLogicalId(const QexUnicodeString& iId);

    // E_UNEXPECTED while a UUID is not set, E_FAIL for an empty or unknown type or an identifier that
    // cannot be made; oId is left as it was on failure.
    HRESULT Build(QexPLMID& oId);

private:
    HRESULT _GetTypeId(QexPLMTypeId& oTypeId) const;

    QexPLMRepositoryName _repository;
    QexPLMID_RepositoryLocation _location;
    QexPLMTypeId_Classification _classification;
    QexUnicodeString _typeName;
    QexUuid _physicalId;
    QexUuid _majorId;
    QexUuid _logicalId;
};
