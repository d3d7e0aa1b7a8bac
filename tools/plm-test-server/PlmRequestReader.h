#pragma once
// Reads a query body: inflates it when it came deflated, then reads the executeSequence document into
// its calls, in order.
#include <string>
#include <string_view>
#include <vector>

#include <plmtest/PlmServerCall.h>

class PlmRequestReader {
public:
    // Inflates a zlib stream ("Content-Encoding: deflate"); false for a broken one or one that grows
    // past the limit.
    static bool Inflate(std::string_view deflated, std::string& out, std::size_t limit = 64u << 20);
    // The calls of an executeSequence document; false (with an error text) when it is not one. An XML
    // declaration is skipped unread, so that a declaration with a malformed encoding does not hide the
    // calls.
    static bool ReadCalls(std::string_view body, std::vector<PlmServerCall>& calls, std::string& error);
};
