// A library of the implementation library's name that offers none of its entries.
extern "C" __attribute__((visibility("default"))) int QexPLMxQLEmptyLibraryVersion() {
    return 1;
}
