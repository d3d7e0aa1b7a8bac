#pragma once
// Told when an answer's parsing starts and finishes, as a whole and chunk by chunk. Called on the
// thread that feeds the parser. Reference counted; the parser holds one reference per listener.
#include <cstdint>

#include <qex/QexHResult.h>
#include <qex/QexUloSharable.h>

class QexA5ParserListener : public QexUloSharable {
public:
    virtual ~QexA5ParserListener();
    virtual HRESULT HandleParsingStarted();
    // iServerElapse: the server's own elapse in ms (0 when the answer gave none); iRows: rows kept.
    virtual HRESULT HandleParsingFinished(std::int64_t iFinishedMs, std::int64_t iServerElapse, int iRows);
    virtual HRESULT HandleParsingStartedChunck();
    virtual HRESULT HandleParsingFinishedChunck();
};
