#pragma once
// Asynchronous services of the runtime system services: whether this process is the asynchronous
// master (the one that may ask providers to build masks). True unless a test says otherwise.
// Safe from any thread.
class QexIvdAsyncServices {
public:
    QexIvdAsyncServices() = delete;

    static bool IsAsyncMaster();
};
