#pragma once
// Hexadecimal texts of byte blocks, as the runtime system services write and read them.
#include <havrel/HavrelApi.h>
#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMBinaryHelpers {
public:
    QexPLMBinaryHelpers() = delete;

    static HRESULT BuildHexaValueFromChar(const char* text, int length, int* value);
    static QexUnicodeString GetHexaName(const QexBinary& block);
    static QexBinary GetSeqFromHexa(const char* text, int length);
};
