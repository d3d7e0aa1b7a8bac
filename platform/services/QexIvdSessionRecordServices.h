#pragma once
// Session recording of the runtime system services.
#include <qex/QexHResult.h>

class QexHashDico;
class QexIComSidlStreamTube;

class QexIvdSessionRecordServices {
public:
    QexIvdSessionRecordServices() = delete;

    // Recording tubes are not offered here: E_NOTIMPL, and *tube (when given) is set to null.
    static HRESULT CreateTube(QexHashDico* parameters, QexIComSidlStreamTube** tube);
};
