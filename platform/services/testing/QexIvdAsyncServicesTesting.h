#pragma once
// Test control of the asynchronous services.
namespace QexIvdAsyncServicesTesting {

// Makes every later IsAsyncMaster answer the value; true is the default.
void SetAsyncMaster(bool master);

} // namespace QexIvdAsyncServicesTesting
