// Loads the library through the stand-in runtime and prints what it registered.
#include <cstdio>

#include <qex/QexBaseUnknown.h>
#include <qex/QexMetaClass.h>

int main() {
    std::printf("runtime base class: %s\n", QexBaseUnknown::ClassName());
    return 0;
}
