// A small implementation library loaded by name in the entry-point look-up tests.
extern "C" __attribute__((visibility("default"))) int QexFunctionTestEntry() {
    return 42;
}
