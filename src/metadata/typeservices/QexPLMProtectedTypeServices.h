#pragma once
// A type name looked up by triplette (first, second, third texts).
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>

class HAVREL_API QexPLMProtectedTypeServices {
public:
    QexPLMProtectedTypeServices() = delete;

    // S_OK when the triplette resolves; S_FALSE when only the one without the first text does; E_FAIL
    // when neither; E_INVALIDARG for an empty second or third text.
    static HRESULT FindTypeNameFromTriplette(const QexString& first, const QexString& second,
                                             const QexString& third, QexString& oName);
};
