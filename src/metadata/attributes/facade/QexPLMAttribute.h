#pragma once
// An attribute of a PLM type seen through one mask. The type hands out a new one per request over its
// shared record; the facade adds its mask and the checks every answer goes through, and answers the
// three mask-dependent questions (mandatory, write-enable, order) from the record's mask words.
#include <cstddef>

#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMAttrRUQExposition.h>
#include <havrel/QexPLMAttributeInternal.h>
#include <havrel/QexPLMBaseObject.h>
#include <qex/QexListVal.h>
#include <qex/QexRawColl.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexVariant.h>

class QexPLMType;
class QexMetaClass;

class HAVREL_API QexPLMAttribute : public QexPLMBaseObject {
public:
    enum QexPLMSetValueOneTimeProperty : int {};

    // Explicit values; the facade's own mask stays 0.
    QexPLMAttribute(const QexString* iId, const QexUnicodeString* iAlias, QexIPLMProviderDesc* iProvider,
                    const QexListValQexUnicodeString* iOperators, const VARIANT* iAuthorizedValues,
                    const QexString* iAuthorizedValueTexts, int iAuthorizedValueCount,
                    const VARIANT* iHelpValues, const QexString* iHelpValueNames, int iHelpValueCount,
                    const VARIANT* iDefaultValue, const QexUnicodeString* iMagnitude, int iMandatory,
                    int iWriteEnable, int iVisible, int iPLMImpacting, int iMultiValuated, AttrTypes iType,
                    short iMaskBits);
    // Over a using-attribute mask of the dictionary; the facade's own mask stays 0.
    QexPLMAttribute(HQMIDicUsingAttributeMask* iUsingAttributeMask, QexIPLMProviderDesc* iProvider,
                    const QexUloArray<QexUnicodeString>& iOperators);
    QexPLMAttribute(HQMIDicUsingAttributeMask* iUsingAttributeMask, QexIPLMProviderDesc* iProvider,
                    const QexListValQexUnicodeString* iOperators);
    QexPLMAttribute(const QexPLMAttribute&) = delete;
    QexPLMAttribute& operator=(const QexPLMAttribute&) = delete;

    static QexMetaClass* MetaObject();
    static const char* ClassName();
    static const GUID& ClassId();
    QexMetaClass* GetMetaObject() const override;
    const char* IsA() const override;
    int IsAKindOf(const char* iName) const override;

    // 16, 17: the record's.
    HRESULT GetAlias(QexUnicodeString** oAlias) override;
    HRESULT GetProviderDesc(QexIPLMProviderDesc** oProvider) override;

    // The facade keeps no copy of the name: every form of the identifier answers from the record.
    // The record's identifier; the process-wide "invalid" key without a valid record.
    const QexUloKeyString& GetId() const;
    HRESULT GetId(QexString& oId) const;
    HRESULT GetId(QexString** oId) const;
    QexUloKeyString GetId(int) const;
    bool CompareId(const QexUloKeyString& iId) const;
    bool IsIDEqualTo(const QexString& iId) const;

    // A facade is mostly let go by its only holder: then no other thread can reach it, and it goes
    // without the shared count's atomic round trip.
    unsigned long Release() override;

    // Facades come and go with every question: each thread keeps a few freed blocks for its next ones.
    static void* operator new(std::size_t iSize);
    static void operator delete(void* iBlock, std::size_t iSize);

    bool IsValid() const;
    short GetMask() const { return _mask; }

    HRESULT CheckPropertyValue(const char* iName, const char* iValue);
    HRESULT GetNLSValue(QexUnicodeString& oValue);
    HRESULT GetRUQExposition(QexPLMAttrRUQExposition& oExposition);
    HRESULT GetClientEditability(QexPLMAttrClientEditability& oEditability);
    HRESULT GetExposition(QexPLMAttrExposition& oExposition);
    HRESULT GetVisibility(QexPLMAttrVisibility& oVisibility);
    HRESULT GetExchangeTag(QexPLMAttrExchangeTag& oTag);
    HRESULT GetMaxLength(int* oLength);
    QexUnicodeString GetMagnitude();
    HRESULT GetMagnitude(QexUnicodeString** oMagnitude);
    bool HasMagnitude();
    HRESULT GetOperators(QexListValQexUnicodeString** oOperators);
    QexPLMType* GetOwnedBy();
    HRESULT GetDefaultValue(QexUloAny& oValue, unsigned char iFlag = 1);
    HRESULT GetDefaultValue(VARIANT** oValue, unsigned char iFlag = 1);
    HRESULT GetDefaultValueDisregardingMasks(QexUloAny& oValue, unsigned char iFlag = 1);
    HRESULT GetHelpValues(VARIANT** oValues, int* oCount, QexString** oNames = nullptr);
    HRESULT GetEnumIndexFromValue(const QexUloKeyString& iName, int& oValue);
    HRESULT GetEnumerationFromIndex(int iValue, QexUloKeyString& oName);
    HRESULT GetEnumerationInfo(QexRawCollint& oValues, QexListValQexString& oNames);
    AttrTypes GetAttributeType();
    HRESULT GetAttributeType(AttrTypes& oType);
    HRESULT GetAttributeType(AttrTypes* oType);
    HRESULT IsMultiValuated();
    HRESULT IsEnumeration();
    HRESULT IsPLMImpacting();
    HRESULT IsResetOnCloning();
    HRESULT IsResetOnNewVersion();
    bool IsUsableInWhereClause();
    HRESULT IsMandatory();
    HRESULT IsWriteEnable();
    HRESULT IsVisible();
    QexPLMAttrProtection GetProtection();
    bool HasDefaultDefault();
    bool IsKeepFormat();
    bool IsRange();
    QexPLMSetValueOneTimeProperty GetSetValueOneTimeProperty();
    HRESULT GetTypeId(QexString** oTypeId);
    HRESULT GetUnit(QexUnicodeString** oUnit);

    // The type among iType and its ancestors that declares the attribute, with one reference.
    HRESULT GetPLMTypeOfDefinition(QexPLMType* iType, QexPLMType*& oType);

    // Authorized values: for ranges, enumerations and booleans only.
    HRESULT GetAuthorizedValues(QexUloAny& oValues);
    HRESULT GetNlsAuthorizedValues(QexUloAny& oNlsValues);
    // As VARIANT arrays owned by the caller: the typed values, or with oTexts the display texts and the
    // dictionary texts. Nothing is handed out on failure.
    HRESULT GetAuthorizedValues(VARIANT** oValues, int* oCount, QexString** oTexts);
    // The typed values; for an enumeration, enumeration values (name and integer).
    HRESULT GetAuthorizedValues2(QexUloAny& oValues);
    HRESULT GetKeyFromNls(const QexUnicodeString& iNls, QexUnicodeString& oKey);
    HRESULT GetNlsFromKey(const QexUnicodeString& iKey, QexUnicodeString& oNls);

protected:
    ~QexPLMAttribute() override;

private:
    friend class QexPLMType;
    friend class QexPLMTypeAttributesLoader;
    friend struct QexPLMAttributePeer; // tests

    // The facade the type hands out: the record (one more reference) seen through the mask (0 is 64).
    QexPLMAttribute(QexPLMAttributeInternal* iRecord, short iMask);

    // 18: the record's.
    HRESULT GetNLSTag(QexUnicodeString& oTag) override;
    HRESULT GetEnumNLSValue(const QexString& iName, QexUnicodeString& oText);
    HRESULT GetOrder(short iMask, int& oOrder);
    HRESULT GetAttributeInternal(QexPLMAttributeInternal** oRecord);

    // True when the record exists and is valid; a failed check for an invalid record.
    bool Usable() const;
    // Ranges, enumerations and booleans have authorized values.
    bool HasAuthorizedValues();
    HRESULT PairTexts(bool iFromNls, const QexUnicodeString& iText, QexUnicodeString& oText);
    void CountConstruction();

    short _mask = 0;
    QexPLMAttributeInternal* _record = nullptr; // one reference
};
