// Proves that an installed package is usable: flat headers, both libraries, one call into each.
#include <cstdio>

#include <qex/QexBaseUnknown.h>
#include <qex/QexGUID.h>

int main() {
    const bool ok = QexGuidToText(IID_IUnknown) == "{00000000-0000-0000-C000-000000000046}";
    std::printf("%s %s\n", QexBaseUnknown::ClassName(), ok ? "ok" : "wrong identifier text");
    return ok ? 0 : 1;
}
