/*
 * Writes attribute values as text, for one name, for a list of names, or for the names the reader
 * itself lists. The work is done in AttributeText, which finds the attribute on the type, then
 * reads its value from the reader with the getter that fits the value type. Multi-valued
 * attributes are read as one list and joined with ", " through ListedText. The overload filling
 * two lists runs the set and map overload and copies its result.
 */
#include <havrel/QexIPLMAttrReadHelpers.h>

#include <cinttypes>
#include <memory>
#include <string>

#include <qex/QexBinary.h>
#include <qex/QexCheck.h>
#include <qex/QexIVDBinaryHelpers.h>
#include <qex/QexIVDDBAbstractionServices.h>
#include <qex/QexTime.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloSR.h>

#include <havrel/QexIPLMAttrRead.h>
#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMUloHelpers.h>

namespace {

// Puts the hexadecimal form between x' and ', so bytes named 1234 read x'1234'.
std::string BinaryText(const QexBinary& bytes) {
    return "x'" + QexIVDBinaryHelpers::GetHexaName(bytes).str() + "'";
}

// Shared by single and listed values, so that a double reads the same in both.
std::string DoubleText(double value) {
    QexUnicodeString text;
    QexIVDDBAbstractionServices::GetCEncodedDouble(value, text);
    return text.str();
}

std::string SecondsText(std::int64_t seconds) {
    // Large enough for any 64-bit value: the longest, -9223372036854775808, takes 20 characters
    // and the closing null.
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, seconds);
    return text;
}

// Value i of a multi-valued attribute's list as text by the type; false for a type without text.
bool ListedText(const QexUloAny& values, int i, AttrTypes type, std::string& text) {
    // Each local is preset before its getter runs, so an integer the getter leaves alone reads "0"
    // and a boolean "FALSE". Enumerations are read as strings.
    switch (type) {
    case AttrTypes_String:
    case AttrTypes_Enum: {
        QexUnicodeString value;
        QexPLMUloHelpers::GetString(values, value, i);
        text = value.str();
        return true;
    }
    case AttrTypes_Integer: {
        int value = 0;
        QexPLMUloHelpers::GetInteger(values, value, i);
        text = std::to_string(value);
        return true;
    }
    case AttrTypes_Binary: {
        QexBinary value;
        QexPLMUloHelpers::GetBinary(values, value, i);
        text = BinaryText(value);
        return true;
    }
    case AttrTypes_Double: {
        double value = 0;
        QexPLMUloHelpers::GetDouble(values, value, i);
        text = DoubleText(value);
        return true;
    }
    case AttrTypes_Date: {
        QexTime value;
        QexPLMUloHelpers::GetTime(values, value, i);
        text = SecondsText(value.GetSeconds());
        return true;
    }
    case AttrTypes_Boolean: {
        bool value = false;
        QexPLMUloHelpers::GetBoolean(values, value, i);
        text = value ? "TRUE" : "FALSE";
        return true;
    }
    default:
        // The text is left as it was, and AttributeText then adds nothing for this value.
        return false;
    }
}

// The getters' results are not looked at: outputs are preset so that a failed getter gives the text of
// a missing value.
HRESULT AttributeText(QexPLMType* type, QexIPLMAttrRead* read, const QexUloKeyString& name,
                      QexUnicodeString& text, QexIPLMAttrReadHelpers::eMode mode) {
    QexPLMAttribute* found = nullptr;
    const HRESULT hr = type->GetAttribute(64, name, found);
    QexUloSR<QexPLMAttribute> attribute;
    // Attached before the result is tested, so that a pointer returned with another code is
    // released too.
    attribute.Attach(found);
    // Stricter than SUCCEEDED: S_FALSE is refused as well, and so is S_OK without an attribute.
    if (!QEX_CHECK(hr == S_OK && attribute))
        return E_UNEXPECTED;
    // If the type cannot be read, this preset leads to the default case and the text stays
    // unchanged.
    AttrTypes kind = AttrTypes_None;
    attribute->GetAttributeType(kind);
    // Any answer but S_OK, a failure included, takes the single-value path.
    if (attribute->IsMultiValuated() != S_OK) {
        switch (kind) {
        case AttrTypes_String:
        case AttrTypes_Enum: {
            QexUnicodeString* value = nullptr;
            read->GetStringValue(attribute.Get(), &value);
            // The getter hands over an object that is deleted here. Without one, the text keeps
            // what the caller passed in; binaries and dates work the same way, while integers,
            // doubles and booleans always replace it.
            if (value)
                text = *value;
            delete value;
            break;
        }
        case AttrTypes_Integer: {
            int value = 0;
            read->GetIntegerValue(attribute.Get(), value);
            text = std::to_string(value);
            break;
        }
        case AttrTypes_Binary: {
            QexBinary* value = nullptr;
            read->GetBinaryValue(attribute.Get(), &value);
            if (value)
                text = BinaryText(*value);
            delete value;
            break;
        }
        case AttrTypes_Double: {
            double value = 0;
            read->GetDoubleValue(attribute.Get(), value);
            text = DoubleText(value);
            break;
        }
        case AttrTypes_Date: {
            QexTime* value = nullptr;
            read->GetTimeValue(attribute.Get(), &value);
            if (value)
                text = SecondsText(value->GetSeconds());
            delete value;
            break;
        }
        case AttrTypes_Boolean: {
            bool value = false;
            read->GetBooleanValue(attribute.Get(), value);
            text = value ? "TRUE" : "FALSE";
            break;
        }
        default:
            break;
        }
        return S_OK;
    }
    QexUloAny values;
    read->GetAnyValue(attribute.Get(), values);
    int n = values.GetSize();
    // Caps the count without raising it, so an empty list still gives no value.
    if (mode == QexIPLMAttrReadHelpers::FirstValueOnly && n > 1)
        n = 1;
    // Values are added behind the text already there, whereas a single value replaces it: with "A"
    // passed in, the integers 1 and 2 give "A1, 2".
    std::string appended = text.str();
    for (int i = 1; i <= n; ++i) {
        // The separator depends on the position, not on the value: three values of a type without
        // text give ", , ".
        if (i > 1)
            appended += ", ";
        std::string value;
        if (ListedText(values, i, kind, value))
            appended += value;
    }
    text = QexUnicodeString(appended);
    return S_OK;
}

// True when the type or the reader is missing; the overloads that use the pointers directly call
// it before anything else.
bool Refused(QexPLMType* type, QexIPLMAttrRead* read) {
    return !QEX_CHECK(type && read);
}

} // namespace

HRESULT QexIPLMAttrReadHelpers::Stream(QexPLMType* iType, QexIPLMAttrRead* iRead,
                                       const QexUloKeyString& iName, QexUnicodeString& ioText, eMode iMode) {
    if (Refused(iType, iRead))
        return E_INVALIDARG;
    return AttributeText(iType, iRead, iName, ioText, iMode);
}

// Appends one text per name, in the order of iNames. The first failure stops the loop, and texts
// appended before it stay in ioTexts.
HRESULT QexIPLMAttrReadHelpers::Stream(QexPLMType* iType, QexIPLMAttrRead* iRead,
                                       const QexListValQexString& iNames, QexListValQexUnicodeString& ioTexts,
                                       eMode iMode) {
    if (Refused(iType, iRead))
        return E_INVALIDARG;
    for (int i = 1; i <= iNames.Size(); ++i) {
        // A fresh text for each name, since AttributeText would add a multi-valued attribute's
        // values behind those of the previous name.
        QexUnicodeString text;
        const HRESULT hr =
            AttributeText(iType, iRead, QexUloKeyString(QexUnicodeString(iNames[i])), text, iMode);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        ioTexts.Append(text);
    }
    return S_OK;
}

// Takes the names from the reader instead of the caller. On a failure part of the way, the entries
// already inserted remain.
HRESULT QexIPLMAttrReadHelpers::Stream(QexPLMType* iType, QexIPLMAttrRead* iRead,
                                       QexUloOrderedOSet<QexUloKeyString>& ioNames,
                                       QexUloOMap<QexUloKeyString, QexUnicodeString>& ioTexts, eMode iMode) {
    if (Refused(iType, iRead))
        return E_INVALIDARG;
    QexListValQexString names;
    HRESULT hr = iRead->ListAttributeNames(0, names);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    for (int i = 1; i <= names.Size(); ++i) {
        const QexUloKeyString name{QexUnicodeString(names[i])};
        QexUnicodeString text;
        hr = AttributeText(iType, iRead, name, text, iMode);
        if (!QEX_CHECK(SUCCEEDED(hr)))
            return hr;
        // Set and map are filled together, and only after the text was built, because the list
        // overload looks up each name of the set in the map.
        ioNames.Insert(name);
        ioTexts.Insert(name, text);
    }
    return S_OK;
}

HRESULT QexIPLMAttrReadHelpers::Stream(QexPLMType* iType, QexIPLMAttrRead* iRead,
                                       QexListValQexString& ioNames, QexListValQexUnicodeString& ioTexts,
                                       eMode iMode) {
    // Local containers, so a failure while reading leaves the caller's lists untouched.
    QexUloOrderedOSet<QexUloKeyString> names;
    QexUloOMap<QexUloKeyString, QexUnicodeString> texts;
    const HRESULT hr = Stream(iType, iRead, names, texts, iMode);
    if (FAILED(hr))
        return hr;
    // Follows the order of the set and appends to both lists in the same step, so entries added
    // here match by position.
    for (const QexUloKeyString& name : names) {
        const QexUnicodeString* text = texts.Find(name);
        if (!text)
            return E_FAIL;
        ioNames.Append(name.GetText().ToQexString());
        ioTexts.Append(*text);
    }
    return S_OK;
}
