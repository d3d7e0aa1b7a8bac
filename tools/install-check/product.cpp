// Proves that the installed product is usable: flat headers, one call into each library, and no test
// double reachable (their headers are not on the product's include path).
#include <cstdio>

#include <havrel/HavrelFileNames.h>
#include <havrel/HavrelHRESULT.h>
#include <qex/QexBaseUnknown.h>
#include <qex/QexGUID.h>
#include <qex/QexUloAny.h>

#if __has_include(<qex/QexTraceCapture.h>) || __has_include(<havrel/QexIPLMErrorNotImpl.h>)
#error "a test double's header is reachable from the product"
#endif

int main() {
    QexUloAny value;
    value.SetInteger(42);
    int read = 0;
    const bool platform = QexGuidToText(IID_IUnknown) == "{00000000-0000-0000-C000-000000000046}" &&
                          SUCCEEDED(value.GetInteger(read)) && read == 42;
    const bool library = HavrelHRESULT::Convert(E_INVALIDTYPE) == "E_INVALIDTYPE" &&
                         HavrelSafeFileNamePart("a/../b") == "a___b";
    std::printf("platform %s, library %s\n", platform ? "ok" : "wrong answer",
                library ? "ok" : "wrong answer");
    return platform && library ? 0 : 1;
}
