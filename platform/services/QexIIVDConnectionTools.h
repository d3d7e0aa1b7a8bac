#pragma once
// What the runtime asks of the library about the current connections. The library hands one object
// over through its exported GetPLMConnectionTools(void**); it lives until unload and is never deleted
// through this class.
class QexUnicodeString;

class QexIIVDConnectionTools {
public:
    // Connected instances of all repositories.
    virtual int GetNumberOfConnectedInstances() = 0;
    // True when exactly one instance of the repository is connected.
    virtual bool IsConnectedTo(const QexUnicodeString& iRepository) = 0;

protected:
    QexIIVDConnectionTools() = default;
    QexIIVDConnectionTools(const QexIIVDConnectionTools&) = default;
    QexIIVDConnectionTools& operator=(const QexIIVDConnectionTools&) = default;
    ~QexIIVDConnectionTools() = default;
};
