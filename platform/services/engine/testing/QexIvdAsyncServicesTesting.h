#pragma once
// Test control of the asynchronous-master answer. Safe from any thread.
namespace QexIvdAsyncServicesTesting {

void SetAsyncMaster(bool on);

} // namespace QexIvdAsyncServicesTesting
