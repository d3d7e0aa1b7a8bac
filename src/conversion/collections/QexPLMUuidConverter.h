#pragma once
// A UUID from its 32 hexadecimal digits, two a byte in text order, either case.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>
#include <qex/QexUuid.h>

class HAVREL_API QexPLMUuidConverter {
public:
    QexPLMUuidConverter() = delete;
    // E_UNEXPECTED (failed check) for a text that is not 32 characters; E_INVALIDARG, out unchanged,
    // for a character that is not a hexadecimal digit.
    static HRESULT GetUuidFromHex(const QexUnicodeString& text, QexUuid& out);

private:
    // 0 on success, 1 on failure (null text or output, odd length, a character that is not a digit, the
    // bytes before it written); a length below 1 writes nothing and gives 0.
    static int BuildUnsignedHexaValueFromChar(const char* text, int length, unsigned char* out);
    friend class QexPLMUuidConverterTesting;
};
