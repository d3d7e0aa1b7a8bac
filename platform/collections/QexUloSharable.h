#pragma once
// Base of the collections library's reference-counted value objects. Virtual operations, in this
// order: QueryInterface, AddRef, Release, Hash, Cmp, the (deleting) destructor. A new object holds one
// reference, its creator's; the last Release deletes it. Copying an object copies none of its identity:
// the copy starts with its own single reference.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include <qex/IUnknown.h>

class QexUloSharable : public IUnknown {
public:
    QexUloSharable();
    QexUloSharable(const QexUloSharable& other);
    QexUloSharable& operator=(const QexUloSharable& other);

    // Answers IID_QexUloSharable and IID_IUnknown with this object and one more reference; any other
    // identifier gives E_NOINTERFACE and a null output. A null output pointer gives E_INVALIDARG.
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    unsigned long AddRef() override;
    unsigned long Release() override;
    // Identity by default: two objects are different values even when their contents match.
    virtual unsigned int Hash() const;
    virtual int Cmp(const QexUloSharable* other) const;
    virtual ~QexUloSharable();

    // Objects are created in one library and deleted by the last Release, possibly from another: the
    // class's own allocation keeps the pair matched.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    // Objects of any sharable class alive in the process now: a reference audit.
    static std::int64_t LiveCount();

    // More than one reference: a writer must copy first.
    bool IsShared() const { return GetRefCount() > 1; }
    unsigned long GetRefCount() const { return _refCount.load(std::memory_order_acquire); }

private:
    std::atomic<std::uint32_t> _refCount; // shared between threads: atomic
};

// {5E2C1A7B-3D4F-4A8B-9C61-7F0E2B4D8A13}
extern const GUID IID_QexUloSharable;
