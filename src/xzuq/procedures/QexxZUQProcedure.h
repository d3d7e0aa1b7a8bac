#pragma once
// A server procedure name with a three-part version (major.minor.patch): the JS procedures the client
// calls and the versions a server offers. Its text form is "name.major.minor.patch".
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <qex/QexUloDefaultCollecManager.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexxZUQProcedure {
public:
    // Empty name, 0.0.0.
    QexxZUQProcedure() = default;
    // From "name.major.minor.patch". A number that does not read as a decimal integer gives 0. A text
    // that is not four parts (a name holding "." included) is reported as a failed check and gives the
    // empty 0.0.0 procedure, which no server knows.
    explicit QexxZUQProcedure(const QexUnicodeString& text);
    QexxZUQProcedure(const QexUnicodeString& name, int major, int minor, int patch);
    QexxZUQProcedure(const QexxZUQProcedure&) = default;
    QexxZUQProcedure& operator=(const QexxZUQProcedure&) = default;
    virtual ~QexxZUQProcedure() = default;

    const QexUnicodeString& GetName() const { return _name; }
    void GetVersion(int& major, int& minor, int& patch) const;
    // "major.minor.patch".
    QexUnicodeString GetVersionAsString() const;
    // "name.major.minor.patch".
    QexUnicodeString ToString() const;

    // Three-way: names by the string sort order (its value as is when not 0), then the numbers, major
    // first, as -1, 0 or 1. A null other sorts before: 1. In the static form a null first gives -1, two
    // nulls 0.
    static int Compare(const QexxZUQProcedure* a, const QexxZUQProcedure* b);
    int CompareTo(const QexxZUQProcedure* other) const;
    int CompareName(const QexxZUQProcedure* other) const;
    int CompareVersion(const QexxZUQProcedure* other) const;

    // ((((H + 527) * 31 + Major) * 31 + Minor) * 31 + Patch) in unsigned 32 bits, H the name's hash.
    std::uint32_t Hash() const;
    static std::uint32_t Hash(const QexxZUQProcedure* procedure);

private:
    QexUnicodeString _name;
    std::int32_t _major = 0;
    std::int32_t _minor = 0;
    std::int32_t _patch = 0;
};

// Sets of procedures order and hash by the procedure's own Compare and Hash.
template <> struct QexUloDefaultCollecManager<QexxZUQProcedure> {
    static int Compare(const QexxZUQProcedure& a, const QexxZUQProcedure& b) {
        const int c = QexxZUQProcedure::Compare(&a, &b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    static bool Equal(const QexxZUQProcedure& a, const QexxZUQProcedure& b) { return Compare(a, b) == 0; }
    static std::size_t Hash(const QexxZUQProcedure& a) { return a.Hash(); }
};
