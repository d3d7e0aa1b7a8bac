/*
 * Converts between hexadecimal text and numbers or byte blocks.
 */
#include <qex/QexIVDBinaryHelpers.h>

#include <qex/QexUloHex.h>

#include <string>
#include <vector>

HRESULT QexIVDBinaryHelpers::BuildHexaValueFromChar(const char* text, int length, int* value) {
    if (!text || !value || length < 1 || length > 8)
        return E_INVALIDARG;
    // Unsigned, so that eight digits fit: "FFFFFFFF" comes out as the int -1. Each digit moves the
    // earlier ones up four bits: "1A" gives 1, then 26.
    unsigned result = 0;
    for (int i = 0; i < length; ++i) {
        const int d = QexUlo::HexDigitValue(text[i]);
        if (d < 0)
            return E_FAIL;
        result = (result << 4) | static_cast<unsigned>(d);
    }
    *value = static_cast<int>(result);
    return S_OK;
}

QexUnicodeString QexIVDBinaryHelpers::GetHexaName(const QexBinary& block) {
    return QexUlo::BytesToHex(block.GetData(), block.GetSize());
}

QexBinary QexIVDBinaryHelpers::GetSeqFromHexa(const char* text, int length) {
    QexBinary block;
    // The length is tested before the view is built, because a negative one would become a huge
    // size.
    if (!text || length <= 0 || FAILED(QexUlo::HexToBytes(std::string_view(text, length), block)))
        return QexBinary();
    return block;
}
