/*
 * Gives each notification a default that does nothing and answers S_OK, so a listener overrides
 * just the events it needs.
 */
#include <qex/QexA5ParserListener.h>

QexA5ParserListener::~QexA5ParserListener() = default;
HRESULT QexA5ParserListener::HandleParsingStarted() {
    return S_OK;
}
HRESULT QexA5ParserListener::HandleParsingFinished(std::int64_t, std::int64_t, int) {
    return S_OK;
}
HRESULT QexA5ParserListener::HandleParsingStartedChunck() {
    return S_OK;
}
HRESULT QexA5ParserListener::HandleParsingFinishedChunck() {
    return S_OK;
}
