/*
 * Forwards the encoding, the decoding and the tolerant comparison of doubles to
 * QexIVDDBAbstractionServices without checks of its own, so the text format, the error codes and
 * the meaning of ulps are settled there.
 */
#include <havrel/QexPLMDBAbstractionServices.h>

#include <qex/QexIVDDBAbstractionServices.h>

HRESULT QexPLMDBAbstractionServices::GetCEncodedDouble(double value, QexUnicodeString& text) {
    return QexIVDDBAbstractionServices::GetCEncodedDouble(value, text);
}

HRESULT QexPLMDBAbstractionServices::GetDoubleFromCEncodedString(const QexUnicodeString& text,
                                                                 double& value) {
    return QexIVDDBAbstractionServices::GetDoubleFromCEncodedString(text, value);
}

unsigned char QexPLMDBAbstractionServices::IsAlmostEqual(double a, double b, int ulps) {
    return QexIVDDBAbstractionServices::IsAlmostEqual(a, b, ulps);
}
