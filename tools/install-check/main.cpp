// Proves that an installed package is usable: flat headers, both libraries, one call into each.
#include <cstdio>

#include <qex/QexBaseUnknown.h>
#include <qex/QexGUID.h>
#include <qex/QexUloAny.h>

int main() {
    QexUloAny value;
    value.SetInteger(42);
    int read = 0;
    const bool ok = QexGuidToText(IID_IUnknown) == "{00000000-0000-0000-C000-000000000046}" &&
                    SUCCEEDED(value.GetInteger(read)) && read == 42;
    std::printf("%s %s\n", QexBaseUnknown::ClassName(), ok ? "ok" : "wrong answer");
    return ok ? 0 : 1;
}
