// Default and help values of an attribute record. Defaults are read from the dictionary once per
// request flag, converted by the dictionary's primitive type and kept; help values are read at each
// call. Dictionary texts are outside input: every text gives a value or a code, never a partial read.
#include <havrel/QexPLMAttributeInternal.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include <qex/HQMIDicAttributeMask.h>
#include <qex/HQMIDicEnumeration.h>
#include <qex/HQMIDicEnumerator.h>
#include <qex/QexA5.h>
#include <qex/QexCheck.h>
#include <qex/QexIVDBinaryHelpers.h>
#include <qex/QexIVDDBAbstractionServices.h>
#include <qex/QexOxDevActivation.h>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexPLMAttributeMessageTag.h>
#include <havrel/QexPLMAttributeTypeHelpersPrivate.h>
#include <havrel/QexPLMDicCstDef.h>
#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMVariantHelpers.h>
#include <havrel/QexPLMVariantHelpersPrivate.h>

namespace {

// This code is tested apart from FAILED by the callers below: it marks an entry whose value is
// typed but holds no default, and the VARIANT reader returns it without allocating anything.
constexpr HRESULT kEmpty = QexPLMAttributeInternal::kEmptyValue;

// The activation answer becomes a plain bool so that ConvertDefault can compare it with its own
// iSwitch argument.
bool SwitchOn() {
    return QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() != 0;
}

// The trailing " %c" catches leftovers: "12" and "12 " give one conversion and are accepted, "12x"
// gives two and is refused, and an empty text gives none. On refusal out keeps the caller's value.
bool ReadInt64(const QexUnicodeString& text, std::int64_t& out) {
    char tail = 0;
    std::int64_t value = 0;
    if (std::sscanf(text.c_str(), "%" SCNd64 " %c", &value, &tail) != 1)
        return false;
    out = value;
    return true;
}

bool ReadDouble(const QexUnicodeString& text, double& out) {
    char tail = 0;
    double value = 0;
    if (std::sscanf(text.c_str(), "%le %c", &value, &tail) != 1)
        return false;
    out = value;
    return true;
}

// The whole text is compared after lowering, so "FALSE" and "False" match, while "0" or " false"
// do not and count as true for the callers.
bool IsFalse(const QexUnicodeString& text) {
    QexUnicodeString lower = text;
    lower.ToLower();
    return lower.str() == "false";
}

// The key of a request flag: 1 for 1, 0 for any other non-zero flag.
int KeyOf(unsigned char flag) {
    // The result is the cache key in both default maps. Flags 2 and 255 share key 0; flag 0 is
    // refused by RefuseFlagZero before a key is computed.
    return flag == 1 ? 1 : 0;
}

// Returns true when the call must stop; the public readers then answer E_NOTIMPL, before any cache
// or dictionary access.
bool RefuseFlagZero(unsigned char flag) {
    if (flag != 0)
        return false;
    QexAssertionFailed("***ERROR*** GetDefaultValue not supported with argument FALSE: E_NOTIMPL", __FILE__,
                       __LINE__);
    return true;
}

} // namespace

// Enumeration is tested first because the pointer overload of GetAttributeType looks at the
// primitive type and not at the enumeration. That overload may itself read the default value; its
// _resolvingType flag ends the loop.
HRESULT QexPLMAttributeInternal::EmptyValueType(AttrTypes& oType) {
    if (IsEnumeration() == S_OK) {
        oType = AttrTypes_Enum;
        return S_OK;
    }
    return GetAttributeType(&oType);
}

// Resolves a default against the enumeration maps, by number when iValue is given and otherwise by
// name. It returns S_OK even when nothing matches: the outcome lies in the code stored with the
// entry.
HRESULT QexPLMAttributeInternal::EnumerationDefault(std::map<int, DefaultEntry>& ioCache, int iKey,
                                                    bool iSwitch, const QexUnicodeString& iText,
                                                    const int* iValue) {
    FillEnumeration();
    QexUloAny value;
    if (iValue) {
        const auto found = _EnumKeyByValue.find(*iValue);
        if (found != _EnumKeyByValue.end()) {
            value.SetEnum(found->second, *iValue);
            ioCache[iKey] = {value, S_OK};
            return S_OK;
        }
    }
    const auto byName = _EnumValueByKey.find(QexUloKeyString(iText));
    // A number that is not in the enumeration is not retried as a name: with iValue pointing to 7
    // and no enumerator 7, the text "7" is ignored and the empty result below is stored.
    if (!iValue && byName != _EnumValueByKey.end()) {
        value.SetEnum(byName->first, byName->second);
        ioCache[iKey] = {value, S_OK};
        return S_OK;
    }
    // With the switch on, an unmatched default keeps its enumeration type and carries kEmpty; with
    // it off, the entry is an unset value with S_OK.
    if (iSwitch) {
        QexPLMUloHelpers::SpecifyEmptyType(AttrTypes_Enum, IsMultiValuated() == S_OK ? 1 : 0, value);
        ioCache[iKey] = {value, kEmpty};
    } else {
        ioCache[iKey] = {QexUloAny(), S_OK};
    }
    return S_OK;
}

// Turns one dictionary text into a cache entry. Two codes are in play: the returned one says
// whether an entry was stored, the one inside the entry is what the public readers start from. A
// failing return stores nothing, so the next request converts again.
HRESULT QexPLMAttributeInternal::ConvertDefault(std::map<int, DefaultEntry>& ioCache, int iKey,
                                                HQMDicPRIMITIVEType iPrimitive, bool iSwitch,
                                                HRESULT iReadCode, const QexUnicodeString& iText) {
    const bool multi = IsMultiValuated() == S_OK;
    // A multi-valued attribute read with S_OK has its text dropped here, so it gets an empty list
    // or a typed empty value, not the text. S_FALSE drops the text for single-valued attributes
    // too.
    const bool noText = iReadCode == S_FALSE || (iReadCode == S_OK && multi);
    const QexUnicodeString text = noText ? QexUnicodeString() : iText;
    if (noText) {
        // Without a default of its own and with the switch on, the attribute reports kEmpty with a
        // value that still carries its type.
        if (iSwitch && !HasDefaultDefault()) {
            AttrTypes type = AttrTypes_None;
            const HRESULT hr = EmptyValueType(type);
            if (FAILED(hr))
                return hr;
            QexUloAny value;
            QexPLMUloHelpers::SpecifyEmptyType(type, multi ? 1 : 0, value);
            ioCache[iKey] = {value, kEmpty};
            return S_OK;
        }
        // Multi-valued attributes end here with an empty default and S_OK. A single-valued one
        // goes on to the switch with an empty text, which gives for instance true for a boolean
        // and 0 for an integer.
        if (multi) {
            AttrTypes type = AttrTypes_None;
            const HRESULT hr = EmptyValueType(type);
            if (FAILED(hr))
                return hr;
            QexUloAny value;
            // Binary lists are built directly; the other types get their kind and element kind
            // from Convert.
            if (type == AttrTypes_Binary) {
                value = QexUloAny::BuildDefaultValue(QexUloKind_List, QexUloKind_Binary, true);
            } else {
                QexUloKind kind = QexUloKind_Invalid;
                QexUloKind element = QexUloKind_Invalid;
                QexPLMAttributeTypeHelpersPrivate::Convert(type, kind, element);
                // With the switch on, an enumeration is forced to a list whatever kind Convert
                // returned; the element kind is kept.
                if (type == AttrTypes_Enum && iSwitch)
                    kind = QexUloKind_List;
                value = QexUloAny::BuildDefaultValue(kind, element, true);
            }
            ioCache[iKey] = {value, S_OK};
            return S_OK;
        }
    }
    QexUloAny value;
    switch (iPrimitive) {
    case HQMDicPRIMITIVE_BOOLEAN:
        // An empty text means true, and so does any text other than "false". BuildMaskDefault and
        // BuildAttributeDefault rely on this when they pass an empty text for ksiscomposee.
        value.SetBoolean(text.IsEmpty() ? true : !IsFalse(text));
        break;
    case HQMDicPRIMITIVE_INTEGER: {
        std::int64_t read = 0;
        // The range is checked on the 64-bit reading, before any narrowing: 3000000000 exceeds
        // 2147483647 and ends in E_FAIL, while an unreadable text such as "12x" passes this test
        // and becomes 0 below.
        if (!text.IsEmpty() && ReadInt64(text, read) && (read < INT32_MIN || read > INT32_MAX)) {
            // An integer attribute holds 32 bits: a larger default is refused, not cut.
            QexAssertionFailed(
                ("default value out of range on attribute: " + std::string(_id.ConvertToChar())).c_str(),
                __FILE__, __LINE__);
            return E_FAIL;
        }
        value.SetInteger(text.IsEmpty() ? 0 : (ReadInt64(text, read) ? read : 0));
        break;
    }
    case HQMDicPRIMITIVE_DOUBLE: {
        double read = 0;
        // Unlike the integer case, an unreadable double is an error: the conversion code is
        // returned and no entry is stored. The empty text goes through the same call.
        const HRESULT hr = QexIVDDBAbstractionServices::GetDoubleFromCEncodedString(text, read);
        if (FAILED(hr)) {
            const std::string message = "default value content is: " + text.str() +
                                        " on attribute: " + std::string(_id.ConvertToChar());
            QexAssertionFailed(message.c_str(), __FILE__, __LINE__);
            return hr;
        }
        value.SetDouble(read);
        break;
    }
    case HQMDicPRIMITIVE_STRING:
        // With this setting on, the enumeration lookup further down is not reached: a string
        // default is the text itself, or the first authorized text when it is empty.
        if (HavrelToolboxEnv::s().PLM_FIX_RangeWithoutDefaultValue) {
            if (!text.IsEmpty()) {
                value.SetString(text.str());
                break;
            }
            ComputeAuthorizedValues();
            QexUnicodeString first;
            // The list is counted from 1. The size test also covers a failed
            // ComputeAuthorizedValues, whose code is not looked at, so an attribute without
            // authorized values has no default here.
            if (_AuthorizedValueTexts.GetSize() < 1 || FAILED(_AuthorizedValueTexts.GetString(first, 1)))
                return E_FAIL;
            value.SetString(first.str());
            break;
        }
        if (IsEnumeration() == S_OK)
            return EnumerationDefault(ioCache, iKey, iSwitch, text, nullptr);
        value.SetString(text.str());
        break;
    case HQMDicPRIMITIVE_BINARY:
        if (!text.IsEmpty()) {
            // Hexadecimal text is decoded only with the switch on; with it off, a non-empty text
            // yields a single zero byte whatever its digits.
            if (iSwitch)
                value.SetBinary(QexIVDBinaryHelpers::GetSeqFromHexa(text.c_str(), text.GetLengthInByte()));
            else {
                const unsigned char zero = 0;
                value.SetBinary(QexBinary(&zero, 1));
            }
            break;
        }
        if (iSwitch) {
            // A single-valued attribute with a default of its own gets an empty binary and S_OK;
            // the others get an empty binary list marked kEmpty.
            if (!multi && HasDefaultDefault()) {
                value.SetBinary(QexBinary());
                break;
            }
            ioCache[iKey] = {QexUloAny::BuildDefaultValue(QexUloKind_List, QexUloKind_Binary, true), kEmpty};
            return S_OK;
        }
        // The entry is stored with E_FAIL while the method succeeds. GetDefaultValue reads that
        // code later and turns it into S_OK for single-valued binaries and dates as long as the
        // switch is off.
        ioCache[iKey] = {QexUloAny::BuildDefaultValue(multi ? QexUloKind_List : QexUloKind_Binary), E_FAIL};
        return S_OK;
    case HQMDicPRIMITIVE_DATE:
        if (!text.IsEmpty()) {
            std::int64_t seconds = 0;
            // Two notations are accepted: a text with a slash goes through the date converter, any
            // other must be a whole number of seconds. "86400" gives 86400, "86400s" gives 0.
            if (text.Search('/') >= 0)
                seconds = QexA5::convert_date_ISOA8601_WITH_SLASH_AROBASE(text.c_str()).GetSeconds();
            else if (!ReadInt64(text, seconds))
                seconds = 0;
            value.SetTime(seconds);
            break;
        }
        if (iSwitch) {
            QexPLMUloHelpers::SpecifyEmptyType(AttrTypes_Date, multi ? 1 : 0, value);
            // The test tells the two callers apart. BuildMaskDefault passes SwitchOn() itself, so
            // its entry gets kEmpty; BuildAttributeDefault passes true even when the switch is
            // off, and its entry then gets S_OK.
            ioCache[iKey] = {value, SwitchOn() == iSwitch ? kEmpty : S_OK};
            return S_OK;
        }
        ioCache[iKey] = {
            QexUloAny::BuildDefaultValue(multi ? QexUloKind_List : QexUloKind_Time, QexUloKind_Date), E_FAIL};
        return S_OK;
    case 10: {
        std::int64_t read = 0;
        // A text that reads as a 32-bit number is looked up by value, any other by name: "3"
        // searches for number 3, while "RED" or 3000000000 is searched as a name.
        if (!text.IsEmpty() && ReadInt64(text, read) && read >= INT32_MIN && read <= INT32_MAX) {
            const int number = static_cast<int>(read);
            return EnumerationDefault(ioCache, iKey, iSwitch, text, &number);
        }
        return EnumerationDefault(ioCache, iKey, iSwitch, text, nullptr);
    }
    // The dictionary text is ignored for this primitive; the default is the empty string.
    case 11:
        value.SetString("");
        break;
    default:
        return E_FAIL;
    }
    ioCache[iKey] = {value, S_OK};
    return S_OK;
}

// Fills _DefaultValues for one key. The mask's text comes first; without a mask only a few
// identifiers known by the code have a default, and any other one fails with nothing stored. The
// key must not be present yet, which the callers ensure by testing count first.
HRESULT QexPLMAttributeInternal::BuildMaskDefault(int iKey) {
    if (!QEX_CHECK(!_DefaultValues.count(iKey)))
        return E_INVALIDARG;
    if (_UsingAttributeMask) {
        HQMDicPRIMITIVEType primitive = HQMDicPRIMITIVE_STRING;
        HRESULT hr = _UsingAttributeMask->GetPrimitiveType(primitive);
        if (FAILED(hr))
            return hr;
        QexUnicodeString text;
        const HRESULT read = _UsingAttributeMask->GetDefaultValue(text, 0);
        if (FAILED(read))
            return read;
        // The read code travels with the text because ConvertDefault must tell S_FALSE, which
        // voids the text, from S_OK.
        return ConvertDefault(_DefaultValues, iKey, primitive, SwitchOn(), read, text);
    }
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    // Key 1 gives false; key 0 passes an empty text, which the boolean conversion reads as true.
    if (_id == cst.ksiscomposee)
        return ConvertDefault(_DefaultValues, iKey, HQMDicPRIMITIVE_BOOLEAN, SwitchOn(), S_OK,
                              iKey == 1 ? QexUnicodeString("FALSE") : QexUnicodeString());
    if (_id == cst.kstype || _id == cst.ksphysicalid || _id == cst.kslogicalid || _id == cst.ksmajorid)
        return ConvertDefault(_DefaultValues, iKey, HQMDicPRIMITIVE_STRING, SwitchOn(), S_OK,
                              QexUnicodeString());
    return E_FAIL;
}

// Same work for the cache that leaves masks out: the text comes from the attribute itself, and
// conversion runs as if the switch were on. GetDefaultValueDisregardingMasks applies the real
// switch afterwards, on the stored code.
HRESULT QexPLMAttributeInternal::BuildAttributeDefault(int iKey) {
    if (!QEX_CHECK(!_DefaultValuesDisregardingMasks.count(iKey)))
        return E_INVALIDARG;
    if (const auto simple = Simple()) {
        QexUnicodeString text;
        const HRESULT read = simple->GetDefaultValue(text, 0);
        if (FAILED(read))
            return read;
        HQMDicPRIMITIVEType primitive = HQMDicPRIMITIVE_STRING;
        simple->GetPrimitiveType(primitive);
        return ConvertDefault(_DefaultValuesDisregardingMasks, iKey, primitive, true, read, text);
    }
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    if (_id == cst.ksiscomposee)
        return ConvertDefault(_DefaultValuesDisregardingMasks, iKey, HQMDicPRIMITIVE_BOOLEAN, true, S_OK,
                              iKey == 1 ? QexUnicodeString("FALSE") : QexUnicodeString());
    if (_id == cst.kstype || _id == cst.ksphysicalid || _id == cst.kslogicalid || _id == cst.ksmajorid)
        return ConvertDefault(_DefaultValuesDisregardingMasks, iKey, HQMDicPRIMITIVE_STRING, true, S_OK,
                              QexUnicodeString());
    AttrTypes type = AttrTypes_None;
    const HRESULT hr = EmptyValueType(type);
    if (FAILED(hr))
        return hr;
    QexUloAny value;
    // An attribute with neither a definition of its own nor a known identifier gets a typed empty
    // value. The 1 stands where the other calls pass the multi-valued flag, so the value is built
    // as multi-valued, and its code is S_OK.
    QexPLMUloHelpers::SpecifyEmptyType(type, 1, value);
    _DefaultValuesDisregardingMasks[iKey] = {value, S_OK};
    return S_OK;
}

// Each key is built once and then served from the map. The output is reset before the flag is
// checked, so a refused or failed build leaves it unset.
HRESULT QexPLMAttributeInternal::GetDefaultValue(QexUloAny& oValue, unsigned char iFlag) {
    if (!CheckValid())
        return E_UNEXPECTED;
    oValue = QexUloAny();
    if (RefuseFlagZero(iFlag))
        return E_NOTIMPL;
    const int key = KeyOf(iFlag);
    if (!_DefaultValues.count(key)) {
        const HRESULT hr = BuildMaskDefault(key);
        if (FAILED(hr))
            return hr;
    }
    // A successful build has stored the key, so this access finds it. The reference stays valid
    // through the type query below, even if that query adds another key, because std::map does not
    // move its entries.
    const DefaultEntry& entry = _DefaultValues[key];
    oValue = entry.first;
    // A single-valued date without text and with the switch off is stored with E_FAIL; here it
    // becomes S_OK and the built default value goes out with it. oValue is already set, so it is
    // filled even when E_FAIL is returned.
    if (entry.second == E_FAIL && !SwitchOn() && IsMultiValuated() != S_OK) {
        AttrTypes type = AttrTypes_None;
        GetAttributeType(&type);
        return type == AttrTypes_Binary || type == AttrTypes_Date ? S_OK : E_FAIL;
    }
    return entry.second;
}

// Works like GetDefaultValue on its own map, so the two answers for one key can differ. With the
// switch off, a stored kEmpty becomes S_OK for a single-valued binary only; multi-valued
// attributes and the other types keep kEmpty.
HRESULT QexPLMAttributeInternal::GetDefaultValueDisregardingMasks(QexUloAny& oValue, unsigned char iFlag) {
    if (!CheckValid())
        return E_UNEXPECTED;
    oValue = QexUloAny();
    if (RefuseFlagZero(iFlag))
        return E_NOTIMPL;
    const int key = KeyOf(iFlag);
    if (!_DefaultValuesDisregardingMasks.count(key)) {
        const HRESULT hr = BuildAttributeDefault(key);
        if (FAILED(hr))
            return hr;
    }
    const DefaultEntry& entry = _DefaultValuesDisregardingMasks[key];
    oValue = entry.first;
    if (SwitchOn() || entry.second != kEmpty)
        return entry.second;
    if (IsMultiValuated() == S_OK)
        return kEmpty;
    AttrTypes type = AttrTypes_None;
    GetAttributeType(&type);
    return type == AttrTypes_Binary ? S_OK : kEmpty;
}

// Wraps the QexUloAny overload. The caller must pass a null pointer to fill, and then owns the
// VARIANT: it must call VariantClear and then delete, as GetAttributeType does. On failure or
// kEmpty the pointer stays null.
HRESULT QexPLMAttributeInternal::GetDefaultValue(VARIANT** oValue, unsigned char iFlag) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!QEX_CHECK(oValue && !*oValue))
        return E_INVALIDARG;
    if (RefuseFlagZero(iFlag))
        return E_NOTIMPL;
    QexUloAny value;
    const HRESULT hr = GetDefaultValue(value, iFlag);
    if (FAILED(hr) || hr == kEmpty)
        return hr;
    const bool on = SwitchOn();
    const QexUloKind kind = value.GetKind();
    const QexUloKind element = value.GetElementKind();
    const bool enumeration = IsEnumeration() == S_OK;
    const bool multi = IsMultiValuated() == S_OK;
    // These combinations of kind and element are refused while the switch is off, although the
    // other overload returned success for them. The test comes before the allocation, so there is
    // nothing to free.
    if (!on && ((enumeration && kind == QexUloKind_List && element == QexUloKind_Binary) ||
                (multi && kind == QexUloKind_Binary &&
                 (element == QexUloKind_Binary || element == QexUloKind_Unset)) ||
                (!multi && kind == QexUloKind_Time && element == QexUloKind_Date)))
        return E_FAIL;
    auto* variant = new VARIANT;
    VariantInit(variant);
    HRESULT converted = S_OK;
    // An unset value of a multi-valued attribute, or a reference to an enumeration on a
    // single-valued one, becomes an empty string here instead of going through the general
    // conversion.
    if (!on && !enumeration &&
        ((multi && kind == QexUloKind_Unset && element == QexUloKind_Unset) ||
         (!multi && kind == QexUloKind_Reference && element == QexUloKind_Enum)))
        converted = QexPLMVariantHelpers::SetValue(QexUnicodeString(""), *variant);
    else
        converted = QexPLMVariantHelpersPrivate::Convert2(value, *variant);
    if (FAILED(converted)) {
        // VariantClear frees what the VARIANT holds, delete frees only the structure, so the order
        // matters.
        VariantClear(variant);
        delete variant;
        return converted;
    }
    *oValue = variant;
    return converted;
}

// Help values set on the record win over the dictionary's. The caller receives copies in arrays
// made with new[], and must clear each VARIANT before delete[]. Count and names are optional;
// without recorded names the names output is not written.
HRESULT QexPLMAttributeInternal::GetHelpValues(VARIANT** oValues, int* oCount, QexString** oNames) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!oValues || *oValues)
        return E_INVALIDARG;
    if (!_HelpValues)
        return GetHQMIDicHelpValues(oValues, oCount, oNames);
    auto values = std::make_unique<VARIANT[]>(static_cast<std::size_t>(_HelpValueCount));
    for (int i = 0; i < _HelpValueCount; ++i) {
        // VariantCopy clears its destination first, so the destination must be a valid VARIANT
        // beforehand.
        VariantInit(&values[i]);
        VariantCopy(&values[i], &_HelpValues[i]);
    }
    if (oCount)
        *oCount = _HelpValueCount;
    if (oNames && _HelpValueNames) {
        auto* names = new QexString[static_cast<std::size_t>(_HelpValueCount)];
        for (int i = 0; i < _HelpValueCount; ++i)
            names[i] = _HelpValueNames[i];
        *oNames = names;
    }
    *oValues = values.release();
    return S_OK;
}

// Reads help texts from the mask and converts them to VARIANTs by primitive type. Dictionary lists
// count from 1 and the arrays from 0, hence the i - 1. An empty list is a failure, not an empty
// result.
HRESULT QexPLMAttributeInternal::GetHQMIDicHelpValues(VARIANT** oValues, int* oCount, QexString** oNames) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!oValues || *oValues)
        return E_INVALIDARG;
    if (!_UsingAttributeMask)
        return E_FAIL;
    QexListValQexUnicodeString texts;
    HRESULT hr = _UsingAttributeMask->ListHelpValues(texts);
    if (FAILED(hr))
        return hr;
    HQMDicPRIMITIVEType primitive = HQMDicPRIMITIVE_STRING;
    hr = _UsingAttributeMask->GetPrimitiveType(primitive);
    if (FAILED(hr))
        return hr;
    const int n = texts.Size();
    if (n == 0)
        return E_FAIL;
    // Built aside and handed over only when every step succeeded: a failure leaves the outputs null.
    auto values = std::make_unique<VARIANT[]>(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        VariantInit(&values[i]);
    // Declared after values, so it is destroyed first and clears the elements while the array
    // still exists. After the final release() the pointer is null and the destructor leaves the
    // caller's data alone.
    struct Clear {
        std::unique_ptr<VARIANT[]>& values;
        int n;
        ~Clear() {
            if (values)
                for (int i = 0; i < n; ++i)
                    VariantClear(&values[i]);
        }
    } clear{values, n};
    std::unique_ptr<QexString[]> names;
    if (oNames) {
        names = std::make_unique<QexString[]>(static_cast<std::size_t>(n));
        HQMIDicVar<HQMIDicAttributeMask> attributeMask;
        HQMIDicVar<HQMIDicEnumeration> helpEnum;
        // Names come from the help enumeration, so asking for them makes the whole call fail when
        // there is none, even if the texts alone could be converted.
        if (FAILED(_UsingAttributeMask->GetAttributeMask(attributeMask.Out())) || !attributeMask ||
            FAILED(attributeMask->GetHelpEnum(helpEnum.Out())) || !helpEnum)
            return E_FAIL;
        if (primitive == HQMDicPRIMITIVE_STRING) {
            HQMIDicList enumerators;
            if (FAILED(helpEnum->ListEnumerators(enumerators)))
                return E_FAIL;
            struct Release {
                HQMIDicList& list;
                ~Release() { HQMIDicReleaseList(list); }
            } release{enumerators};
            // Enumerators and texts are paired by position, not by name. With 2 enumerators and 3
            // texts, the third text stays as read and its name stays empty.
            for (int i = 1; i <= enumerators.Size() && i <= n; ++i) {
                void* found = nullptr;
                if (!enumerators[i] ||
                    FAILED(enumerators[i]->QueryInterface(IID_HQMIDicEnumerator, &found)) || !found)
                    return E_FAIL;
                HQMIDicVar<HQMIDicEnumerator> enumerator;
                enumerator.Attach(static_cast<HQMIDicEnumerator*>(found));
                int value = 0;
                enumerator->GetValue(value);
                names[static_cast<std::size_t>(i - 1)] = QexString(std::to_string(value));
                QexUnicodeString tag;
                if (FAILED(enumerator->GetNLSTag(tag, 0)) || tag.Search('.') < 0)
                    return E_FAIL;
                const QexUnicodeString message = QexPLMAttributeMessageTag::BuildMessage(tag);
                if (!message.IsEmpty())
                    texts[i] = message;
            }
        } else {
            for (int i = 1; i <= n; ++i) {
                int value = 0;
                // For the other primitives each text is itself a key of the help enumeration; one
                // unknown key fails the call.
                if (FAILED(helpEnum->GetValueOfKey(texts[i], value)))
                    return E_FAIL;
                names[static_cast<std::size_t>(i - 1)] = QexString(std::to_string(value));
            }
        }
    }
    for (int i = 1; i <= n; ++i) {
        VARIANT& v = values[static_cast<std::size_t>(i - 1)];
        const QexUnicodeString& text = texts[i];
        switch (primitive) {
        // The element keeps the VT_EMPTY set by VariantInit.
        case HQMDicPRIMITIVE_UNKNOWN:
        case HQMDicPRIMITIVE_BINARY:
            break;
        case HQMDicPRIMITIVE_BOOLEAN:
            v.vt = VT_BOOL;
            v.boolVal = IsFalse(text) ? VARIANT_FALSE : VARIANT_TRUE;
            break;
        case HQMDicPRIMITIVE_INTEGER:
        case 10: {
            std::int64_t read = 0;
            ReadInt64(text, read);
            v.vt = VT_I4;
            // An unreadable or out-of-range number gives 0 here: 3000000000 becomes 0, whereas the
            // same text as an integer default is refused.
            v.lVal = read >= INT32_MIN && read <= INT32_MAX ? static_cast<std::int32_t>(read) : 0;
            break;
        }
        case HQMDicPRIMITIVE_DOUBLE:
        case HQMDicPRIMITIVE_DATE: {
            double read = 0;
            ReadDouble(text, read);
            // VT_DATE is stored as a double in the same union, so dblVal serves both types.
            v.vt = primitive == HQMDicPRIMITIVE_DATE ? VT_DATE : VT_R8;
            v.dblVal = read;
            break;
        }
        case HQMDicPRIMITIVE_STRING:
            QexPLMVariantHelpers::SetValue(text, v);
            break;
        default:
            return E_FAIL;
        }
    }
    if (oCount)
        *oCount = n;
    // Nothing after this point can fail, so names and values leave together. The code returned is
    // that of GetPrimitiveType, so a success code other than S_OK reaches the caller.
    if (oNames)
        *oNames = names.release();
    *oValues = values.release();
    return hr;
}
