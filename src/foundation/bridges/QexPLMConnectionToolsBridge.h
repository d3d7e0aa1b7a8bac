#pragma once
// The library's connection tools as the runtime sees them. One object per process, built on the first
// GetPLMConnectionTools call and kept until unload.
#include <havrel/HavrelApi.h>
#include <qex/QexIIVDConnectionTools.h>

class QexPLMConnectionToolsBridge : public QexIIVDConnectionTools {
public:
    // 0 (after a failed check) when the connections cannot be listed.
    int GetNumberOfConnectedInstances() override;
    bool IsConnectedTo(const QexUnicodeString& iRepository) override;
};

// Stores the address of the single bridge (as its QexIIVDConnectionTools) into *oTools.
HAVREL_EXTERN_C void GetPLMConnectionTools(void** oTools);
