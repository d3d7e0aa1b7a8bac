#pragma once
// PLM identifier of an object: the null identifier or one simple identifier (QexPLMID_Simple). A compact
// value: copies share one immutable body, so copying is cheap and safe across threads.
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <qex/QexPLMID_Simple.h>

class QexPLMTypeH;

class QexPLMID {
public:
    constexpr QexPLMID() = default;
    // The null simple identifier gives the null identifier.
    explicit QexPLMID(const QexPLMID_Simple& simple);

    bool IsNull() const { return !_simple; }
    // S_OK with simple 1 for a simple identifier; E_FAIL with simple 0 for the null identifier.
    HRESULT IsSimple(unsigned char& simple) const;
    // E_FAIL, out unchanged, for the null identifier.
    HRESULT AsSimple(QexPLMID_Simple& out) const;
    // Identifiers here are null or simple, never complex (a path through several objects).
    bool IsComplex() const { return false; }
    // The simple identifiers along the identifier's path, replacing out: one for a simple identifier,
    // none for the null identifier. S_OK, or E_OUTOFMEMORY with out empty.
    HRESULT GetElementaryPath(std::vector<QexPLMID_Simple>& out) const;
    // The handle of the identifier's type on its repository; E_FAIL and the null handle for the null
    // identifier.
    HRESULT GetType(QexPLMTypeH& out) const;
    // E_FAIL and the null name for the null identifier.
    HRESULT GetRepositoryName(QexPLMRepositoryName& out) const;
    // The ids of the object, nil for the null identifier.
    QexPLMID_Any GetPhysicalId() const;
    QexPLMID_Any GetMajorId() const;
    QexPLMID_Any GetLogicalId() const;
    // A simple identifier on a named repository.
    bool IsValidForRemoteUsage() const;

    // -1, 0 or 1; the null identifier comes first, simple ones as QexPLMID_Simple::Compare.
    int Compare(const QexPLMID& other) const;
    // 1 when equal, else 0. Level 1, the one callers ask for, compares every part of the identifiers;
    // no lighter comparison is offered, so every level compares that way.
    int IsEqual(const QexPLMID& other, int level) const;
    std::uint32_t ComputeHashKey() const;

    friend bool operator==(const QexPLMID& a, const QexPLMID& b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const QexPLMID& a, const QexPLMID& b) {
        return a.Compare(b) <=> 0;
    }

private:
    std::shared_ptr<const QexPLMID_Simple> _simple; // null for the null identifier; never changed once made
};

inline constinit const QexPLMID QexPLMID_Null{};

template <> struct std::hash<QexPLMID> {
    std::size_t operator()(const QexPLMID& id) const noexcept { return id.ComputeHashKey(); }
};
