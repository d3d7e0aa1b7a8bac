#pragma once
// The process's dictionary: loaded at the first GetHQMIDicMgr from the file the variable
// QEX_DICTIONARY_FILE names, or installed (by tests, or by a component that builds one). A dictionary
// that was installed is kept to the end of the process, so elements handed out from it stay valid
// after another one replaces it. Safe from any thread.
#include <memory>
#include <string>

#include <qex/QexDicStore.h>

constexpr const char* QexDicFileVariable = "QEX_DICTIONARY_FILE";

namespace QexDicProcess {
// Makes store the process's dictionary (null: none).
void Install(std::unique_ptr<QexDicStore> store);
// The process's dictionary, loading it from the file on the first call; null when there is none.
QexDicStore* Current();
// True once a dictionary was installed or the file was tried.
bool HasChosen();
} // namespace QexDicProcess
