#pragma once
// A shared reference: holds one reference on an interface or sharable object (anything with AddRef
// and Release) and gives it back when it lets go. Building from a raw pointer adds a reference (the
// caller keeps its own); Attach takes over a reference the caller already holds (an out-pointer's).
#include <cstddef>
#include <type_traits>
#include <utility>

#include <qex/QexUloDefaultCollecManager.h>

template <class T> class QexUloSR {
public:
    QexUloSR() = default;
    QexUloSR(std::nullptr_t) {}
    QexUloSR(T* p) : _ptr(p) {
        if (_ptr)
            _ptr->AddRef();
    }
    QexUloSR(const QexUloSR& other) : QexUloSR(other._ptr) {}
    QexUloSR(QexUloSR&& other) noexcept : _ptr(std::exchange(other._ptr, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> QexUloSR(const QexUloSR<U>& other) : QexUloSR(other.Get()) {}
    ~QexUloSR() { Reset(); }

    QexUloSR& operator=(T* p) {
        if (p)
            p->AddRef();
        T* old = std::exchange(_ptr, p);
        if (old)
            old->Release();
        return *this;
    }
    QexUloSR& operator=(const QexUloSR& other) { return *this = other._ptr; }
    QexUloSR& operator=(QexUloSR&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(_ptr, std::exchange(other._ptr, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }

    void Attach(T* p) {
        T* old = std::exchange(_ptr, p);
        if (old)
            old->Release();
    }
    // Hands the held reference to the caller; the shared reference is then empty.
    T* Detach() { return std::exchange(_ptr, nullptr); }
    void Reset() {
        if (T* old = std::exchange(_ptr, nullptr))
            old->Release();
    }

    T* Get() const { return _ptr; }
    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    bool IsNull() const { return _ptr == nullptr; }

    friend bool operator==(const QexUloSR& a, const QexUloSR& b) { return a._ptr == b._ptr; }
    friend bool operator==(const QexUloSR& a, const T* b) { return a._ptr == b; }

private:
    T* _ptr = nullptr;
};

// Collections of shared references order, match and hash by the objects, as collections of pointers do.
template <class U> struct QexUloDefaultCollecManager<QexUloSR<U>> {
    using Pointers = QexUloDefaultCollecManager<U*>;
    static int Compare(const QexUloSR<U>& a, const QexUloSR<U>& b) {
        return Pointers::Compare(a.Get(), b.Get());
    }
    static bool Equal(const QexUloSR<U>& a, const QexUloSR<U>& b) {
        return Pointers::Equal(a.Get(), b.Get());
    }
    static std::size_t Hash(const QexUloSR<U>& a) { return Pointers::Hash(a.Get()); }
};
