#pragma once
// Smart pointer holding one reference on a dictionary element of interface I. Each interface names
// its own (HQMIDicClass_var ...) over this template.
#include <utility>

template <class I> class HQMIDicVar {
public:
    HQMIDicVar() = default;
    // Adds a reference: the caller keeps its own.
    HQMIDicVar(I* p) : _ptr(p) {
        if (_ptr)
            _ptr->AddRef();
    }
    HQMIDicVar(const HQMIDicVar& other) : HQMIDicVar(other._ptr) {}
    HQMIDicVar(HQMIDicVar&& other) noexcept : _ptr(std::exchange(other._ptr, nullptr)) {}
    ~HQMIDicVar() { Reset(); }

    HQMIDicVar& operator=(I* p) {
        if (p)
            p->AddRef();
        Reset();
        _ptr = p;
        return *this;
    }
    HQMIDicVar& operator=(const HQMIDicVar& other) { return *this = other._ptr; }
    HQMIDicVar& operator=(HQMIDicVar&& other) noexcept {
        if (this != &other) {
            Reset();
            _ptr = std::exchange(other._ptr, nullptr);
        }
        return *this;
    }

    // Takes over a reference the caller already holds (an out-pointer's).
    void Attach(I* p) {
        Reset();
        _ptr = p;
    }
    I* Detach() { return std::exchange(_ptr, nullptr); }
    void Reset() {
        if (I* p = std::exchange(_ptr, nullptr))
            p->Release();
    }
    // The address of the held pointer, emptied first, for an out-pointer call.
    I** Out() {
        Reset();
        return &_ptr;
    }

    I* operator->() const { return _ptr; }
    operator I*() const { return _ptr; }
    I* Get() const { return _ptr; }
    bool operator!() const { return _ptr == nullptr; }
    bool IsEmpty() const { return _ptr == nullptr; }

    friend bool operator==(const HQMIDicVar& a, const HQMIDicVar& b) { return a._ptr == b._ptr; }

protected:
    I* _ptr = nullptr;
};

#define HQMIDIC_DECLARE_VAR(I)                                                                               \
    class I##_var : public HQMIDicVar<I> {                                                                   \
    public:                                                                                                  \
        using HQMIDicVar<I>::HQMIDicVar;                                                                     \
        using HQMIDicVar<I>::operator=;                                                                      \
    }
