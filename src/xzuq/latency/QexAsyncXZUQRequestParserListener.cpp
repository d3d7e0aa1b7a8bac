/*
 * Passes each parser callback on to the matching call of the statistics and answers S_OK with or
 * without them, so the parser sees no difference.
 */
#include <havrel/QexAsyncXZUQRequestParserListener.h>

HRESULT QexAsyncXZUQRequestParserListener::HandleParsingStarted() {
    if (_statistics)
        _statistics->AnswerParsingStarted();
    return S_OK;
}

// The finish time comes from the parser; the other three callbacks pass on no time.
HRESULT QexAsyncXZUQRequestParserListener::HandleParsingFinished(std::int64_t iFinishedMs,
                                                                 std::int64_t iServerElapse, int iRows) {
    if (_statistics)
        _statistics->AnswerParsingFinished(iFinishedMs, iServerElapse, iRows);
    return S_OK;
}

HRESULT QexAsyncXZUQRequestParserListener::HandleParsingStartedChunck() {
    if (_statistics)
        _statistics->ChunkParsingStarted();
    return S_OK;
}

HRESULT QexAsyncXZUQRequestParserListener::HandleParsingFinishedChunck() {
    if (_statistics)
        _statistics->ChunkParsingFinished();
    return S_OK;
}
