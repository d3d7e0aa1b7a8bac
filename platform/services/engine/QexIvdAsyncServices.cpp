#include <qex/QexIvdAsyncServices.h>

#include <atomic>

namespace {

// Asked and set from any thread: atomic.
std::atomic<bool> theMaster{true};

} // namespace

bool QexIvdAsyncServices::IsAsyncMaster() {
    return theMaster.load();
}

void QexIvdAsyncServices::SetAsyncMaster(bool iOn) {
    theMaster.store(iOn);
}
