#pragma once
// The engine's side of the recorder of QexAsyncEngineTesting: what it was asked to create and what it
// posted. Entries are kept in order; safe from any thread.
#include <qex/QexAsyncEngineTesting.h>

namespace QexAsyncEngineRecorder {

// True once a test has cleared the record; before that nothing is kept.
bool IsRecording();

void AddLogicalTask(QexAsyncEngineTesting::LogicalTask iEntry);
void AddBuilder(QexAsyncEngineTesting::Builder iEntry);
void AddPhysicalTask(QexAsyncEngineTesting::PhysicalTask iEntry);
void AddPost(QexAsyncEngineTesting::Post iEntry);

} // namespace QexAsyncEngineRecorder
