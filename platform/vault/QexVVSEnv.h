#pragma once
// The virtual vault's environment: the switches that the vault's users read at each call.
class QexVVSEnv {
public:
    static const QexVVSEnv& env();

    // True when query-filter dumps are switched off; false unless set.
    bool AreDumpsOff() const;
    static void SetDumpsOff(bool off);

private:
    QexVVSEnv() = default;
};
