#pragma once
// Meta object of an interface, an implementation class or a TIE forwarding class. Owned by the
// runtime and kept for the life of the process; never copied.
#include <cstddef>
#include <string>

#include <qex/QexGUID.h>

class QexBaseUnknown;

enum ENUMTypeOfClass {
    TypeOfClass_Interface = 0,
    TypeOfClass_Implementation = 1,
    TypeOfClass_TIE = 6,
};

class QexMetaClass {
public:
    using Factory = QexBaseUnknown* (*)();

    QexMetaClass(const GUID& id, const QexMetaClass* base, std::string name, std::string framework,
                 ENUMTypeOfClass kind, std::string lateType = {}, std::size_t instanceSize = 0);
    QexMetaClass(const QexMetaClass&) = delete;
    QexMetaClass& operator=(const QexMetaClass&) = delete;

    const char* ClassName() const { return _name.c_str(); }
    const QexMetaClass* GetBase() const { return _base; }
    const GUID& ClassId() const { return _id; }
    const char* Framework() const { return _framework.c_str(); }
    ENUMTypeOfClass TypeOfClass() const { return _kind; }
    const char* LateType() const { return _lateType.c_str(); }
    std::size_t InstanceSize() const { return _size; }

    // True when this class or one of its bases has the name.
    bool IsAKindOf(const char* name) const;

    // A TIE class forwards one interface to one implementation class.
    const QexMetaClass* GetInterfaceMeta() const { return _interfaceMeta; }
    const QexMetaClass* GetImplementationMeta() const { return _implementationMeta; }
    void SetTieParts(const QexMetaClass* interfaceMeta, const QexMetaClass* implementationMeta);

    // A new default instance (one reference) when a factory was given, else null.
    QexBaseUnknown* CreateItself() const;
    void SetFactory(Factory factory) { _factory = factory; }

private:
    GUID _id;
    const QexMetaClass* _base;
    std::string _name;
    std::string _framework;
    ENUMTypeOfClass _kind;
    std::string _lateType;
    std::size_t _size;
    const QexMetaClass* _interfaceMeta = nullptr;
    const QexMetaClass* _implementationMeta = nullptr;
    Factory _factory = nullptr;
};
