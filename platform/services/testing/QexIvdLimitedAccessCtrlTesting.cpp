#include <qex/QexIvdLimitedAccessCtrl.h>
#include <qex/QexIvdLimitedAccessCtrlTesting.h>

#include <atomic>
#include <cstdint>

namespace {

// Asked and set from any thread: atomic.
std::atomic<HRESULT> theAnswer{S_OK};
std::atomic<int> theQuestions{0};
// The latest question's two arguments in one word, so that they are read as asked together.
std::atomic<std::uint64_t> theLastQuestion{~std::uint64_t{0}};

HRESULT Answer(int systemComponent, int operation) {
    theLastQuestion.store(std::uint64_t{static_cast<std::uint32_t>(systemComponent)} << 32 |
                          static_cast<std::uint32_t>(operation));
    theQuestions.fetch_add(1);
    return theAnswer.load();
}

// Questions are counted from the moment the hooks are loaded.
[[maybe_unused]] const bool g_installed = (QexIvdLimitedAccessCtrl::SetPolicy(Answer), true);

} // namespace

namespace QexIvdLimitedAccessCtrlTesting {

void SetAnswer(HRESULT code) {
    theAnswer.store(code);
}

int QuestionCount() {
    return theQuestions.load();
}

Question LastQuestion() {
    const std::uint64_t asked = theLastQuestion.load();
    return {static_cast<int>(static_cast<std::uint32_t>(asked >> 32)),
            static_cast<int>(static_cast<std::uint32_t>(asked))};
}

void ResetCount() {
    theQuestions.store(0);
}

} // namespace QexIvdLimitedAccessCtrlTesting
