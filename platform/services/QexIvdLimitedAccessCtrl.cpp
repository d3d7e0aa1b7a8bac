#include <qex/QexIvdLimitedAccessCtrl.h>
#include <qex/QexIvdLimitedAccessCtrlTesting.h>

#include <atomic>

namespace {

// Asked and set from any thread: atomic.
std::atomic<HRESULT> theAnswer{S_OK};
std::atomic<int> theQuestions{0};

} // namespace

HRESULT QexIvdLimitedAccessCtrl::IsOperationAllowed(int, int) {
    theQuestions.fetch_add(1);
    return theAnswer.load();
}

namespace QexIvdLimitedAccessCtrlTesting {

void SetAnswer(HRESULT code) {
    theAnswer.store(code);
}

int QuestionCount() {
    return theQuestions.load();
}

void ResetCount() {
    theQuestions.store(0);
}

} // namespace QexIvdLimitedAccessCtrlTesting
