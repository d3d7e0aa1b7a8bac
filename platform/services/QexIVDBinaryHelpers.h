#pragma once
// Hexadecimal texts of byte blocks and numbers. Written in upper case; read in either case. A text of
// odd length or holding a character that is not a hexadecimal digit is refused.
#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class QexIVDBinaryHelpers {
public:
    QexIVDBinaryHelpers() = delete;

    // The value of the first length characters of text read as a hexadecimal number (1 to 8 digits).
    // E_INVALIDARG for a null text or value, or a length outside 1..8; E_FAIL for a character that is not
    // a digit; value is set only on success.
    static HRESULT BuildHexaValueFromChar(const char* text, int length, int* value);
    // Two digits per byte, in order; the empty text for an empty block.
    static QexUnicodeString GetHexaName(const QexBinary& block);
    // The bytes that the first length characters of text spell; an empty block when the text is null,
    // of odd length, or not hexadecimal.
    static QexBinary GetSeqFromHexa(const char* text, int length);
};
