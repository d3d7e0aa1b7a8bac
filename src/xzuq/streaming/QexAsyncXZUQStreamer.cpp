/*
 * Holds the memory stream and the status of a request body, and derives the names that bodies use.
 * Start opens the stream, Close closes it and GetResult fetches the text, recording a failed fetch
 * in the same status as a refused instruction. GetSet asks the set pool first and otherwise writes
 * an add_set call through the derived class, so the stream must already be started.
 */
#include <havrel/QexAsyncXZUQStreamer.h>

#include <string>

#include <havrel/QexAsyncXZUQPrivateRessources.h>
#include <qex/QexUloHex.h>

QexAsyncXZUQStreamer::QexAsyncXZUQStreamer()
    : _trace("AddModDelSet", "Server-side sets of the server-query layer", "STDERR", 1024, 1) {}

QexAsyncXZUQStreamer::~QexAsyncXZUQStreamer() = default;

QexUloTextStream& QexAsyncXZUQStreamer::Start() {
    _stream.StartMemoryOutput();
    return _stream;
}

QexUloTextStream& QexAsyncXZUQStreamer::Close() {
    _stream.Close();
    return _stream;
}

QexUloTextStream& QexAsyncXZUQStreamer::GetResult(QexUnicodeString& text) {
    if (const HRESULT hr = _stream.GetResult(text); FAILED(hr))
        _refuse(hr);
    return _stream;
}

void QexAsyncXZUQStreamer::_refuse(HRESULT code) {
    if (SUCCEEDED(_status))
        _status = code;
}

void QexAsyncXZUQStreamer::GetSet(std::uint64_t requestId, QexUuid& set, bool& reserved) {
    reserved = false;
    // Only S_OK counts as a lent set; another success code, such as S_FALSE, also leads to a new
    // set.
    if (QexAsyncXZUQPrivateRessources::xZuqRessources().GetSetID(requestId, set) == S_OK)
        return;
    set = QexUuid();
    const QexUnicodeString text = GetIdText(set);
    _trace.Write(
        ("QexAsyncXZUQStreamer::GetSet -                 NO MORE STATIC SET available!!! - request id: " +
         std::to_string(requestId) +
         " - set id: " + (text.GetLengthInByte() == 32 ? text.str() : std::string("invalid uuid")))
            .c_str(),
        3);
    StreamAddSet(set, "reserveset");
    reserved = true;
}

QexUnicodeString QexAsyncXZUQStreamer::GetIdText(const QexUuid& id) {
    return QexUlo::UuidToHex(id);
}

QexUnicodeString QexAsyncXZUQStreamer::GetSetName(const QexUuid& set) {
    return set.IsNull() ? QexUnicodeString() : QexUnicodeString("autoset:") + GetIdText(set).str();
}

void QexAsyncXZUQStreamer::GetStaticMappingName(bool withPrefix, QexUnicodeString& name) {
    if (withPrefix)
        name += "STATIC_MAPPING_";
    name += GetIdText(QexUuid());
}

// Numbers start at 1 and the table at 0, so 2 gives names[1], "startswithsequence", while 0 and 8
// give an empty text.
QexUnicodeString QexAsyncXZUQStreamer::GetMatchlistOperatorName(std::uint32_t number) {
    static const char* const names[] = {"startswithany",    "startswithsequence", "endswithany",
                                        "endswithsequence", "containsany",        "containssequence",
                                        "subsetof"};
    return number >= 1 && number <= 7 ? QexUnicodeString(names[number - 1]) : QexUnicodeString();
}

// A role such as "a|b" is turned down because its delimiter would split the clause; an empty role
// passes.
bool QexAsyncXZUQStreamer::IsSafeRole(std::string_view role) {
    return role.find_first_of("',|") == std::string_view::npos;
}
