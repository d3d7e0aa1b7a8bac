// Loads arbitrary text as a JSON object and reads each of its members as an attribute value of every
// type, single and multi-valued, into a key-value block; written members must read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <havrel/QexPLMJsonAttributeMember.h>
#include <qex/QexUloOrderedOSet.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QexUloJsonObject object;
    if (object.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size)) != S_OK)
        return 0;
    QexUloOrderedOSet<QexUnicodeString> keys;
    object.GetKeys(keys);
    const AttrTypes types[] = {AttrTypes_String,  AttrTypes_Integer, AttrTypes_Double, AttrTypes_Date,
                               AttrTypes_Boolean, AttrTypes_Binary,  AttrTypes_Enum};
    for (const QexUnicodeString& key : keys) {
        const QexUloKeyString name(key);
        for (AttrTypes type : types)
            for (unsigned char multi : {0, 1}) {
                QexUloKeyValueBlock block;
                if (QexPLMJsonAttributeMember::Read(name, type, multi, object, block) != S_OK)
                    continue;
                QexUloAny value;
                unsigned int flags = 0;
                block.GetValue(name, value);
                block.GetFlags(name, flags);
                QexUloJsonObject written;
                if (QexPLMJsonAttributeMember::Write(name, type, multi, flags, value, written) != S_OK)
                    continue; // an empty value of the type has no JSON scalar
                QexUloKeyValueBlock again;
                QexUloAny back;
                if (QexPLMJsonAttributeMember::Read(name, type, multi, written, again) != S_OK ||
                    FAILED(again.GetValue(name, back)) || !(back == value))
                    std::abort();
            }
    }
    return 0;
}
