#pragma once
// One interface of a stand-in object that offers several: it shares its owner's reference count and
// answers interface queries through its owner, so every interface of the object reaches every other.
#include <qex/QexBaseUnknown.h>

template <class Base> class QexPLMAdapterPart : public Base {
public:
    explicit QexPLMAdapterPart(QexBaseUnknown& owner) : _owner(owner) {}
    QexPLMAdapterPart(const QexPLMAdapterPart&) = delete;
    QexPLMAdapterPart& operator=(const QexPLMAdapterPart&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override { return _owner.QueryInterface(iid, out); }
    unsigned long AddRef() override { return _owner.AddRef(); }
    unsigned long Release() override { return _owner.Release(); }

protected:
    QexBaseUnknown& _owner;
};
