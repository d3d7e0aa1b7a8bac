#pragma once
// The shared record of one attribute of one PLM type. The type's attribute cache holds one record per
// attribute name; every attribute facade of the type shares it and adds only its mask. The record
// answers all that does not depend on the mask, from the dictionary's using-attribute mask of the
// attribute or, for attributes the library describes itself, from explicit values.
//
// Threads: the mask words, the orders and the validity flag are atomic, since the loader may complete
// a record while facades of another thread read it. The value definitions computed on first request
// (type, enumeration, authorized, default and help values, owner, flags) fill without locks and are
// for one thread at a time, as everywhere in the metadata model.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMAttrRUQExposition.h>
#include <havrel/QexPLMBaseObject.h>
#include <qex/HQMIDicElement.h>
#include <qex/HQMIDicSimple.h>
#include <qex/HQMIDicUsingAttributeMask.h>
#include <qex/QexListVal.h>
#include <qex/QexRawColl.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexVariant.h>

class QexPLMType;
class HQMIDicEnumeration;
class HQMIDicRange;

// Numeric properties of an attribute; the values carry no names of their own.
enum QexPLMAttrExposition : int {};        // 0, 1, 2
enum QexPLMAttrVisibility : int {};        // 0, 1
enum QexPLMAttrClientEditability : int {}; // 0, 1
enum QexPLMAttrExchangeTag : int {};       // 0, 1
enum QexPLMAttrProtection : int {};        // 0 to 8

class HAVREL_API QexPLMAttributeInternal : public QexPLMBaseObject {
public:
    // The number of mask bits that keep an order: 1 to 128.
    static constexpr int kOrderSlots = 8;
    // Accompanies an empty value standing for a missing default or a missing list of authorized values.
    static constexpr HRESULT kEmptyValue = 0x00040B40;

    // The attribute name, by reference (facades answer with it instead of copying it).
    const QexUloKeyString& IdKey() const { return _id; }

    // Explicit values. Every pointer may be null; a negative count counts as 0, a null array as absent.
    QexPLMAttributeInternal(const QexString* iId, const QexUnicodeString* iAlias,
                            QexIPLMProviderDesc* iProvider, const QexListValQexUnicodeString* iOperators,
                            const VARIANT* iNlsAuthorizedValues, const VARIANT* iAuthorizedValues,
                            const QexString* iAuthorizedValueTexts, int iAuthorizedValueCount,
                            const VARIANT* iHelpValues, const QexString* iHelpValueNames, int iHelpValueCount,
                            const VARIANT* iDefaultValue, const QexUnicodeString* iMagnitude, int iMandatory,
                            int iWriteEnable, int iVisible, int iPLMImpacting, int iMultiValuated,
                            AttrTypes iType, short iMaskBits);
    // Over the dictionary's description of the attribute in one mask (null allowed: a record without
    // dictionary data).
    QexPLMAttributeInternal(HQMIDicUsingAttributeMask* iUsingAttributeMask, QexIPLMProviderDesc* iProvider,
                            const QexUloArray<QexUnicodeString>& iOperators);
    QexPLMAttributeInternal(HQMIDicUsingAttributeMask* iUsingAttributeMask, QexIPLMProviderDesc* iProvider,
                            const QexListValQexUnicodeString* iOperators);
    ~QexPLMAttributeInternal() override;

    // Validity: false once the owning type declared its attributes invalid; never set back.
    bool IsValid() const;
    void DeclareInvalidUsage();

    // 16 and 18.
    HRESULT GetAlias(QexUnicodeString** oAlias) override;
    HRESULT GetNLSTag(QexUnicodeString& oTag) override;
    HRESULT GetNLSValue(QexUnicodeString& oValue);
    HRESULT GetOperators(QexListValQexUnicodeString** oOperators);
    // The type of the dictionary class that declares the attribute, with one reference, or null.
    QexPLMType* GetOwnedBy();

    // Properties: the dictionary first, then the explicit values.
    HRESULT IsMandatory();
    HRESULT IsWriteEnable();
    HRESULT IsVisible();
    HRESULT IsPLMImpacting();
    HRESULT IsMultiValuated();
    HRESULT IsEnumeration();
    bool IsRange();
    HRESULT IsResetOnCloning();
    HRESULT IsResetOnNewVersion();
    bool IsUsableInWhereClause();
    bool HasDefaultDefault();
    bool IsKeepFormat();
    bool HasMagnitude();
    QexUnicodeString GetMagnitude();
    HRESULT GetMagnitude(QexUnicodeString** oMagnitude);
    HRESULT GetMaxLength(int* oLength);
    HRESULT GetExposition(QexPLMAttrExposition& oExposition);
    HRESULT GetVisibility(QexPLMAttrVisibility& oVisibility);
    HRESULT GetClientEditability(QexPLMAttrClientEditability& oEditability);
    HRESULT GetRUQExposition(QexPLMAttrRUQExposition& oExposition);
    HRESULT GetExchangeTag(QexPLMAttrExchangeTag& oTag);
    QexPLMAttrProtection GetProtection();
    HQMDicSETONLYONCE GetSetValueOneTimeProperty();
    HRESULT CheckPropertyValue(const char* iName, const char* iValue);

    // Type, enumeration and authorized values.
    HRESULT GetAttributeType(AttrTypes& oType);
    HRESULT GetAttributeType(AttrTypes* oType);
    HRESULT GetHQMIDicAttributeType(AttrTypes* oType);
    HRESULT GetEnumIndexFromValue(const QexUloKeyString& iName, int& oValue);
    HRESULT GetEnumerationFromIndex(int iValue, QexUloKeyString& oName);
    HRESULT GetEnumerationInfo(QexRawCollint& oValues, QexListValQexString& oNames);
    HRESULT GetEnumNLSValue(const QexString& iName, QexUnicodeString& oText);
    HRESULT GetAuthorizedValues(QexUloAny& oNlsValues, QexUloAny& oValues, QexUloAny& oTexts);
    HRESULT GetAuthorizedValues(QexUloAny& oValues);
    HRESULT GetNlsAuthorizedValues(QexUloAny& oNlsValues);

    // Default and help values.
    HRESULT GetDefaultValue(QexUloAny& oValue, unsigned char iFlag);
    HRESULT GetDefaultValueDisregardingMasks(QexUloAny& oValue, unsigned char iFlag);
    HRESULT GetDefaultValue(VARIANT** oValue, unsigned char iFlag);
    HRESULT GetHelpValues(VARIANT** oValues, int* oCount, QexString** oNames);
    HRESULT GetHQMIDicHelpValues(VARIANT** oValues, int* oCount, QexString** oNames);

    // What the cache loader and the facades read and write.
    HQMIDicUsingAttributeMask* GetUsingAttributeMask() const { return _UsingAttributeMask.Get(); }
    HQMIDicElement* GetElement() const { return _Element.Get(); }
    const QexUloArray<QexUnicodeString>& Operators() const { return _Operators; }
    std::uint16_t InMask() const { return _InMask.load(std::memory_order_acquire); }
    std::uint16_t WriteEnableMask() const { return _WriteEnableMask.load(std::memory_order_acquire); }
    std::uint16_t MandatoryMask() const { return _MandatoryMask.load(std::memory_order_acquire); }
    bool HasOrders() const { return _OrderByMaskBit != nullptr; }
    // The order stored for bit position b (0 for mask 1 ... 7 for mask 128); 0 when none.
    int OrderAt(int bit) const;
    // Adds the bits that are new: their order, write-enable and mandatory words, then the presence
    // word. Orders are kept for the bits 1 to 128 only.
    void AddMaskBits(std::uint16_t bits, int order, bool writeEnable, bool mandatory);

private:
    using DefaultEntry = std::pair<QexUloAny, HRESULT>;

    void InitFromDictionary(HQMIDicUsingAttributeMask* iUsingAttributeMask);
    // The validity test every getter starts with: a failed check when the record is invalid.
    bool CheckValid() const;
    HQMIDicVar<HQMIDicSimple> Simple() const;

    // Enumeration and authorized values.
    HRESULT FillEnumeration();
    HRESULT ReadAuthorizedValues();
    HRESULT ComputeAuthorizedValues();
    HRESULT ReadEnumerationAuthorizedValues(HQMIDicEnumeration* iEnum,
                                            const QexListValQexUnicodeString& iNames,
                                            QexListValQexUnicodeString& oDisplay,
                                            QexListValQexUnicodeString& oValues,
                                            QexListValQexUnicodeString& oTexts);
    HRESULT ReadRangeAuthorizedValues(HQMIDicRange* iRange, const QexListValQexUnicodeString& iNames,
                                      QexListValQexUnicodeString& oDisplay);
    // The resolved type of an empty value: 8 for an enumeration, else the attribute's type.
    HRESULT EmptyValueType(AttrTypes& oType);

    // Default values.
    HRESULT BuildMaskDefault(int iKey);
    HRESULT BuildAttributeDefault(int iKey);
    HRESULT ConvertDefault(std::map<int, DefaultEntry>& ioCache, int iKey, HQMDicPRIMITIVEType iPrimitive,
                           bool iSwitch, HRESULT iReadCode, const QexUnicodeString& iText);
    HRESULT EnumerationDefault(std::map<int, DefaultEntry>& ioCache, int iKey, bool iSwitch,
                               const QexUnicodeString& iText, const int* iValue);

    QexUloArray<QexUnicodeString> _Operators;
    bool _AuthorizedValuesComputed = false;
    QexUloAny _NlsAuthorizedValues;
    QexUloAny _AuthorizedValues;
    QexUloAny _AuthorizedValueTexts;
    std::unique_ptr<VARIANT[]> _HelpValues;
    std::unique_ptr<QexString[]> _HelpValueNames;
    std::map<int, DefaultEntry> _DefaultValues;
    std::map<int, DefaultEntry> _DefaultValuesDisregardingMasks;
    std::unique_ptr<QexUnicodeString> _Magnitude;
    HQMIDicUsingAttributeMask_var _UsingAttributeMask;
    bool _EnumListComputed = false;
    QexUloArray<int> _EnumValues;
    std::map<int, QexUloKeyString> _EnumKeyByValue;
    std::unordered_map<QexUloKeyString, int> _EnumValueByKey;
    std::unique_ptr<std::atomic<int>[]> _OrderByMaskBit;
    int _HelpValueCount = 0;
    short _IsEnumeration = -1;
    int _Type = -1;
    short _MultiValuated = -1;
    AttrTypes _DeclaredType = AttrTypes_None;
    // True while the type resolution reads the default value, which may ask the type again.
    bool _resolvingType = false;
    std::atomic<std::uint16_t> _InMask{0};
    std::atomic<std::uint16_t> _WriteEnableMask{0};
    std::atomic<std::uint16_t> _MandatoryMask{0};
    std::uint8_t _Flags = 0;
    bool _FromDictionary = false;
    HQMIDicElement_var _Element;
    std::atomic<bool> _Valid{true};
    QexPLMAttrProtection _Protection{};
    bool _ProtectionComputed = false;
    int _OwnerClassification = 0;
    QexUloKeyString _OwnerName;
    bool _DefaultDefaultComputed = false;
    bool _HasDefaultDefault = true;
    bool _KeepFormatComputed = false;
    bool _KeepFormat = false;
};
