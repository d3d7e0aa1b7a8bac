// Reads arbitrary text as a value of every attribute type, single and as a comma list, and checks that
// a value read writes back to a text that reads to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <havrel/QexPLMUloHelpers.h>
#include <havrel/QexPLMUloHelpersPrivate.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QexUnicodeString text(std::string(reinterpret_cast<const char*>(data), size));
    const AttrTypes types[] = {AttrTypes_String, AttrTypes_Integer, AttrTypes_Double,
                               AttrTypes_Date,   AttrTypes_Boolean, AttrTypes_Binary};
    for (AttrTypes type : types) {
        QexUloAny value;
        if (QexPLMUloHelpersPrivate::_ConvertMono(text, type, value) == S_OK && !value.IsUnset()) {
            QexUnicodeString written;
            if (FAILED(QexPLMUloHelpersPrivate::ConvertToXML(value, type, 0, written)))
                std::abort();
            // The single-value writer escapes strings; other texts read back as they are.
            if (type != AttrTypes_String) {
                QexUloAny back;
                if (QexPLMUloHelpersPrivate::_ConvertMono(written, type, back) != S_OK || !(back == value))
                    std::abort();
            }
        }
        QexListValQexUnicodeString pieces;
        QexPLMUloHelpersPrivate::_Unstream(text, pieces);
        QexUloAny list;
        QexPLMUloHelpersPrivate::_ConvertMulti(pieces, type, list);
    }
    return 0;
}
