#pragma once
// Smart pointer holding one reference on a base object. Typed smart pointers derive from it and
// narrow through CastTo, which queries the interface and stays empty when it is not offered.
#include <utility>

#include <qex/QexBaseUnknown.h>

class QexBaseUnknown_var {
public:
    QexBaseUnknown_var() = default;
    // Adds a reference: the caller keeps its own.
    QexBaseUnknown_var(QexBaseUnknown* p) : _ptr(p) {
        if (_ptr)
            _ptr->AddRef();
    }
    QexBaseUnknown_var(const QexBaseUnknown_var& other) : QexBaseUnknown_var(other._ptr) {}
    QexBaseUnknown_var(QexBaseUnknown_var&& other) noexcept : _ptr(std::exchange(other._ptr, nullptr)) {}
    ~QexBaseUnknown_var() { Reset(); }

    QexBaseUnknown_var& operator=(QexBaseUnknown* p) {
        if (p)
            p->AddRef();
        Reset();
        _ptr = p;
        return *this;
    }
    QexBaseUnknown_var& operator=(const QexBaseUnknown_var& other) { return *this = other._ptr; }
    QexBaseUnknown_var& operator=(QexBaseUnknown_var&& other) noexcept {
        if (this != &other) {
            Reset();
            _ptr = std::exchange(other._ptr, nullptr);
        }
        return *this;
    }

    // Takes over a reference the caller already holds (an out-pointer's).
    void Attach(QexBaseUnknown* p) {
        Reset();
        _ptr = p;
    }
    // Gives the held reference to the caller.
    QexBaseUnknown* Detach() { return std::exchange(_ptr, nullptr); }
    void Reset() {
        if (QexBaseUnknown* p = std::exchange(_ptr, nullptr))
            p->Release();
    }

    QexBaseUnknown* operator->() const { return _ptr; }
    operator QexBaseUnknown*() const { return _ptr; }
    QexBaseUnknown* Get() const { return _ptr; }
    bool operator!() const { return _ptr == nullptr; }
    bool IsEmpty() const { return _ptr == nullptr; }

protected:
    // Queries p for iid and keeps the answer (one reference), or becomes empty.
    void CastTo(IUnknown* p, const GUID& iid) {
        void* found = nullptr;
        if (p && SUCCEEDED(p->QueryInterface(iid, &found)) && found) {
            Reset();
            _ptr = static_cast<QexBaseUnknown*>(static_cast<IUnknown*>(found));
        } else {
            Reset();
        }
    }

    QexBaseUnknown* _ptr = nullptr;
};
