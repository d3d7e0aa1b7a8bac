#pragma once
// What the asynchronous process monitor was told since the hooks were loaded (or the last Clear), for
// tests.
#include <vector>

#include <qex/QexAsyncProcessMonitor.h>

namespace QexAsyncProcessMonitorTesting {

using Record = QexAsyncProcessMonitor::Record;

std::vector<Record> Records();
void Clear();

} // namespace QexAsyncProcessMonitorTesting
