// Reads arbitrary text as tagged error text. Every section found must be the text that follows its
// marker, and every getter must answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <havrel/QexExtIPLMError.h>
#include <qex/QexError.h>
#include <qex/QexUloSR.h>

namespace {

// Takes ownership of *value and deletes it on return, so the caller must not use that pointer
// afterwards. A null value passes unchecked.
void ExpectFollows(std::string_view text, std::string_view marker, QexUnicodeString** value) {
    std::unique_ptr<QexUnicodeString> owned(*value);
    if (!owned)
        return;
    const std::size_t at = text.find(marker);
    // The first marker in the text decides. For "<ADVICE>ab" the value "ab" is compared with the
    // two characters from position 8 on; substr stops at the end of the text, so a value longer
    // than the rest differs and aborts.
    if (at == std::string_view::npos || text.substr(at + marker.size(), owned->str().size()) != owned->str())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const QexUnicodeString input(text);
    QexUloSR<QexExtIPLMError> error;
    error.Attach(new QexExtIPLMError(&input));

    const QexPLMSeverity severity = error->GetSeverity();
    if (severity < QexPLMSeverity_Warning || severity > QexPLMSeverity_Fatal)
        std::abort();
    QexUnicodeString* value = nullptr;
    if (SUCCEEDED(error->GetDiagnostic(&value)))
        ExpectFollows(text, "<DIAGNOSTIC>", &value);
    // ExpectFollows has deleted the previous section, so the stale pointer is cleared here; a
    // getter that succeeds without setting it would otherwise lead to a second delete.
    value = nullptr;
    if (SUCCEEDED(error->GetAdvice(&value)))
        ExpectFollows(text, "<ADVICE>", &value);
    value = nullptr;
    if (SUCCEEDED(error->GetRequest(&value)))
        ExpectFollows(text, "<REQUEST>", &value);
    const QexString code = error->GetErrorKey();
    if (!code.IsEmpty() && text.find("ERRORCODE=\"" + code.str() + "\"") == std::string_view::npos)
        std::abort();

    QexError* platform = nullptr;
    error->GetError(&platform);
    QexUloSR<QexError> held;
    held.Attach(platform);
    return 0;
}
