/*
 * Implements a reference count held inside the object, which starts at 1 and deletes the object on
 * reaching 0, along with a process-wide tally of live objects and a default hash and order taken
 * from the address.
 */
#include <qex/QexUloSharable.h>

#include <functional>
#include <new>

namespace {
std::atomic<std::int64_t> g_live{0}; // objects alive, from any thread: atomic
} // namespace

const GUID IID_QexUloSharable = {
    0x5E2C1A7B, 0x3D4F, 0x4A8B, {0x9C, 0x61, 0x7F, 0x0E, 0x2B, 0x4D, 0x8A, 0x13}};

QexUloSharable::QexUloSharable() : _refCount(1) {
    g_live.fetch_add(1, std::memory_order_relaxed);
}

QexUloSharable::QexUloSharable(const QexUloSharable&) : QexUloSharable() {}

// The count belongs to the holders of this object, so assignment leaves it alone.
QexUloSharable& QexUloSharable::operator=(const QexUloSharable&) {
    return *this;
}

QexUloSharable::~QexUloSharable() {
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

HRESULT QexUloSharable::QueryInterface(const GUID& iid, void** out) {
    if (!out)
        return E_INVALIDARG;
    if (iid == IID_QexUloSharable || iid == IID_IUnknown) {
        AddRef();
        *out = static_cast<IUnknown*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

unsigned long QexUloSharable::AddRef() {
    return _refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

unsigned long QexUloSharable::Release() {
    // The result is kept in a local because no member may be read after the delete.
    // Acquire-release ordering makes other threads' earlier writes visible to the one that
    // destroys the object.
    const std::uint32_t left = _refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

unsigned int QexUloSharable::Hash() const {
    return static_cast<unsigned int>(std::hash<const void*>{}(this));
}

int QexUloSharable::Cmp(const QexUloSharable* other) const {
    if (!other)
        return 1;
    // std::less orders unrelated pointers consistently, which the built-in < does not guarantee.
    const std::less<const QexUloSharable*> less;
    return less(this, other) ? -1 : (less(other, this) ? 1 : 0);
}

void* QexUloSharable::operator new(std::size_t size) {
    return ::operator new(size);
}

void QexUloSharable::operator delete(void* p) noexcept {
    ::operator delete(p);
}

std::int64_t QexUloSharable::LiveCount() {
    return g_live.load(std::memory_order_relaxed);
}
