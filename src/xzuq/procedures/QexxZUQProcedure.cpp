#include <havrel/QexxZUQProcedure.h>

#include <charconv>
#include <string_view>
#include <vector>

#include <qex/QexCheck.h>

namespace {

int DecimalOrZero(std::string_view part) {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

int Sign(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

QexxZUQProcedure::QexxZUQProcedure(const QexUnicodeString& text) {
    std::vector<std::string_view> parts;
    const std::string_view whole = text;
    std::size_t from = 0;
    for (;;) {
        const std::size_t dot = whole.find('.', from);
        parts.push_back(
            whole.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos)
            break;
        from = dot + 1;
    }
    if (!QEX_CHECK(parts.size() == 4))
        return;
    _Name = QexUnicodeString(parts[0]);
    _Major = DecimalOrZero(parts[1]);
    _Minor = DecimalOrZero(parts[2]);
    _Patch = DecimalOrZero(parts[3]);
}

QexxZUQProcedure::QexxZUQProcedure(const QexUnicodeString& name, int major, int minor, int patch)
    : _Name(name), _Major(major), _Minor(minor), _Patch(patch) {}

void QexxZUQProcedure::GetVersion(int& major, int& minor, int& patch) const {
    major = _Major;
    minor = _Minor;
    patch = _Patch;
}

QexUnicodeString QexxZUQProcedure::GetVersionAsString() const {
    return QexUnicodeString::Format("%d.%d.%d", _Major, _Minor, _Patch);
}

QexUnicodeString QexxZUQProcedure::ToString() const {
    return _Name + "." + GetVersionAsString();
}

int QexxZUQProcedure::Compare(const QexxZUQProcedure* a, const QexxZUQProcedure* b) {
    if (!a)
        return b ? -1 : 0;
    return a->CompareTo(b);
}

int QexxZUQProcedure::CompareTo(const QexxZUQProcedure* other) const {
    if (!other)
        return 1;
    if (const int c = CompareName(other))
        return c;
    return CompareVersion(other);
}

int QexxZUQProcedure::CompareName(const QexxZUQProcedure* other) const {
    return other ? _Name.SortCompare(other->_Name) : 1;
}

int QexxZUQProcedure::CompareVersion(const QexxZUQProcedure* other) const {
    if (!other)
        return 1;
    if (const int c = Sign(_Major, other->_Major))
        return c;
    if (const int c = Sign(_Minor, other->_Minor))
        return c;
    return Sign(_Patch, other->_Patch);
}

std::uint32_t QexxZUQProcedure::Hash() const {
    std::uint32_t h = _Name.ComputeHashKey() + 527u;
    h = h * 31u + static_cast<std::uint32_t>(_Major);
    h = h * 31u + static_cast<std::uint32_t>(_Minor);
    return h * 31u + static_cast<std::uint32_t>(_Patch);
}

std::uint32_t QexxZUQProcedure::Hash(const QexxZUQProcedure* procedure) {
    return procedure ? procedure->Hash() : 0u;
}
