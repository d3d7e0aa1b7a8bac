#pragma once
// Base of the notification classes. It adds nothing to the base object but its own meta class; the
// integer is the notification's platform kind, given 0 by the library's notifications.
#include <qex/QexBaseUnknown.h>

class QexNotification : public QexBaseUnknown {
public:
    explicit QexNotification(int kind) : _kind(kind) {}
    int GetNotificationKind() const { return _kind; }

    static QexMetaClass* MetaObject();
    QexMetaClass* GetMetaObject() const override;

protected:
    ~QexNotification() override = default;

private:
    int _kind;
};
