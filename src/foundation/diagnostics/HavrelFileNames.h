#pragma once
// File names that the library builds from names given by its callers (dump names, chrono names) must
// stay inside their directory, and the files it writes there are its own: created new, never opened
// through a file or a link that is there already.
#include <string>
#include <string_view>

#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

// The name with every "/", "\" and NUL byte replaced by "_", then every ".." by "_": no separator and no
// parent step reaches the path, and the whole name reaches it.
HAVREL_API QexUnicodeString HavrelSafeFileNamePart(const QexUnicodeString& name);

enum class HavrelNewFile { Written, Exists, Failed };

// Creates the file at path and writes text into it, only when nothing of that path exists (a symbolic
// link, even a dangling one, counts as existing): of two writers that build one path at the same moment,
// the second gets Exists. Failed when the file cannot be created.
HAVREL_API HavrelNewFile HavrelWriteNewFile(const std::string& path, std::string_view text);
