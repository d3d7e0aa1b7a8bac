/*
 * Turns a result code into its symbolic name by a hash lookup in a table that is built on first
 * use. A code that the table lacks, S_OK among them, gets one shared fallback text. Both are
 * function-local statics handed out by reference, so a lookup copies no text.
 */
#include <havrel/HavrelHRESULT.h>

#include <unordered_map>

namespace {

// Each code may be listed once: for a repeated key the map keeps a single entry.
const std::unordered_map<HRESULT, QexUnicodeString>& Names() {
    // Built once under the thread-safe initialisation of local statics, then only read.
    static const std::unordered_map<HRESULT, QexUnicodeString> names = {
        {E_INVALIDTYPE, "E_INVALIDTYPE"},
        {E_INVALIDATTRIBUTE, "E_INVALIDATTRIBUTE"},
        {E_INVALIDCRITERIA, "E_INVALIDCRITERIA"},
        {E_INVALIDOPERATOR, "E_INVALIDOPERATOR"},
        {E_DOUBLEASSIGNMENT, "E_DOUBLEASSIGNMENT"},
        {E_CONFIGINOR, "E_CONFIGINOR"},
        {E_INVALIDITERATIVE, "E_INVALIDITERATIVE"},
        {E_NOTEMPTY, "E_NOTEMPTY"},
        {E_INVALIDVALUE, "E_INVALIDVALUE"},
        {E_INVALIDMULTIOP, "E_INVALIDMULTIOP"},
        {E_INVALIDMULTIVAL, "E_INVALIDMULTIVAL"},
        {E_MULTIPLEPROVIDERS, "E_MULTIPLEPROVIDERS"},
        {E_NOPROVIDER, "E_NOPROVIDER"},
        {E_NOSELECTCLAUSEINQF, "E_NOSELECTCLAUSEINQF"},
        {E_INCOMPATIBLETYPES, "E_INCOMPATIBLETYPES"},
        {E_EXISTINGCRITERIA, "E_EXISTINGCRITERIA"},
        {E_INVALIDENDVALUE, "E_INVALIDENDVALUE"},
        {E_MULTIPLEMINORS, "E_MULTIPLEMINORS"},
        {static_cast<HRESULT>(0x8004C214u), "E_MULTIPLEMINORS"},
        {E_MAX_OBJ_SIZE_EXCEEDED, "E_MAX_OBJ_SIZE_EXCEEDED"},
    };
    return names;
}

} // namespace

const QexUnicodeString& HavrelHRESULT::Convert(HRESULT code) {
    // Static because the caller receives a reference, which would dangle if this were an ordinary
    // local.
    static const QexUnicodeString unknown("Unknown");
    const auto& names = Names();
    const auto it = names.find(code);
    return it == names.end() ? unknown : it->second;
}
