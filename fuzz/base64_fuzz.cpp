// Decodes arbitrary text as Base64 (S_OK, or E_INVALIDARG with nothing decoded), and checks that the
// input bytes, encoded, decode back to themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <havrel/QexPLMBase64Converter.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    QexBinary decoded;
    const HRESULT hr = QexPLMBase64Converter::Base64StringToQexBinary(text.c_str(), decoded);
    if (hr != S_OK && (hr != E_INVALIDARG || !decoded.IsEmpty()))
        std::abort();
    // Never more than three bytes per complete group of the text read.
    if (decoded.GetSize() > std::char_traits<char>::length(text.c_str()) / 4 * 3)
        std::abort();

    const QexBinary block(data, size);
    QexString encoded;
    if (FAILED(QexPLMBase64Converter::QexBinaryToBase64String(block, encoded)) ||
        encoded.GetLengthInByte() != QexPLMBase64Converter::GetBase64StringSize(block))
        std::abort();
    QexBinary back;
    if (QexPLMBase64Converter::Base64StringToQexBinary(encoded, back) != S_OK || !(back == block))
        std::abort();
    return 0;
}
