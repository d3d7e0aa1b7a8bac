#include <havrel/HavrelFileNames.h>

#include <cerrno>
#include <cstdio>

QexUnicodeString HavrelSafeFileNamePart(const QexUnicodeString& name) {
    QexUnicodeString safe = name;
    safe.ReplaceAll("/", "_");
    safe.ReplaceAll("\\", "_");
    // A file name ends at its first NUL byte: the name is taken whole instead.
    safe.ReplaceAll(std::string_view("\0", 1), "_");
    // Until none is left: each pass shortens the name.
    while (safe.ReplaceAll("..", "_") > 0) {
    }
    return safe;
}

HavrelNewFile HavrelWriteNewFile(const std::string& path, std::string_view text) {
    // "x": created exclusively (O_CREAT | O_EXCL), which never follows a link at the last step.
    std::FILE* file = std::fopen(path.c_str(), "wx");
    if (!file)
        return errno == EEXIST ? HavrelNewFile::Exists : HavrelNewFile::Failed;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? HavrelNewFile::Written : HavrelNewFile::Failed;
}
