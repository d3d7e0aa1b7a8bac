#pragma once
// Test hooks of the metadata dictionary: installing a dictionary, call counters per (element,
// operation), injected result codes, fresh-wrapper mode and reference audits. Every hook works on the
// process's current dictionary and is safe from any thread.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include <qex/QexHResult.h>

class QexDicBuilder;

namespace QexDicTesting {

// Make the dictionary read from a file, a description or a builder the process's dictionary. On
// refusal the answer is false, message (when given) holds the reader's text, and the process keeps
// the dictionary it had.
bool InstallFile(const std::string& path, std::string* message = nullptr);
bool InstallJson(const nlohmann::ordered_json& description, std::string* message = nullptr,
                 const std::string& source = "description");
bool Install(const QexDicBuilder& builder, std::string* message = nullptr);
// No dictionary: GetHQMIDicMgr answers E_FAIL.
void Uninstall();
// True once the process's dictionary was installed or read from the file that QEX_DICTIONARY_FILE
// names: the variable is not read after that.
bool HasChosen();

// Calls of the operation on the elements of that name (the manager's are counted on "HQMIDicMgr")
// since the dictionary was installed or the counters were reset; the operation by its name.
unsigned CallCount(std::string_view element, std::string_view operation);
// Calls of the operation on every element.
unsigned CallCount(std::string_view operation);
void ResetCounts();

// The operation on the elements of that name answers code, the next times calls (-1: every call).
// False for an unknown operation or without a dictionary.
bool InjectFault(std::string_view element, std::string_view operation, HRESULT code, int times = -1);
void ClearFaults();

// Fresh-wrapper mode: every element handed out and every interface query gives a new object, while
// GetImpl of each gives the one object of the element.
void SetFreshWrappers(bool on);

// Element objects alive in the process (the dictionaries' own included).
long LiveElements();
// References that callers hold on the elements and the manager of the current dictionary (0 once
// every reference handed out was released).
long HeldReferences();

} // namespace QexDicTesting
