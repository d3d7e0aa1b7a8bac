#pragma once
// Creates a directory and whatever parents of it are missing (mode 0777 less the umask).
// S_OK when the directory exists afterwards, whether made now or before; E_INVALIDARG for a null or
// empty path; E_FAIL when it cannot be made (a file in the way, no permission, ...).
#include <qex/QexHResult.h>

HRESULT QexCreateDirectory(const char* path);
