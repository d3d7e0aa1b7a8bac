/*
 * Holds the descriptive data of a class and answers questions about its ancestry by following the
 * base pointers.
 */
#include <qex/QexMetaClass.h>

#include <cstring>
#include <utility>

QexMetaClass::QexMetaClass(const GUID& id, const QexMetaClass* base, std::string name, std::string framework,
                           ENUMTypeOfClass kind, std::string lateType, std::size_t instanceSize)
    : _id(id), _base(base), _name(std::move(name)), _framework(std::move(framework)), _kind(kind),
      _lateType(std::move(lateType)), _size(instanceSize) {}

bool QexMetaClass::IsAKindOf(const char* name) const {
    if (!name)
        return false;
    // Starts at this class, so a class is a kind of itself; names are compared by content and
    // case.
    for (const QexMetaClass* m = this; m; m = m->_base)
        if (m->_name == name)
            return true;
    return false;
}

// Only the pointers are kept, so both meta objects must outlive this one.
void QexMetaClass::SetTieParts(const QexMetaClass* interfaceMeta, const QexMetaClass* implementationMeta) {
    _interfaceMeta = interfaceMeta;
    _implementationMeta = implementationMeta;
}

QexBaseUnknown* QexMetaClass::CreateItself() const {
    return _factory ? _factory() : nullptr;
}
