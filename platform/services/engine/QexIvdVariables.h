#pragma once
// Host-application variables of the runtime: whether the host wants long start-up work started without
// waiting. False unless set.
class QexIvdVariables {
public:
    QexIvdVariables() = delete;
    static bool IsHostApplicationStartWithoutWaiting();
    static void SetHostApplicationStartWithoutWaiting(bool iOn);
};
