#pragma once
// The name of a repository. The empty name is the null name: both mean "all repositories" where a
// caller asks for one, and neither equals a named repository.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QexPLMRepositoryName {
public:
    constexpr QexPLMRepositoryName() = default;
    // From text characters; a null pointer gives the null name.
    explicit QexPLMRepositoryName(const char* name) : _name(name ? name : "") {}
    explicit QexPLMRepositoryName(std::string_view name) : _name(name) {}

    static const QexPLMRepositoryName Null;

    bool IsNull() const { return _name.empty(); }
    const std::string& str() const { return _name; }
    const char* c_str() const { return _name.c_str(); }
    operator std::string_view() const { return _name; }
    std::uint32_t ComputeHashKey() const;

    friend bool operator==(const QexPLMRepositoryName&, const QexPLMRepositoryName&) = default;
    friend std::strong_ordering operator<=>(const QexPLMRepositoryName&,
                                            const QexPLMRepositoryName&) = default;

private:
    std::string _name;
};

// Constant-initialised where the standard library allows it (an empty string needs no allocation).
inline const QexPLMRepositoryName QexPLMRepositoryName::Null{};
inline constexpr const QexPLMRepositoryName& QexPLMRepositoryName_Null = QexPLMRepositoryName::Null;

template <> struct std::hash<QexPLMRepositoryName> {
    std::size_t operator()(const QexPLMRepositoryName& n) const noexcept { return n.ComputeHashKey(); }
};
