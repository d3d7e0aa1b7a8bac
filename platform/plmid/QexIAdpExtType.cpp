#include <qex/QexIAdpExtType.h>

#include <qex/QexMetaObjects.h>

const GUID IID_QexIAdpExtType = {
    0x7A0D9581, 0x6421, 0x403A, {0x91, 0x9E, 0xD5, 0xB8, 0x66, 0x4F, 0xB5, 0xC4}};

const GUID& QexIAdpExtType::ClassId() {
    return IID_QexIAdpExtType;
}

QexMetaClass* QexIAdpExtType::MetaObject() {
    // Built once, at first use, under the thread-safe initialisation of local statics.
    static QexMetaClass* meta = kbz::internal::fct_InitMetaObjectItf(
        IID_QexIAdpExtType, QexBaseUnknown::MetaObject(), "QexIAdpExtType", "System");
    return meta;
}

const char* QexIAdpExtType::ClassName() {
    return MetaObject()->ClassName();
}
