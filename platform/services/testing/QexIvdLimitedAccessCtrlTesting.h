#pragma once
// Test control of the access gate.
#include <qex/QexHResult.h>

namespace QexIvdLimitedAccessCtrlTesting {

// Makes every later question answer the code; S_OK allows again.
void SetAnswer(HRESULT code);
// Questions asked since the last ResetCount, from any thread.
int QuestionCount();
struct Question {
    int systemComponent;
    int operation;
};
// The arguments of the latest question; {-1, -1} before the first one.
Question LastQuestion();
void ResetCount();

} // namespace QexIvdLimitedAccessCtrlTesting
