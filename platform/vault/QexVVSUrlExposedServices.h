#pragma once
// Services of the virtual vault offered to its clients.
#include <qex/QexHResult.h>
#include <qex/QexVVSFCSUrlData.h>
#include <qex/QexVVSUrl.h>

class QexVVSUrlExposedServices {
public:
    QexVVSUrlExposedServices() = delete;

    // The file-server URL of one stream:
    //     fcs://<repository>/<physicalId>?logicalid=..&majorid=..&type=..&filename=..&sd=..
    // with every part percent-encoded. E_INVALIDARG, url untouched, when the repository, the physical
    // identifier, the file name or the descriptor is empty. Safe from any thread.
    static HRESULT CreateFCSUrlFromData(const QexVVSFCSUrlData& data, QexVVSUrl& url);
};
