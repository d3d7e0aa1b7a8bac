#include <qex/QexNotification.h>

#include <qex/QexMetaObjects.h>

QexMetaClass* QexNotification::MetaObject() {
    // Built once, under the thread-safe initialisation of the static.
    static QexMetaClass* meta = kbz::internal::fct_RetrieveMetaObject(
        "QexNotification", TypeOfClass_Implementation, QexBaseUnknown::MetaObject(), "QexNull", "System",
        sizeof(QexNotification));
    return meta;
}

QexMetaClass* QexNotification::GetMetaObject() const {
    return MetaObject();
}
