#pragma once
// Constants of the multi-process asynchronous layer: the store name of massive-link uploads.
#include <qex/QexUnicodeString.h>

class QexIvdAsyncMPConstants {
public:
    static QexIvdAsyncMPConstants& GetAsyncMPConstants();

    QexUnicodeString GetStoreName() const;
    // Settable for tests and hosts; "STORE" by default.
    void SetStoreName(const QexUnicodeString& iName);

private:
    QexIvdAsyncMPConstants() = default;
};
