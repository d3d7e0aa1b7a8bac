#pragma once
// The C encoding of doubles: C-locale "%.17g", so that reading the text back gives the same double.
#include <qex/QexHResult.h>
#include <qex/QexUnicodeString.h>

class QexIVDDBAbstractionServices {
public:
    QexIVDDBAbstractionServices() = delete;

    // E_FAIL (text unchanged) for NaN and infinities.
    static HRESULT GetCEncodedDouble(double value, QexUnicodeString& text);
    // The whole text must be a finite decimal number ("2.50", "-1e-5"); otherwise E_FAIL and value
    // unchanged.
    static HRESULT GetDoubleFromCEncodedString(const QexUnicodeString& text, double& value);
    // 1 when a and b lie at most ulps representable doubles apart (0 and -0 are equal), else 0; never
    // for NaN.
    static unsigned char IsAlmostEqual(double a, double b, int ulps);
};
