/*
 * Implements the shared base object: an atomic reference count, interface queries by identifier or
 * by class name, and kind tests answered by the meta object. An object starts with one reference
 * and deletes itself when Release takes the last one. Both queries add a reference on success,
 * which the caller must release. IsA, IsAKindOf and the query by name all go through the virtual
 * GetMetaObject, so an override there changes the three together.
 */
#include <qex/QexBaseUnknown.h>

#include <qex/QexMetaObjects.h>

const GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID IID_QexBaseUnknown = {
    0x1B1A2F60, 0x8E5C, 0x4D8A, {0x9C, 0x7E, 0x0B, 0x5A, 0x6D, 0x1E, 0x2F, 0x30}};

QexBaseUnknown::QexBaseUnknown() : _refCount(1) {}
// The count belongs to the holders of one object, so it is not copied: copying an object with
// count 3 gives a copy with count 1.
QexBaseUnknown::QexBaseUnknown(const QexBaseUnknown& other) : IUnknown(other), _refCount(1) {}
QexBaseUnknown::QexBaseUnknown(QexBaseUnknown&&) noexcept : _refCount(1) {}
QexBaseUnknown& QexBaseUnknown::operator=(const QexBaseUnknown&) {
    return *this;
}
QexBaseUnknown& QexBaseUnknown::operator=(QexBaseUnknown&&) noexcept {
    return *this;
}
QexBaseUnknown::~QexBaseUnknown() = default;

HRESULT QexBaseUnknown::QueryInterface(const GUID& iid, void** out) {
    if (!out)
        return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_QexBaseUnknown) {
        AddRef();
        *out = this;
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

unsigned long QexBaseUnknown::AddRef() {
    // fetch_add gives the value before the addition, hence the + 1. Relaxed order is enough
    // because the caller already holds a reference.
    return _refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

unsigned long QexBaseUnknown::Release() {
    // acq_rel makes what other threads wrote before their Release visible to the thread that
    // deletes. The result is kept in a local because the member is gone after delete this.
    const std::uint32_t left = _refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

HRESULT QexBaseUnknown::GetTypeInfoCount(unsigned int*) {
    return E_NOTIMPL;
}
HRESULT QexBaseUnknown::GetTypeInfo(unsigned int, unsigned long, ITypeInfo**) {
    return E_NOTIMPL;
}
HRESULT QexBaseUnknown::GetIDsOfNames(const GUID&, wchar_t**, unsigned int, unsigned long, long*) {
    return E_NOTIMPL;
}
HRESULT QexBaseUnknown::Invoke(long, const GUID&, unsigned long, unsigned short, DISPPARAMS*, VARIANT*,
                               EXCEPINFO*, unsigned int*) {
    return E_NOTIMPL;
}

QexBaseUnknown* QexBaseUnknown::QueryInterface(const char* interfaceName) const {
    if (!IsAKindOf(interfaceName))
        return nullptr;
    auto* self = const_cast<QexBaseUnknown*>(this);
    self->AddRef();
    return self;
}

QexMetaClass* QexBaseUnknown::GetMetaObject() const {
    return MetaObject();
}

const char* QexBaseUnknown::IsA() const {
    return GetMetaObject()->ClassName();
}

int QexBaseUnknown::IsAKindOf(const char* name) const {
    return GetMetaObject()->IsAKindOf(name) ? 1 : 0;
}

QexBaseUnknown* QexBaseUnknown::GetImpl(int) const {
    // Adds no reference, unlike QueryInterface: the caller must not release the result.
    return const_cast<QexBaseUnknown*>(this);
}

int QexBaseUnknown::IsNull() const {
    return 0;
}

int QexBaseUnknown::IsEqual(const QexBaseUnknown* other) const {
    // Compares identity, not content; a null other gives 0.
    return other == this ? 1 : 0;
}

HRESULT QexBaseUnknown::ChangeComponentState(ComponentState, ComponentState,
                                             const QexSysChangeComponentStateContext*) {
    return S_OK;
}

QexMetaClass* QexBaseUnknown::MetaObject() {
    // Built at first use under the guard; the runtime's own class has no base.
    static QexMetaClass* meta =
        kbz::internal::fct_InitMetaObjectItf(IID_QexBaseUnknown, nullptr, "QexBaseUnknown", "System");
    return meta;
}

const GUID& QexBaseUnknown::ClassId() {
    return IID_QexBaseUnknown;
}

const char* QexBaseUnknown::ClassName() {
    return MetaObject()->ClassName();
}
