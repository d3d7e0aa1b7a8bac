#include <qex/QexIAdpType.h>

#include <qex/QexMetaObjects.h>

const GUID IID_QexIAdpType = {0x961D7C72, 0xCAEB, 0x4A3C, {0x96, 0x3E, 0x96, 0x22, 0xCC, 0x97, 0xC7, 0xF5}};

const GUID& QexIAdpType::ClassId() {
    return IID_QexIAdpType;
}

QexMetaClass* QexIAdpType::MetaObject() {
    // Built once, at first use, under the thread-safe initialisation of local statics.
    static QexMetaClass* meta = kbz::internal::fct_InitMetaObjectItf(
        IID_QexIAdpType, QexBaseUnknown::MetaObject(), "QexIAdpType", "System");
    return meta;
}

const char* QexIAdpType::ClassName() {
    return MetaObject()->ClassName();
}
