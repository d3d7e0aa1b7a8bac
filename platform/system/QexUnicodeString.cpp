/*
 * Adds the UTF-8 aware operations to the byte string, leaving formatting to QexString.
 */
#include <qex/QexUnicodeString.h>

#include <qex/QexUtf8.h>

int QexUnicodeString::GetLengthInChar() const {
    int count = 0;
    for (unsigned char c : str())
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

HRESULT QexUnicodeString::ConvertToNarrow(QexString& out) const {
    if (!QexIsValidUtf8(str()))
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
