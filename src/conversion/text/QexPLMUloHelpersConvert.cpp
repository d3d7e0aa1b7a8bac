// The text of one attribute value into a typed any-value, by the attribute's dictionary type.
#include <cstdint>
#include <string>

#include <havrel/QexPLMAttribute.h>
#include <havrel/QexPLMNumberText.h>
#include <havrel/QexPLMType.h>
#include <havrel/QexPLMUloHelpers.h>
#include <qex/QexCheck.h>
#include <qex/QexEktXmlTraces.h>
#include <qex/QexIVDBinaryHelpers.h>
#include <qex/QexIVDDBAbstractionServices.h>
#include <qex/QexIVDUloHelpers.h>
#include <qex/QexPLMTypeH.h>

namespace {

using UH = QexPLMUloHelpers;
constexpr short kDefaultMask = 64;

// Tells how the text of an enumeration is read: Index takes it as a number (the Convert family),
// Key as the key itself (the Convert2 family). It also picks the prefix of the trace message for a
// bad boolean.
enum class EnumText { Index, Key };

// The accepted spellings, compared exactly: "tRUE", "1" or " true" with a blank match none of
// them.
struct BooleanTexts {
    const QexUnicodeString trueTexts[3] = {"TRUE", "true", "True"};
    const QexUnicodeString falseTexts[3] = {"FALSE", "false", "False"};
};

// Serves the messages. A type whose id cannot be read gives an empty name, so reporting a failure
// does not itself fail.
std::string TypeName(const QexPLMTypeH& typeH) {
    QexPLMTypeId id;
    if (FAILED(typeH.GetPLMTypeId(id)))
        return std::string();
    return std::string(id.GetName());
}

// Reports a failed value with what it was for and gives the code back.
HRESULT ValueFailed(const QexPLMTypeH& typeH, const QexUloKeyString& name, const QexUnicodeString& text,
                    HRESULT hr) {
    const std::string message = "type: " + TypeName(typeH) + " attribute name: " + name.GetText().str() +
                                " attribute value: " + text.str();
    QexAssertionFailed(message.c_str(), __FILE__, __LINE__);
    return hr;
}

// Two digits make one byte, so "ABC" is refused for its odd length and "0G" for its letter. An
// empty text passes and leads to a conversion of length 0.
bool IsHexadecimal(std::string_view text) {
    if (text.size() % 2 != 0)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

HRESULT ReadBoolean(const QexPLMTypeH& typeH, const QexUloKeyString& name, const QexUnicodeString& text,
                    EnumText mode, bool& out) {
    // Built once, on the first call, and shared by all later ones. When neither loop finds a
    // match, out is left as it was.
    static const BooleanTexts texts;
    for (const QexUnicodeString& t : texts.trueTexts)
        if (text.str() == t.str()) {
            out = true;
            return S_OK;
        }
    for (const QexUnicodeString& t : texts.falseTexts)
        if (text.str() == t.str()) {
            out = false;
            return S_OK;
        }
    // The message is put together only while traces are active, so a bad value costs little
    // otherwise.
    if (QexEktXmlTraces::IsActive()) {
        const std::string message =
            std::string(mode == EnumText::Index ? "QexPLMUloHelpers::Convert - type: "
                                                : "QexIVDUloHelpers::Convert - type: ") +
            TypeName(typeH) + " attribute name : " + name.GetText().str() +
            " attribute value : " + text.str();
        QexEktXmlTraces::Write("ADP", "Error", "ADP", message.c_str());
    }
    return E_FAIL;
}

// A multi-valued attribute appends to out and a single-valued one sets it, so a caller builds a
// list by passing the same out once per text. The name is filled before the type is read and is
// therefore known even if the conversion fails later. The attribute stays the caller's: it is not
// released here.
HRESULT ConvertByAttribute(const QexPLMTypeH& typeH, QexPLMAttribute* attribute, const QexUnicodeString& text,
                           QexUloKeyString& attrName, QexUloAny& out, EnumText mode) {
    if (!QEX_CHECK(attribute))
        return E_INVALIDARG;
    attrName = attribute->GetId();
    AttrTypes type = AttrTypes_None;
    HRESULT hr = attribute->GetAttributeType(type);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(type != AttrTypes_None))
        return E_UNEXPECTED;
    // S_OK alone means multi-valued; S_FALSE or a failure code is treated as single-valued.
    const bool multi = attribute->IsMultiValuated() == S_OK;
    // Captures by reference and runs after attrName is set, so the report carries the attribute's
    // own name.
    auto failed = [&](HRESULT code) { return ValueFailed(typeH, attrName, text, code); };
    // An empty text for a single value means "no value" for these types, not a malformed number.
    // String and Binary go on to the second switch and are stored as an empty text or empty bytes.
    // For a multi-valued attribute nothing is special: an empty Integer text fails there for want
    // of a digit.
    if (!multi && text.IsEmpty()) {
        switch (type) {
        case AttrTypes_Date:
            out = UH::SpecifyEmptyValue(type, 0);
            return S_OK;
        case AttrTypes_Integer:
        case AttrTypes_Double:
        case AttrTypes_Boolean:
        case AttrTypes_Enum:
            // For these four types an empty text is refused, without a report, when the attribute
            // has a default of its default. Dates above are not asked this question.
            if (attribute->HasDefaultDefault())
                return E_FAIL;
            out = UH::SpecifyEmptyValue(type, 0);
            return S_OK;
        default:
            break;
        }
    }
    switch (type) {
    case AttrTypes_String:
        hr = multi ? UH::AppendString(out, text) : UH::SetString(out, text);
        return FAILED(hr) ? failed(hr) : hr;
    case AttrTypes_Integer: {
        std::int32_t i = 0;
        // Text after the number is ignored, so "12 mm" gives 12, while "99999999999" is refused as
        // out of range.
        if (!QexPLMNumberText::ScanInt32(text.str(), i))
            return failed(E_UNEXPECTED);
        hr = multi ? UH::AppendInteger(out, i) : UH::SetInteger(out, i);
        return FAILED(hr) ? failed(hr) : hr;
    }
    case AttrTypes_Double: {
        double d = 0.0;
        // Doubles use the C-encoded reader and not ScanDouble. _AsString writes them with
        // GetCEncodedDouble, so reading and writing have to change together.
        hr = QexIVDDBAbstractionServices::GetDoubleFromCEncodedString(text, d);
        if (FAILED(hr))
            return failed(hr);
        hr = multi ? UH::AppendDouble(out, d) : UH::SetDouble(out, d);
        return FAILED(hr) ? failed(hr) : hr;
    }
    case AttrTypes_Date: {
        // 64-bit seconds: dates after 2038 read as they are.
        std::int64_t seconds = 0;
        if (!QexPLMNumberText::ScanInt64(text.str(), seconds))
            return failed(E_UNEXPECTED);
        hr = multi ? UH::AppendTime(out, QexTime(seconds)) : UH::SetTime(out, QexTime(seconds));
        return FAILED(hr) ? failed(hr) : hr;
    }
    case AttrTypes_Binary: {
        // Text that is not hexadecimal is refused rather than stored as an empty binary.
        if (!IsHexadecimal(text.str()))
            return failed(E_UNEXPECTED);
        const QexBinary bytes = QexIVDBinaryHelpers::GetSeqFromHexa(text.c_str(), text.GetLengthInByte());
        hr = multi ? UH::AppendBinary(out, bytes) : UH::SetBinary(out, bytes);
        return FAILED(hr) ? failed(hr) : hr;
    }
    case AttrTypes_Boolean: {
        bool b = false;
        // A bad boolean has already been traced by ReadBoolean, so it is returned without the
        // report the other types make.
        hr = ReadBoolean(typeH, attrName, text, mode, b);
        if (FAILED(hr))
            return hr;
        hr = multi ? UH::AppendBoolean(out, b) : UH::SetBoolean(out, b);
        return FAILED(hr) ? failed(hr) : hr;
    }
    case AttrTypes_Enum: {
        // The key is passed on unparsed; whether the attribute knows it is left to AppendEnum and
        // SetEnum, whose failure is reported here.
        if (mode == EnumText::Key) {
            hr = multi ? UH::AppendEnum(attribute, text, out)
                       : UH::SetEnum(attribute, QexUloKeyString(text), out);
            return FAILED(hr) ? failed(hr) : hr;
        }
        std::int64_t wide = 0;
        // Checked against the 32-bit range while still wide, so the cast below loses nothing:
        // "4294967297" is refused and does not turn into 1.
        if (!QexPLMNumberText::ScanInt64(text.str(), wide) || wide < INT32_MIN || wide > INT32_MAX)
            return failed(E_UNEXPECTED);
        const int index = static_cast<int>(wide);
        hr = multi ? UH::AppendEnum(attribute, index, out) : UH::SetEnum(attribute, index, out);
        return FAILED(hr) ? failed(hr) : hr;
    }
    default:
        return E_NOTIMPL;
    }
}

// Finds the attribute by name in the type, then hands over to ConvertByAttribute. Both pointers
// obtained here are owned by this function and have to be released before it returns.
HRESULT ConvertByName(const QexPLMTypeH& typeH, const QexString& attrName, const QexUnicodeString& text,
                      QexUloKeyString& outName, QexUloAny& out, EnumText mode) {
    if (!QEX_CHECK(!typeH.IsNull()))
        return E_UNEXPECTED;
    QexPLMType* type = nullptr;
    HRESULT hr = typeH.GetPLMType(&type);
    if (!QEX_CHECK(SUCCEEDED(hr)))
        return hr;
    if (!QEX_CHECK(type))
        return E_UNEXPECTED;
    QexPLMAttribute* attribute = nullptr;
    // From here on results are kept in hr instead of returned, because the type has to be released
    // on every path below.
    hr = type->GetAttribute(attrName, kDefaultMask, attribute);
    if (FAILED(hr)) {
        const std::string message = "type: " + TypeName(typeH) + " attribute name: " + attrName.str();
        QexAssertionFailed(message.c_str(), __FILE__, __LINE__);
    } else if (!QEX_CHECK(attribute)) {
        hr = E_UNEXPECTED;
    } else {
        hr = ConvertByAttribute(typeH, attribute, text, outName, out, mode);
    }
    // Tested on its own and not by hr, so an attribute that came back with a failure code is
    // released too.
    if (attribute)
        attribute->Release();
    type->Release();
    return hr;
}

} // namespace

// This family takes the text of an enumeration as an index: "3" means index 3. For Convert2 the
// same "3" is a key.
HRESULT QexPLMUloHelpers::Convert(const QexPLMTypeH& typeH, QexPLMAttribute* attribute,
                                  const QexUnicodeString& text, QexUloKeyString& attrName, QexUloAny& out) {
    return ConvertByAttribute(typeH, attribute, text, attrName, out, EnumText::Index);
}
// For callers that already know the attribute; its name is read all the same, since failure
// reports use it, and then dropped.
HRESULT QexPLMUloHelpers::Convert(const QexPLMTypeH& typeH, QexPLMAttribute* attribute,
                                  const QexUnicodeString& text, QexUloAny& out) {
    QexUloKeyString name;
    return ConvertByAttribute(typeH, attribute, text, name, out, EnumText::Index);
}
// Looks the attribute up on every call. A caller converting many texts of one attribute can fetch
// it once and use the overload that takes the pointer.
HRESULT QexPLMUloHelpers::Convert(const QexPLMTypeH& typeH, const QexString& attrName,
                                  const QexUnicodeString& text, QexUloKeyString& outName, QexUloAny& out) {
    return ConvertByName(typeH, attrName, text, outName, out, EnumText::Index);
}
HRESULT QexPLMUloHelpers::Convert(const QexPLMTypeH& typeH, const QexString& attrName,
                                  const QexUnicodeString& text, QexUloAny& out) {
    QexUloKeyString name;
    return ConvertByName(typeH, attrName, text, name, out, EnumText::Index);
}
// Same path as Convert, with enumerations read by key; other types give the same values in both
// families.
HRESULT QexPLMUloHelpers::Convert2(const QexPLMTypeH& typeH, QexPLMAttribute* attribute,
                                   const QexUnicodeString& text, QexUloKeyString& attrName, QexUloAny& out) {
    return ConvertByAttribute(typeH, attribute, text, attrName, out, EnumText::Key);
}
HRESULT QexPLMUloHelpers::Convert2(const QexPLMTypeH& typeH, QexPLMAttribute* attribute,
                                   const QexUnicodeString& text, QexUloAny& out) {
    QexUloKeyString name;
    return ConvertByAttribute(typeH, attribute, text, name, out, EnumText::Key);
}
HRESULT QexPLMUloHelpers::Convert2(const QexPLMTypeH& typeH, const QexString& attrName,
                                   const QexUnicodeString& text, QexUloKeyString& outName, QexUloAny& out) {
    return ConvertByName(typeH, attrName, text, outName, out, EnumText::Key);
}
HRESULT QexPLMUloHelpers::Convert2(const QexPLMTypeH& typeH, const QexString& attrName,
                                   const QexUnicodeString& text, QexUloAny& out) {
    QexUloKeyString name;
    return ConvertByName(typeH, attrName, text, name, out, EnumText::Key);
}
