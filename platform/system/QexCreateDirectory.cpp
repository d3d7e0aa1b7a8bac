#include <qex/QexCreateDirectory.h>

#include <filesystem>
#include <system_error>

HRESULT QexCreateDirectory(const char* path) {
    if (!path || !*path)
        return E_INVALIDARG;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories answers false for a directory that already exists: ask the file system.
    return std::filesystem::is_directory(path, error) ? S_OK : E_FAIL;
}
