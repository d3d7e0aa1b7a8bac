#pragma once
// The adapter layer's view of an extension type; answered like QexIAdpType (QexIAdpType.h).
#include <qex/QexBaseUnknown.h>

class QexMetaClass;

// {7A0D9581-6421-403A-919E-D5B8664FB5C4}
extern const GUID IID_QexIAdpExtType;

class QexIAdpExtType : public QexBaseUnknown {
public:
    static const GUID& ClassId();
    static const char* ClassName();
    static QexMetaClass* MetaObject();
};
