// Feeds arbitrary text to every JSON reader of the collections library: the any-value reader, the array
// and the object. They follow one rule, so they must agree on what they read; what one reads must write
// and read again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <qex/QexUloAny.h>
#include <qex/QexUloJson.h>
#include <qex/QexUloJsonArray.h>
#include <qex/QexUloJsonObject.h>

namespace {

template <class Container> void CheckRewrite(const Container& read) {
    QexUnicodeString text;
    read.WriteString(text);
    Container again;
    if (again.LoadFromString(text.str()) != S_OK)
        std::abort();
    QexUnicodeString second;
    again.WriteString(second);
    if (second.str() != text.str())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    QexUloAny any;
    const bool anyRead = QexUloJson::ParseLargeJsonString(text, any) == S_OK;
    QexUloJsonArray array;
    const bool arrayRead = array.LoadFromString(text) == S_OK;
    QexUloJsonObject object;
    const bool objectRead = object.LoadFromString(text) == S_OK;
    // An array or an object that one reads, the any-value reader reads too, and the other way round.
    if ((arrayRead || objectRead) && !anyRead)
        std::abort();
    if (anyRead &&
        ((any.GetKind() == QexUloKind_List) != arrayRead || (any.GetKind() == QexUloKind_Map) != objectRead))
        std::abort();
    if (arrayRead)
        CheckRewrite(array);
    if (objectRead)
        CheckRewrite(object);
    return 0;
}
