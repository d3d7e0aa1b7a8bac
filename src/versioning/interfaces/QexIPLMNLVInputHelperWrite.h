/*
 * Lets a caller describe a write request piece by piece through an abstract class: metatypes,
 * stamps, instances, exclusions, attributes and selections each have their own call. The steps all
 * report through an HRESULT, and the JSON body is handed out through a parameter.
 */
#pragma once
// Builder of a versioning write request, implemented by a client library and made by its
// QexIPLMNLVInputHelperFactoryWrite; the caller deletes it.
#include <qex/QexHResult.h>
#include <qex/QexUloOrderedSet.h>
#include <qex/QexUloSet.h>

#include <havrel/HavrelApi.h>
#include <havrel/QexPLMType.h>

// Declarations are enough for these types, which appear only in references and as set elements.
// QexPLMType needs its full header because its nested PLMMetaType is named here.
class QexPLMCEStamp;
class QexPLMNLVPropertiesWrite;
class QexPLMTypeH;
class QexUloAny;
class QexUloJsonObject;
class QexUloKeyString;
class QexUloKeyValueBlock;
class QexUuid;

// The numbered order of the virtual methods is the order of their table slots, which callers and
// implementing libraries must share; inserting or moving one breaks libraries already built.
class HAVREL_API QexIPLMNLVInputHelperWrite {
public:
    // Spelled out because declaring the copy constructor suppresses the implicit default one,
    // which derived builders need.
    QexIPLMNLVInputHelperWrite() = default;
    QexIPLMNLVInputHelperWrite(const QexIPLMNLVInputHelperWrite&) = default;
    // 0
    virtual ~QexIPLMNLVInputHelperWrite();
    // 1
    virtual HRESULT AddMetatype(QexPLMType::PLMMetaType iMetaType) = 0;
    // 2
    virtual HRESULT AddCestamp(const QexUuid& iPhysicalId, QexPLMType::PLMMetaType iMetaType,
                               const QexPLMCEStamp& iStamp) = 0;
    // 3
    virtual HRESULT AddInstances(const QexUloOrderedSet<QexUuid>& iInstances) = 0;
    // 4
    virtual HRESULT AddComposeeTypesToExclude(const QexUloSet<QexPLMType>& iTypes) = 0;
    // 5
    virtual HRESULT AddRelTypesToExclude(const QexUloSet<QexPLMType>& iTypes) = 0;
    // 6
    virtual HRESULT AddOutputThenBuild(const QexUloKeyValueBlock& iOutput) = 0;
    // 7
    virtual HRESULT AddOptions(const QexPLMNLVPropertiesWrite& iOptions) = 0;
    // 8
    virtual HRESULT AddCopyId(const QexUuid& iCopyId) = 0;
    // 9: the value of a QexPLMNLVSemantic::Intent (an int until the versioning vocabulary declares it).
    virtual HRESULT AddAncestors(const QexUuid& iAncestor, const int& iIntent) = 0;
    // 10
    virtual HRESULT AddAttribute(const QexPLMTypeH& iType, const QexUloKeyString& iName,
                                 const QexUloAny& iValue) = 0;
    // 11
    virtual HRESULT AddSelect(const QexPLMTypeH& iType,
                              const QexUloOrderedSet<QexUloKeyString>& iAttributes) = 0;
    // 12
    virtual HRESULT AddSelectRestricted(const QexUloOrderedSet<QexUloKeyString>& iAttributes) = 0;
    // 13
    virtual HRESULT GetJson(QexUloJsonObject& oBody) const = 0;
    // 14
    virtual HRESULT Build() = 0;
};
