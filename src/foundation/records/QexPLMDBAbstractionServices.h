#pragma once
// The C-encoded text of doubles, as the runtime system services write and read it.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMDBAbstractionServices {
public:
    QexPLMDBAbstractionServices() = delete;

    static HRESULT GetCEncodedDouble(double value, QexUnicodeString& text);
    static HRESULT GetDoubleFromCEncodedString(const QexUnicodeString& text, double& value);
    static unsigned char IsAlmostEqual(double a, double b, int ulps);
};
