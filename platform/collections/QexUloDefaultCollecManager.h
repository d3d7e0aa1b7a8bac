#pragma once
// Element managers: how a collection orders, matches and hashes its elements.
//
// A manager offers three statics:
//     int Compare(const T&, const T&)        -1, 0 or 1 (ordered sets and maps, sorting, array comparison)
//     bool Equal(const T&, const T&)         hashed sets and maps, Locate
//     std::size_t Hash(const T&)             hashed sets and maps
// The default manager asks the element itself. For a value: SortCompare, then <=>, then a three-way
// Compare, then <; ==; ComputeHashKey, then Hash, then std::hash. For a pointer: null equals null, sorts
// before any other pointer and hashes to 0; two objects are compared by the class's static
// Compare(a, b), else by a->Compare(*b), else by a->Cmp(b), else by address, and hashed by
// ComputeHashKey, else Hash, else the address. The members asked must be const. A type with other
// needs specialises QexUloDefaultCollecManager or hands its own manager to the collection.
#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>

namespace QexUloDetail {

template <class R> constexpr int Sign(const R& r) {
    if constexpr (std::is_same_v<R, std::partial_ordering> || std::is_same_v<R, std::weak_ordering> ||
                  std::is_same_v<R, std::strong_ordering>)
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    else
        return r < R{} ? -1 : (R{} < r ? 1 : 0);
}

} // namespace QexUloDetail

template <class T> struct QexUloDefaultCollecManager {
    static int Compare(const T& a, const T& b) {
        if constexpr (requires { a.SortCompare(b); })
            return QexUloDetail::Sign(a.SortCompare(b));
        else if constexpr (std::three_way_comparable<T>)
            return QexUloDetail::Sign(a <=> b);
        else if constexpr (requires { a.Compare(b); })
            return QexUloDetail::Sign(a.Compare(b));
        else
            return a < b ? -1 : (b < a ? 1 : 0);
    }
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::equality_comparable<T>)
            return a == b;
        else
            return Compare(a, b) == 0;
    }
    static std::size_t Hash(const T& a) {
        if constexpr (requires { a.ComputeHashKey(); })
            return static_cast<std::size_t>(a.ComputeHashKey());
        else if constexpr (requires { a.Hash(); })
            return static_cast<std::size_t>(a.Hash());
        else
            return std::hash<T>{}(a);
    }
};

template <class U> struct QexUloDefaultCollecManager<U*> {
    static int Compare(const U* a, const U* b) {
        if (!a || !b)
            return a ? 1 : (b ? -1 : 0);
        if constexpr (requires { U::Compare(a, b); })
            return QexUloDetail::Sign(U::Compare(a, b));
        else if constexpr (requires { a->Compare(*b); })
            return QexUloDetail::Sign(a->Compare(*b));
        else if constexpr (requires { a->Cmp(b); })
            return QexUloDetail::Sign(a->Cmp(b));
        else
            return std::less<const U*>{}(a, b) ? -1 : (std::less<const U*>{}(b, a) ? 1 : 0);
    }
    static bool Equal(const U* a, const U* b) { return a == b || Compare(a, b) == 0; }
    static std::size_t Hash(const U* a) {
        if (!a)
            return 0;
        if constexpr (requires { a->ComputeHashKey(); })
            return static_cast<std::size_t>(a->ComputeHashKey());
        else if constexpr (requires { a->Hash(); })
            return static_cast<std::size_t>(a->Hash());
        else
            return std::hash<const U*>{}(a);
    }
};

// Adapters that let standard containers use a manager.
template <class T, class M> struct QexUloManagerLess {
    bool operator()(const T& a, const T& b) const { return M::Compare(a, b) < 0; }
};
template <class T, class M> struct QexUloManagerHash {
    std::size_t operator()(const T& a) const { return M::Hash(a); }
};
template <class T, class M> struct QexUloManagerEqual {
    bool operator()(const T& a, const T& b) const { return M::Equal(a, b); }
};

namespace QexUloDetail {

// The same through pointers: indexes that point at elements stored elsewhere.
template <class T, class M> struct DerefLess {
    bool operator()(const T* a, const T* b) const { return M::Compare(*a, *b) < 0; }
};
template <class T, class M> struct DerefHash {
    std::size_t operator()(const T* a) const { return M::Hash(*a); }
};
template <class T, class M> struct DerefEqual {
    bool operator()(const T* a, const T* b) const { return M::Equal(*a, *b); }
};

} // namespace QexUloDetail
