#pragma once
// File names that the library builds from names given by its callers (dump names, chrono names) must
// stay inside their directory.
#include <qex/QexUnicodeString.h>

// The name with every "/" and "\" replaced by "_", then every ".." by "_": no separator and no parent
// step reaches the path.
QexUnicodeString HavrelSafeFileNamePart(const QexUnicodeString& name);
