#pragma once
// The adapter layer's view of a PLM type. The metadata model's type object answers it through the
// component runtime (a forwarding object bound to the type); the object behind it (GetImpl) is the
// type. Reference counted, compared by identity.
#include <qex/QexBaseUnknown.h>

class QexMetaClass;

// {961D7C72-CAEB-4A3C-963E-9622CC97C7F5}
extern const GUID IID_QexIAdpType;

class QexIAdpType : public QexBaseUnknown {
public:
    static const GUID& ClassId();
    static const char* ClassName();
    static QexMetaClass* MetaObject();
};
