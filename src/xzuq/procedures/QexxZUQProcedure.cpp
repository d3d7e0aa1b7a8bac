/*
 * Parses, prints, compares and hashes a procedure name with its three version numbers. The text
 * constructor reads back what ToString writes, as long as the name holds no dot. CompareTo takes
 * the name first and looks at the version only on a tie. Hash mixes the same four fields, so a
 * field added to one belongs in the other too.
 */
#include <havrel/QexxZUQProcedure.h>

#include <charconv>
#include <string_view>
#include <vector>

#include <qex/QexCheck.h>

namespace {

// The whole part must be read: "12" gives 12, while "1a", "+1", an empty part and a number beyond
// int give 0. A leading minus is accepted.
int DecimalOrZero(std::string_view part) {
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

// Compares rather than subtracts, since the difference of two ints can overflow.
int Sign(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

QexxZUQProcedure::QexxZUQProcedure(const QexUnicodeString& text) {
    std::vector<std::string_view> parts;
    const std::string_view whole = text;
    std::size_t from = 0;
    // Text after the last dot counts as a part even when empty: "a.1.2." gives four parts and the
    // version 1.2.0.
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
    _name = QexUnicodeString(parts[0]);
    _major = DecimalOrZero(parts[1]);
    _minor = DecimalOrZero(parts[2]);
    _patch = DecimalOrZero(parts[3]);
}

QexxZUQProcedure::QexxZUQProcedure(const QexUnicodeString& name, int major, int minor, int patch)
    : _name(name), _major(major), _minor(minor), _patch(patch) {}

void QexxZUQProcedure::GetVersion(int& major, int& minor, int& patch) const {
    major = _major;
    minor = _minor;
    patch = _patch;
}

QexUnicodeString QexxZUQProcedure::GetVersionAsString() const {
    return QexUnicodeString::Format("%d.%d.%d", _major, _minor, _patch);
}

QexUnicodeString QexxZUQProcedure::ToString() const {
    return _name + "." + GetVersionAsString();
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
    return other ? _name.SortCompare(other->_name) : 1;
}

int QexxZUQProcedure::CompareVersion(const QexxZUQProcedure* other) const {
    if (!other)
        return 1;
    if (const int c = Sign(_major, other->_major))
        return c;
    if (const int c = Sign(_minor, other->_minor))
        return c;
    return Sign(_patch, other->_patch);
}

std::uint32_t QexxZUQProcedure::Hash() const {
    // Unsigned arithmetic wraps by definition. With a name hash of 0, version 1.2.3 gives 527,
    // 16338, 506480 and then 15700883.
    std::uint32_t h = _name.ComputeHashKey() + 527u;
    h = h * 31u + static_cast<std::uint32_t>(_major);
    h = h * 31u + static_cast<std::uint32_t>(_minor);
    return h * 31u + static_cast<std::uint32_t>(_patch);
}

std::uint32_t QexxZUQProcedure::Hash(const QexxZUQProcedure* procedure) {
    return procedure ? procedure->Hash() : 0u;
}
