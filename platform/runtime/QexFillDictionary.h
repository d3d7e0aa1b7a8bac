#pragma once
// The runtime's interface dictionary: interfaces by identifier, and implementation bindings by
// (implementation, interface) with their creators. Safe from any thread and during static
// initialisation; entries live for the process. A refused registration is reported: an XML trace
// (topic "Dictionary", level "Error", component "QexFillDictionary") when traces are active, else
// one line on standard error.
#include <cstddef>
#include <vector>

#include <qex/QexBaseUnknown.h>
#include <qex/QexMetaClass.h>

// Creates the interface object of a binding over an implementation object.
using QexBindingCreator = IUnknown* (*)(QexBaseUnknown* implementation, QexBaseUnknown* second);
using QexBindingQuery = HRESULT (*)(QexBaseUnknown* object, const GUID& iid);

struct QexDictionaryBinding {
    const QexMetaClass* implementation;
    const QexMetaClass* interface;
    QexBindingCreator creator;
    QexBindingQuery query;
    int flags;
};

class QexFillDictionary {
public:
    // False for a null meta object, or for a second registration of the identifier with another meta
    // object (reported); true, without a second entry, when the same pair comes again.
    static bool Register(const GUID& iid, const QexMetaClass* meta);
    // False for a null meta object, or when the pair is already bound to another creator (reported);
    // true, without a second entry, when the same binding comes again.
    static bool Register(const QexMetaClass* implementation, const QexMetaClass* interface,
                         QexBindingCreator creator, QexBindingQuery query = nullptr, int flags = 1);

    // Look-ups; they load the registered modules first (see QexOMModule).
    static const QexMetaClass* FindInterface(const GUID& iid);
    static const QexDictionaryBinding* FindBinding(const char* implementationName, const GUID& iid);
    // Creates the interface object of the binding of impl's class (or of its nearest base class that
    // has one) to iid, with one reference; null when there is none.
    static IUnknown* CreateBound(QexBaseUnknown* impl, const GUID& iid, QexBaseUnknown* second = nullptr);

    // Every registration in arrival order (interfaces and bindings), for the example and tests.
    struct Entry {
        bool isBinding;
        const QexMetaClass* meta;          // the interface's, or the implementation's
        const QexMetaClass* interfaceMeta; // for a binding
    };
    static std::vector<Entry> Registrations();
    static std::size_t InterfaceCount();
    static std::size_t BindingCount();
};
