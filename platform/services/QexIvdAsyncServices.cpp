#include <qex/QexIvdAsyncServices.h>
#include <qex/QexIvdAsyncServicesTesting.h>

#include <atomic>

namespace {

// Asked and set from any thread: atomic.
std::atomic<bool> theMaster{true};

} // namespace

bool QexIvdAsyncServices::IsAsyncMaster() {
    return theMaster.load();
}

void QexIvdAsyncServicesTesting::SetAsyncMaster(bool master) {
    theMaster.store(master);
}
