#pragma once
// Base object of every interface and of most objects: reference counting, interface queries,
// meta object and kind tests. The sixteen virtual operations keep this declaration order.
#include <atomic>
#include <cstdint>

#include <qex/IUnknown.h>

class QexMetaClass;
class QexSysChangeComponentStateContext;

class QexBaseUnknown : public IUnknown {
public:
    enum ComponentState { Unknown = 0, Created = 1, Initialized = 2, Started = 3, Stopped = 4, Deleted = 5 };

    // A new object holds one reference: the creator's.
    QexBaseUnknown();
    QexBaseUnknown(const QexBaseUnknown& other);
    QexBaseUnknown(QexBaseUnknown&& other) noexcept;
    // Assignment copies nothing of the identity (the reference count stays the object's own).
    QexBaseUnknown& operator=(const QexBaseUnknown& other);
    QexBaseUnknown& operator=(QexBaseUnknown&& other) noexcept;

    // 0-2
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    unsigned long AddRef() override;
    unsigned long Release() override;
    // 3-6: dispatch is not offered.
    virtual HRESULT GetTypeInfoCount(unsigned int* count);
    virtual HRESULT GetTypeInfo(unsigned int index, unsigned long locale, ITypeInfo** out);
    virtual HRESULT GetIDsOfNames(const GUID& iid, wchar_t** names, unsigned int count, unsigned long locale,
                                  long* ids);
    virtual HRESULT Invoke(long id, const GUID& iid, unsigned long locale, unsigned short flags,
                           DISPPARAMS* params, VARIANT* result, EXCEPINFO* info, unsigned int* argError);
    // 7: the object with one reference when it is a kind of the named class, else null.
    virtual QexBaseUnknown* QueryInterface(const char* interfaceName) const;
    // 8
    virtual ~QexBaseUnknown();
    // 9-15
    virtual QexMetaClass* GetMetaObject() const;
    virtual const char* IsA() const;
    virtual int IsAKindOf(const char* name) const;
    virtual QexBaseUnknown* GetImpl(int level = 0) const;
    virtual int IsNull() const;
    virtual int IsEqual(const QexBaseUnknown* other) const;
    virtual HRESULT ChangeComponentState(ComponentState from, ComponentState to,
                                         const QexSysChangeComponentStateContext* context);

    static QexMetaClass* MetaObject();
    static const GUID& ClassId();
    static const char* ClassName();

    // The current count, for tests and audits.
    unsigned long GetRefCount() const { return _refCount.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint32_t> _refCount; // shared between threads: atomic
};

// {1B1A2F60-8E5C-4D8A-9C7E-0B5A6D1E2F30}
extern const GUID IID_QexBaseUnknown;
