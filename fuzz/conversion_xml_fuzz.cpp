// Parses arbitrary text as XML and reads the root element's content as a value of every attribute
// type, single and multi-valued; malformed text must be refused by the parser, and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <havrel/QexPLMUloHelpersPrivate.h>
#include <qex/QexIDOMNode.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QexIDOMDocument* document = nullptr;
    if (QexDOMParse(std::string_view(reinterpret_cast<const char*>(data), size), &document) != S_OK) {
        if (document)
            std::abort();
        return 0;
    }
    QexIDOMElement* root = nullptr;
    if (document->GetDocumentElement(&root) == S_OK && root) {
        const AttrTypes types[] = {AttrTypes_String, AttrTypes_Integer, AttrTypes_Double,
                                   AttrTypes_Date,   AttrTypes_Boolean, AttrTypes_Binary};
        for (AttrTypes type : types)
            for (unsigned char multi : {0, 1}) {
                QexUloAny value;
                QexPLMUloHelpersPrivate::ConvertFromXML(root, type, multi, value);
            }
        root->Release();
    }
    document->Release();
    return 0;
}
