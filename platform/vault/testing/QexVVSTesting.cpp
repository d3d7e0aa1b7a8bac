#include <qex/QexVVSEnv.h>
#include <qex/QexVVSTesting.h>
#include <qex/QexVVSUtils.h>

namespace QexVVSTesting {

void SetNewDirectoryPath(const char* path) {
    QexVVSUtils::SetNewDirectoryPath(path);
}

void SetTraceCounter(int value) {
    QexVVSUtils::SetTraceCounter(value);
}

void SetDumpsOff(bool off) {
    QexVVSEnv::SetDumpsOff(off);
}

} // namespace QexVVSTesting
