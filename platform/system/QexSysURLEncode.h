#pragma once
// Percent-encoding of one URL component (a query parameter's name or value): every byte except the
// unreserved characters (letters, digits, "-", ".", "_", "~") becomes "%XX".
#include <string>
#include <string_view>

std::string QexSysURLEncode(std::string_view component);
