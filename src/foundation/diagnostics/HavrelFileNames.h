#pragma once
// File names that the library builds from names given by its callers (dump names, chrono names) must
// stay inside their directory.
#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

// The name with every "/" and "\" replaced by "_", then every ".." by "_": no separator and no parent
// step reaches the path.
HAVREL_API QexUnicodeString HavrelSafeFileNamePart(const QexUnicodeString& name);
