#include <qex/QexUnicodeString.h>

namespace {

// Length of the well-formed UTF-8 sequence at the start of text, 0 when it is ill-formed
// (the ranges of the Unicode standard's table of well-formed byte sequences).
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto in = [&](std::size_t i, unsigned lo, unsigned hi) {
        return i < text.size() && byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return in(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 excludes overlong forms, ED the surrogates D800-DFFF.
        const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = lead == 0xED ? 0x9F : 0xBF;
        return in(1, lo, hi) && in(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 excludes overlong forms, F4 everything past U+10FFFF.
        const unsigned lo = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = lead == 0xF4 ? 0x8F : 0xBF;
        return in(1, lo, hi) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

bool IsWellFormedUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = SequenceLength(text);
        if (n == 0)
            return false;
        text.remove_prefix(n);
    }
    return true;
}

} // namespace

int QexUnicodeString::GetLengthInChar() const {
    int count = 0;
    for (unsigned char c : str())
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

HRESULT QexUnicodeString::ConvertToNarrow(QexString& out) const {
    if (!IsWellFormedUtf8(str()))
        return E_FAIL;
    out = _bytes;
    return S_OK;
}

QexUnicodeString QexUnicodeString::Format(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    QexUnicodeString text = QexString::FormatV(format, args);
    va_end(args);
    return text;
}
