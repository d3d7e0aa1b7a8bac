// Value definitions of an attribute record: its value type, the enumeration behind it, and its
// authorized values with their display texts.
#include <havrel/QexPLMAttributeInternal.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include <qex/HQMIDicAttributeMask.h>
#include <qex/HQMIDicEnumeration.h>
#include <qex/HQMIDicEnumerator.h>
#include <qex/HQMIDicRange.h>
#include <qex/HQMIDicRangeClause.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexIVDBinaryHelpers.h>
#include <qex/QexMsgCatalog.h>
#include <qex/QexOxDevActivation.h>
#include <qex/QexZazidirLevel.h>

#include <havrel/HavrelToolboxEnv.h>
#include <havrel/QexPLMAttributeMessageTag.h>
#include <havrel/QexPLMAttributeTypeHelpersPrivate.h>
#include <havrel/QexPLMDicCstDef.h>

namespace {

// A null pointer, a refused interface and a null answer all give an empty holder, so callers need
// one test. QueryInterface hands out a counted reference, which is why the result is attached.
template <class I> HQMIDicVar<I> Ask(IUnknown* from) {
    HQMIDicVar<I> found;
    void* out = nullptr;
    if (from && SUCCEEDED(from->QueryInterface(I::InterfaceId(), &out)) && out)
        found.Attach(static_cast<I*>(out));
    return found;
}

// Whole-text readers: dictionary texts are outside input, so a text that does not read entirely
// gives the neutral value rather than a partial one.
bool ReadInt64(const QexUnicodeString& text, std::int64_t& out) {
    // The final " %c" must find nothing: "42 " is accepted, while "42 7" and "42a" make two
    // conversions and are refused with out unchanged.
    char tail = 0;
    std::int64_t value = 0;
    if (std::sscanf(text.c_str(), "%" SCNd64 " %c", &value, &tail) != 1)
        return false;
    out = value;
    return true;
}

// The value is read in 64 bits and then checked, so 2147483648 is refused instead of wrapping to a
// negative number. Callers preset out to 0 and keep that on refusal.
bool ReadInt(const QexUnicodeString& text, int& out) {
    std::int64_t value = 0;
    if (!ReadInt64(text, value) || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Exponents are accepted, so "1.5e3" gives 1500, while "1.5 mm" is refused because of the
// characters left over.
bool ReadDouble(const QexUnicodeString& text, double& out) {
    char tail = 0;
    double value = 0;
    if (std::sscanf(text.c_str(), "%le %c", &value, &tail) != 1)
        return false;
    out = value;
    return true;
}

QexUnicodeString DecimalText(int value) {
    return QexUnicodeString(std::to_string(value));
}

} // namespace

// Differs from the pointer overload on enumerations: one stored as strings answers Enum here,
// whereas the other overload gives the type of its primitive.
HRESULT QexPLMAttributeInternal::GetAttributeType(AttrTypes& oType) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (IsEnumeration() == S_OK) {
        oType = AttrTypes_Enum;
        return S_OK;
    }
    return GetAttributeType(&oType);
}

// Tries the dictionary first, then the default value, then the declared type. An S_OK from the
// first step may leave oType untouched when the primitive is unknown, so callers should preset it.
HRESULT QexPLMAttributeInternal::GetAttributeType(AttrTypes* oType) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!oType)
        return E_INVALIDARG;
    const HRESULT hr = GetHQMIDicAttributeType(oType);
    if (SUCCEEDED(hr))
        return hr;
    // Last resort, nothing cached: the type of the default value, else the declared type. The default
    // reading may itself ask the type; while it does, the declared type answers.
    if (!_resolvingType) {
        // The loop being cut runs from GetDefaultValue through ConvertDefault and EmptyValueType
        // back to this method. The flag must be lowered right after the call, or later questions
        // would skip the default value.
        _resolvingType = true;
        VARIANT* value = nullptr;
        const HRESULT defaultCode = GetDefaultValue(&value, 1);
        _resolvingType = false;
        if (SUCCEEDED(defaultCode) && value) {
            // Only the numeric, date and boolean variants listed here are told apart; strings and
            // everything else fall to String.
            switch (value->vt) {
            case VT_I2:
            case VT_I4:
                *oType = AttrTypes_Integer;
                break;
            case VT_R4:
            case VT_R8:
                *oType = AttrTypes_Double;
                break;
            case VT_DATE:
                *oType = AttrTypes_Date;
                break;
            case VT_BOOL:
                *oType = AttrTypes_Boolean;
                break;
            default:
                *oType = AttrTypes_String;
            }
            // This method owns the VARIANT it asked for and must free its content before the
            // structure.
            VariantClear(value);
            delete value;
            return defaultCode;
        }
        *oType = _DeclaredType;
        // oType is filled with the declared type even when a failure is returned. If the default
        // reading succeeded without a value, as with kEmptyValue, there is no failing code to pass
        // on and E_FAIL is used.
        return QexZazidirLevel::BasicsMappingSuppressedForProviders() == 1
                   ? S_OK
                   : (FAILED(defaultCode) ? defaultCode : E_FAIL);
    }
    *oType = _DeclaredType;
    return QexZazidirLevel::BasicsMappingSuppressedForProviders() == 1 ? S_OK : E_FAIL;
}

// Gives the type known from the dictionary or from a fixed identifier and keeps it in _Type, where
// a negative value means not resolved yet. Failures are not kept, so they are worked out again at
// the next call.
HRESULT QexPLMAttributeInternal::GetHQMIDicAttributeType(AttrTypes* oType) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!oType)
        return E_INVALIDARG;
    if (_Type >= 0) {
        *oType = static_cast<AttrTypes>(_Type);
        return S_OK;
    }
    if (_UsingAttributeMask) {
        HQMDicPRIMITIVEType primitive = HQMDicPRIMITIVE_STRING;
        const HRESULT hr = _UsingAttributeMask->GetPrimitiveType(primitive);
        if (FAILED(hr))
            return hr;
        // A using-attribute mask that names no type of its own (one the loader created, as for
        // "iscomposee") has its attribute's: the string preset would misread a boolean.
        if (hr == S_FALSE)
            if (const HQMIDicVar<HQMIDicSimple> simple = Simple()) {
                HQMDicPRIMITIVEType own = primitive;
                // Only S_OK counts as an answer of the attribute; with any other code the mask's
                // primitive stays.
                if (simple->GetPrimitiveType(own) == S_OK)
                    primitive = own;
            }
        if (primitive == HQMDicPRIMITIVE_UNKNOWN)
            return S_OK; // the caller's value stays, and nothing is cached: it is no answer of ours
        AttrTypes type = AttrTypes_None;
        // A primitive without a matching type resets the caller's value to None, unlike the
        // unknown primitive above, which leaves it alone.
        if (FAILED(QexPLMAttributeTypeHelpersPrivate::Convert(static_cast<int>(primitive), type))) {
            *oType = AttrTypes_None;
            return E_FAIL;
        }
        _Type = type;
        *oType = type;
        return S_OK;
    }
    // Without a mask only these identifiers have a known type. Any other fails, which sends
    // GetAttributeType on to the default value.
    const QexPLMDicCstDef& cst = QexPLMDicCstDef::s();
    if (_id == cst.ksiscomposee)
        _Type = AttrTypes_Boolean;
    else if (_id == cst.kstype || _id == cst.ksphysicalid || _id == cst.kslogicalid || _id == cst.ksmajorid)
        _Type = AttrTypes_String;
    else
        return E_FAIL;
    *oType = static_cast<AttrTypes>(_Type);
    return S_OK;
}

// Loads the enumeration once into a list in dictionary order and two maps, one for each direction.
// An attribute without enumeration counts as loaded with nothing in it, so the lookups below
// simply find no entry.
HRESULT QexPLMAttributeInternal::FillEnumeration() {
    if (_EnumListComputed)
        return S_OK;
    if (IsEnumeration() != S_OK || !_UsingAttributeMask) {
        _EnumListComputed = true;
        return S_OK;
    }
    HQMIDicVar<HQMIDicAttributeMask> attributeMask;
    HQMIDicVar<HQMIDicEnumeration> enumeration;
    if (FAILED(_UsingAttributeMask->GetAttributeMask(attributeMask.Out())) || !attributeMask ||
        FAILED(attributeMask->GetEnum(enumeration.Out())) || !enumeration) {
        _EnumListComputed = true; // no enumeration: nothing to read again
        return S_OK;
    }
    HQMIDicList enumerators;
    if (FAILED(enumeration->ListEnumerators(enumerators)))
        return E_FAIL; // read again next time
    // An earlier attempt may have failed halfway and left some entries; without this clearing they
    // would be listed twice after the retry.
    _EnumValues.RemoveAll();
    _EnumKeyByValue.clear();
    _EnumValueByKey.clear();
    bool failed = false;
    for (int i = 1; i <= enumerators.Size() && !failed; ++i) {
        const auto enumerator = Ask<HQMIDicEnumerator>(enumerators[i]);
        int value = 0;
        QexUnicodeString name;
        if (!enumerator || FAILED(enumerator->GetValue(value)) || FAILED(enumerator->GetName(name))) {
            // Leaving the loop instead of returning lets the list release below run on failure as
            // well.
            failed = true;
            break;
        }
        const QexUloKeyString key(name);
        _EnumValues.Append(value);
        // emplace keeps the first entry for a key. If A and B both have value 3, number 3 leads to
        // A, while both names lead to 3.
        _EnumKeyByValue.emplace(value, key);
        _EnumValueByKey.emplace(key, value);
    }
    HQMIDicReleaseList(enumerators);
    // A failed reading is tried again at the next question.
    _EnumListComputed = !failed;
    return failed ? E_FAIL : S_OK;
}

// Goes from name to number: the result is the enumerator's value, not its position. An unknown
// name gives E_FAIL and leaves oValue as it was.
HRESULT QexPLMAttributeInternal::GetEnumIndexFromValue(const QexUloKeyString& iName, int& oValue) {
    if (!CheckValid())
        return E_UNEXPECTED;
    FillEnumeration();
    const auto found = _EnumValueByKey.find(iName);
    if (found == _EnumValueByKey.end())
        return E_FAIL;
    oValue = found->second;
    return S_OK;
}

// The reverse lookup, from number to name, with the same behaviour for an unknown number. When
// several names share a number, the first one loaded is returned.
HRESULT QexPLMAttributeInternal::GetEnumerationFromIndex(int iValue, QexUloKeyString& oName) {
    if (!CheckValid())
        return E_UNEXPECTED;
    FillEnumeration();
    const auto found = _EnumKeyByValue.find(iValue);
    if (found == _EnumKeyByValue.end())
        return E_FAIL;
    oName = found->second;
    return S_OK;
}

// Entries are appended in dictionary order and the outputs are not emptied first, so both lists
// must come in with equal sizes or the final check fails. An attribute without enumeration adds
// nothing and returns S_OK.
HRESULT QexPLMAttributeInternal::GetEnumerationInfo(QexRawCollint& oValues, QexListValQexString& oNames) {
    if (!CheckValid())
        return E_UNEXPECTED;
    FillEnumeration();
    for (int i = 1; i <= _EnumValues.Size(); ++i) {
        const auto found = _EnumKeyByValue.find(_EnumValues[i]);
        if (!QEX_CHECK(found != _EnumKeyByValue.end()))
            return E_UNEXPECTED;
        oValues.Append(_EnumValues[i]);
        oNames.Append(found->second.GetText().ToQexString());
    }
    if (!QEX_CHECK(oValues.Size() == oNames.Size()))
        return E_UNEXPECTED;
    return S_OK;
}

// Asks the dictionary at each call instead of using the loaded maps, which hold no display text. A
// missing enumeration or an unknown name returns S_OK with oText untouched, so S_OK alone does not
// prove that a text was found.
HRESULT QexPLMAttributeInternal::GetEnumNLSValue(const QexString& iName, QexUnicodeString& oText) {
    if (!CheckValid())
        return E_UNEXPECTED;
    if (!_UsingAttributeMask || IsEnumeration() != S_OK)
        return E_FAIL;
    HQMDicPRIMITIVEType primitive = HQMDicPRIMITIVE_STRING;
    HRESULT hr = _UsingAttributeMask->GetPrimitiveType(primitive);
    if (FAILED(hr))
        return hr;
    HQMIDicVar<HQMIDicAttributeMask> attributeMask;
    HQMIDicVar<HQMIDicEnumeration> enumeration;
    if (FAILED(_UsingAttributeMask->GetAttributeMask(attributeMask.Out())) || !attributeMask ||
        FAILED(attributeMask->GetEnum(enumeration.Out())) || !enumeration)
        return S_OK;
    HQMIDicList enumerators;
    if (FAILED(enumeration->ListEnumerators(enumerators)))
        return S_OK;
    hr = S_OK;
    for (int i = 1; i <= enumerators.Size(); ++i) {
        QexUnicodeString name;
        if (enumerators[i] && SUCCEEDED(enumerators[i]->GetName(name)) && name.str() == iName.str()) {
            // The code of this call is kept while the list is released, and only then returned.
            hr = enumerators[i]->GetNLSValue(oText);
            break;
        }
    }
    HQMIDicReleaseList(enumerators);
    return hr;
}

// Keeps three parallel lists: display values, stored values and texts, where position i describes
// the same authorized value in each. Only a successful reading is marked as done; the size checks
// run at every call, also on kept lists.
HRESULT QexPLMAttributeInternal::ComputeAuthorizedValues() {
    HRESULT hr = S_OK;
    if (!_AuthorizedValuesComputed) {
        // All three are reset together, so a reading that stops before its final assignment leaves
        // them empty rather than mixed with older content.
        _NlsAuthorizedValues = QexUloAny();
        _AuthorizedValues = QexUloAny();
        _AuthorizedValueTexts = QexUloAny();
        hr = ReadAuthorizedValues();
        if (SUCCEEDED(hr))
            _AuthorizedValuesComputed = true;
        else
            return hr;
    }
    if (_NlsAuthorizedValues.GetSize() != _AuthorizedValues.GetSize() ||
        _NlsAuthorizedValues.GetSize() != _AuthorizedValueTexts.GetSize())
        return E_FAIL;
    // Having no authorized value is a successful reading that is kept, but it is reported as
    // kEmptyValue or E_FAIL depending on the activation state at the time of the call.
    if (_NlsAuthorizedValues.GetSize() == 0)
        return QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported() ? kEmptyValue : E_FAIL;
    return hr;
}

// The lists are copied out whatever the code, so a caller must test the result before relying on
// them.
HRESULT QexPLMAttributeInternal::GetAuthorizedValues(QexUloAny& oNlsValues, QexUloAny& oValues,
                                                     QexUloAny& oTexts) {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HRESULT hr = ComputeAuthorizedValues();
    oNlsValues = _NlsAuthorizedValues;
    oValues = _AuthorizedValues;
    oTexts = _AuthorizedValueTexts;
    return hr;
}

HRESULT QexPLMAttributeInternal::GetAuthorizedValues(QexUloAny& oValues) {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HRESULT hr = ComputeAuthorizedValues();
    oValues = _AuthorizedValues;
    return hr;
}

HRESULT QexPLMAttributeInternal::GetNlsAuthorizedValues(QexUloAny& oNlsValues) {
    if (!CheckValid())
        return E_UNEXPECTED;
    const HRESULT hr = ComputeAuthorizedValues();
    oNlsValues = _NlsAuthorizedValues;
    return hr;
}

// Works in two stages: it first gathers declared, display, value and text lists of strings, then
// converts them by primitive type. The members are assigned at the very end, so an early return
// leaves them as ComputeAuthorizedValues reset them.
HRESULT QexPLMAttributeInternal::ReadAuthorizedValues() {
    if (!QEX_CHECK(_Element))
        return E_UNEXPECTED;
    // An element that is not simple has no authorized values, which is a success with empty lists,
    // whereas a missing mask is a failure.
    if (_Element->GetType() != HQMDicSIMPLE)
        return S_OK;
    if (!_UsingAttributeMask)
        return E_FAIL;
    const HQMIDicVar<HQMIDicSimple> simple = Simple();
    QexListValQexUnicodeString declared;
    {
        HRESULT hr = E_FAIL;
        // In this mask state the list comes from the attribute itself and a missing attribute
        // fails; in the other states it comes from the mask.
        if (InMask() == 64)
            hr = simple ? simple->ListAuthorizedValues(declared, 0) : E_FAIL;
        else
            hr = _UsingAttributeMask->ListAuthorizedValues(declared, 0);
        if (FAILED(hr))
            return E_FAIL;
    }
    if (declared.Size() == 0)
        return S_OK;
    HQMDicPRIMITIVEType primitive = HQMDicPRIMITIVE_STRING;
    if (FAILED(_UsingAttributeMask->GetPrimitiveType(primitive)) || primitive == HQMDicPRIMITIVE_UNKNOWN)
        return E_FAIL;
    if (!QEX_CHECK(simple))
        return E_UNEXPECTED;
    const HRESULT enumCode = simple->IsEnumeration();
    if (!QEX_CHECK(SUCCEEDED(enumCode)))
        return enumCode;
    HQMIDicVar<HQMIDicRange> range;
    // A failed range reading counts as no range, which can send the attribute to the plain branch
    // below.
    if (FAILED(simple->GetRange(range.Out())))
        range.Reset();

    QexListValQexUnicodeString display;
    QexListValQexUnicodeString values;
    // The texts start as the declared ones and stay so unless an enumeration replaces them by
    // numbers.
    QexListValQexUnicodeString texts = declared;
    if (enumCode != S_OK && !range) {
        if (HavrelToolboxEnv::s().NO_PLM_GET_AUTHORIZED_VALUES_WITH_NLS &&
            FAILED(_UsingAttributeMask->ListAuthorizedValues(display, 1)))
            return E_FAIL;
        // An empty display list, whether not read or read as empty, falls back to the declared
        // texts.
        if (display.Size() == 0)
            display = declared;
        // Display and declared texts are paired by position, so 3 against 4 cannot be matched and
        // the reading fails; the trace names the attribute when tracing is active.
        if (display.Size() != declared.Size()) {
            if (QexEktXmlTraces::IsActive()) {
                const std::string text = std::string("listOfAuthorizedValueInMaskNls.Size() != "
                                                     "listOfAuthorizedValueInMask.Size() on attribute: ") +
                                         _id.ConvertToChar();
                QexEktXmlTraces::Write("Dico", "Error", "ADP", text.c_str());
            }
            return E_FAIL;
        }
        values = declared;
    } else {
        HQMIDicVar<HQMIDicAttributeMask> attributeMask;
        if (FAILED(_UsingAttributeMask->GetAttributeMask(attributeMask.Out())))
            attributeMask.Reset();
        if (!QEX_CHECK(attributeMask))
            return E_UNEXPECTED;
        HQMIDicVar<HQMIDicEnumeration> enumeration;
        const HRESULT enumRead = attributeMask->GetEnum(enumeration.Out());
        if (!QEX_CHECK(SUCCEEDED(enumRead)))
            return enumRead;
        // This branch also serves attributes limited by a range alone. Stored values remain the
        // declared texts; only the display may differ.
        if (enumRead != S_OK || !enumeration) {
            if (HavrelToolboxEnv::s().NO_PLM_NLS_ON_RANGE && primitive == HQMDicPRIMITIVE_STRING) {
                const HRESULT hr = ReadRangeAuthorizedValues(range.Get(), declared, display);
                if (FAILED(hr))
                    return hr;
            } else {
                display = declared;
            }
            // For string enumerations the helper refills all three lists, aligned on the declared
            // names.
            values = declared;
        } else if (primitive == HQMDicPRIMITIVE_STRING) {
            const HRESULT hr =
                ReadEnumerationAuthorizedValues(enumeration.Get(), declared, display, values, texts);
            if (FAILED(hr))
                return hr;
        } else {
            display = declared;
            values = declared;
            // texts still holds the declared entries, so appending without emptying it would
            // double its size and fail the final size check. A declared "RED" with value 3 becomes
            // "3" here, while display and values keep "RED".
            texts.RemoveAll();
            for (int i = 1; i <= declared.Size(); ++i) {
                int value = 0;
                const HRESULT hr = enumeration->GetValueOfKey(declared[i], value);
                if (!QEX_CHECK(SUCCEEDED(hr)))
                    return hr;
                texts.Append(DecimalText(value));
            }
        }
    }

    const int n = declared.Size();
    QexUloAny typedDisplay;
    QexUloAny typedValues;
    // For every primitive but STRING, both typed lists are built from the display text, so the
    // separate stored texts matter for strings alone.
    for (int i = 1; i <= n; ++i) {
        const QexUnicodeString& shown = display[i];
        switch (primitive) {
        case HQMDicPRIMITIVE_BOOLEAN: {
            QexUnicodeString lower = shown;
            lower.ToLower();
            bool value = false;
            // The suffixed forms are accepted as well, in any case. Any other text stops the
            // reading, which is stricter than the boolean default, where it would count as true.
            if (lower.str() == "false" || lower.str() == "false (nls is undefined)")
                value = false;
            else if (lower.str() == "true" || lower.str() == "true (nls is undefined)")
                value = true;
            else {
                const std::string message =
                    std::string(
                        "***ERROR*** Authorized values declared in mask are wrong on boolean attribute: ") +
                    _id.ConvertToChar() + ". TRUE or/and FALSE are expected.";
                QexAssertionFailed(message.c_str(), __FILE__, __LINE__);
                return E_FAIL;
            }
            typedDisplay.AppendBoolean(value);
            typedValues.AppendBoolean(value);
            break;
        }
        case HQMDicPRIMITIVE_INTEGER: {
            int value = 0;
            // The result is not tested: a text that is not a whole 32-bit number leaves the preset
            // 0 in both lists. Doubles and dates follow the same rule.
            ReadInt(shown, value);
            typedDisplay.AppendInteger(value);
            typedValues.AppendInteger(value);
            break;
        }
        case HQMDicPRIMITIVE_DOUBLE: {
            double value = 0;
            ReadDouble(shown, value);
            typedDisplay.AppendDouble(value);
            typedValues.AppendDouble(value);
            break;
        }
        case HQMDicPRIMITIVE_STRING:
            typedDisplay.AppendString(shown.str());
            typedValues.AppendString(values[i].str());
            break;
        case HQMDicPRIMITIVE_BINARY: {
            const QexBinary bytes =
                QexIVDBinaryHelpers::GetSeqFromHexa(shown.c_str(), shown.GetLengthInByte());
            typedDisplay.AppendBinary(bytes);
            typedValues.AppendBinary(bytes);
            break;
        }
        case HQMDicPRIMITIVE_DATE: {
            std::int64_t seconds = 0;
            ReadInt64(shown, seconds);
            typedDisplay.AppendTime(seconds);
            typedValues.AppendTime(seconds);
            break;
        }
        case 10: {
            // Needed before the map is searched; after a successful load the repeated calls in
            // this loop return at once.
            FillEnumeration();
            int value = 0;
            ReadInt(shown, value);
            const auto found = _EnumKeyByValue.find(value);
            // A number without enumerator keeps its value but gets an empty key, so the lists stay
            // aligned.
            const QexUloKeyString key = found != _EnumKeyByValue.end() ? found->second : QexUloKeyString();
            typedDisplay.AppendEnum(key, value);
            typedValues.AppendEnum(key, value);
            break;
        }
        default:
            return E_FAIL;
        }
    }
    QexUloAny typedTexts;
    // Texts are stored as strings whatever the primitive; ConvertDefault takes the first of them
    // when a string default is empty.
    for (int i = 1; i <= texts.Size(); ++i)
        typedTexts.AppendString(texts[i].str());
    _NlsAuthorizedValues = std::move(typedDisplay);
    _AuthorizedValues = std::move(typedValues);
    _AuthorizedValueTexts = std::move(typedTexts);
    // The members are already assigned at this point. On E_FAIL, ComputeAuthorizedValues does not
    // mark them as done and resets them at its next call.
    return _NlsAuthorizedValues.GetSize() == _AuthorizedValues.GetSize() &&
                   _AuthorizedValues.GetSize() == _AuthorizedValueTexts.GetSize()
               ? S_OK
               : E_FAIL;
}

// Walks the enumerators once and writes each into the slot of its declared name, so the outputs
// follow the order of iNames. The outputs must be lists other than iNames, since they are emptied
// before the names are read.
HRESULT QexPLMAttributeInternal::ReadEnumerationAuthorizedValues(HQMIDicEnumeration* iEnum,
                                                                 const QexListValQexUnicodeString& iNames,
                                                                 QexListValQexUnicodeString& oDisplay,
                                                                 QexListValQexUnicodeString& oValues,
                                                                 QexListValQexUnicodeString& oTexts) {
    if (!QEX_CHECK(iEnum))
        return E_UNEXPECTED;
    HQMIDicList enumerators;
    const HRESULT listed = iEnum->ListEnumerators(enumerators);
    if (!QEX_CHECK(SUCCEEDED(listed)))
        return listed;
    // Returns the enumerators on each way out of the method, including the failed checks inside
    // the loop.
    struct Release {
        HQMIDicList& list;
        ~Release() { HQMIDicReleaseList(list); }
    } release{enumerators};
    if (!QEX_CHECK(iNames.Size() > 0))
        return E_UNEXPECTED;
    const int n = iNames.Size();
    oDisplay.RemoveAll();
    oValues.RemoveAll();
    oTexts.RemoveAll();
    // Creating every slot first allows assignment by position and fixes the sizes at n. A declared
    // name that matches no enumerator keeps its empty texts.
    for (int i = 1; i <= n; ++i) {
        oDisplay.Append(QexUnicodeString());
        oValues.Append(QexUnicodeString());
        oTexts.Append(QexUnicodeString());
    }
    for (int e = 1; e <= enumerators.Size(); ++e) {
        const auto enumerator = Ask<HQMIDicEnumerator>(enumerators[e]);
        if (!QEX_CHECK(enumerator))
            return E_UNEXPECTED;
        QexUnicodeString name;
        enumerator->GetName(name);
        int position = 0;
        // The search stops at the first match. With names B, A and enumerators A = 1, B = 2, A
        // lands at position 2 and B at 1, so oTexts reads "2", "1".
        for (int i = 1; i <= n && position == 0; ++i)
            if (iNames[i] == name)
                position = i;
        // An enumerator that is not among the authorized names is passed over before its value or
        // tag is read.
        if (position == 0)
            continue;
        int value = 0;
        if (!QEX_CHECK(SUCCEEDED(enumerator->GetValue(value))))
            return E_UNEXPECTED;
        oTexts[position] = DecimalText(value);
        QexUnicodeString tag;
        if (!QEX_CHECK(SUCCEEDED(enumerator->GetNLSTag(tag, 0))))
            return E_UNEXPECTED;
        const int point = tag.Search('.');
        // A tag without a point is refused, as it is for help values.
        if (!QEX_CHECK(point >= 0))
            return E_UNEXPECTED;
        const QexUnicodeString message = QexPLMAttributeMessageTag::BuildMessage(tag);
        // The enumerator's name stands in for an empty message, so a matched slot does not lose
        // its label.
        oDisplay[position] = message.IsEmpty() ? name : message;
        oValues[position] = name;
    }
    return S_OK;
}

// Maps each clause value to its display text, then goes through the declared names in order. Once
// the range is given the method returns S_OK: a failed clause listing only means that the declared
// texts are shown.
HRESULT QexPLMAttributeInternal::ReadRangeAuthorizedValues(HQMIDicRange* iRange,
                                                           const QexListValQexUnicodeString& iNames,
                                                           QexListValQexUnicodeString& oDisplay) {
    if (!QEX_CHECK(iRange))
        return E_INVALIDARG;
    HQMIDicList clauses;
    const HRESULT hr = iRange->ListRangeClauses(clauses);
    std::map<std::string, QexUnicodeString> shown;
    if (SUCCEEDED(hr))
        for (int i = 1; i <= clauses.Size(); ++i) {
            const auto clause = Ask<HQMIDicRangeClause>(clauses[i]);
            QexUnicodeString value;
            // A clause that cannot give a value, or gives an empty one, has no key to be found
            // under and is skipped.
            if (!clause || FAILED(clause->GetValue(value)) || value.IsEmpty())
                continue;
            QexUnicodeString text;
            clause->GetNLSValue(text);
            // The value itself replaces a missing display text, and the first clause wins if a
            // value occurs twice.
            shown.emplace(value.str(), text.IsEmpty() ? value : text);
        }
    HQMIDicReleaseList(clauses);
    oDisplay.RemoveAll();
    for (int i = 1; i <= iNames.Size(); ++i) {
        const auto found = shown.find(iNames[i].str());
        // The match is exact and one entry is added per name, so sizes stay equal. Names "10" and
        // "20" with a single clause showing "10" as "Ten" give "Ten" and "20".
        oDisplay.Append(found != shown.end() ? found->second : iNames[i]);
    }
    return S_OK;
}
