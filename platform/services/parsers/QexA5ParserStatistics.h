#pragma once
// Times of one answer's parsing, fed by a parser listener: S start and F finish (ms since 1970), T the
// time spent inside chunks and N their count, E the server's elapse, the row count. Written by the
// thread that parses, read afterwards by the request's owner.
#include <cstdint>

#include <qex/QexHResult.h>
#include <qex/QexUloSharable.h>

class QexA5ParserStatistics : public QexUloSharable {
public:
    QexA5ParserStatistics() = default;

    void AnswerParsingStarted();
    void ChunkParsingStarted();
    void ChunkParsingFinished();
    void AnswerParsingFinished(std::int64_t iFinishedMs, std::int64_t iServerElapse, int iRows);

    std::int64_t GetStartMs() const { return _start; }
    std::int64_t GetFinishMs() const { return _finish; }
    std::int64_t GetTimeInChunksMs() const { return _inChunks; }
    int GetChunkCount() const { return _chunks; }
    std::int64_t GetServerElapseMs() const { return _serverElapse; }
    int GetRowCount() const { return _rows; }

private:
    std::int64_t _start = 0;
    std::int64_t _finish = 0;
    std::int64_t _chunkStart = 0;
    std::int64_t _inChunks = 0;
    int _chunks = 0;
    std::int64_t _serverElapse = 0;
    int _rows = 0;
};
