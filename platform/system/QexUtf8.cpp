/*
 * Passes pointer and length, so the text needs no terminating zero.
 */
#include <qex/QexUtf8.h>

#include <simdjson.h>

bool QexIsValidUtf8(std::string_view text) noexcept {
    return simdjson::validate_utf8(text.data(), text.size());
}
