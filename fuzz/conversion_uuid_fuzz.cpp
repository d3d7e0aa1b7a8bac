// Reads arbitrary text as the hexadecimal text of a UUID; a UUID read writes back to the same digits.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <havrel/QexPLMUuidConverter.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    QexUuid uuid = QexUuid::Null();
    if (QexPLMUuidConverter::GetUuidFromHex(QexUnicodeString(text), uuid) != S_OK)
        return 0;
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char digits[] = "0123456789ABCDEF";
    std::string back;
    for (std::uint8_t b : uuid.GetBytes()) {
        back += digits[b >> 4];
        back += digits[b & 15];
    }
    if (back != upper)
        std::abort();
    return 0;
}
