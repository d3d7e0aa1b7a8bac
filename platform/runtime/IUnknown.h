#pragma once
// The first three operations of every reference-counted object.
#include <qex/QexGUID.h>
#include <qex/QexHResult.h>

// Opaque types that only pass through the dispatch operations.
struct ITypeInfo;
struct DISPPARAMS;
struct EXCEPINFO;
struct tagVARIANT;
using VARIANT = tagVARIANT;

class IUnknown {
public:
    virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    IUnknown() = default;
    IUnknown(const IUnknown&) = default;
    IUnknown& operator=(const IUnknown&) = default;
    ~IUnknown() = default;
};

// {00000000-0000-0000-C000-000000000046}
extern const GUID IID_IUnknown;
