/*
 * Records clock readings around the parsing and sums the time spent in chunks. Chunk calls must
 * come in pairs, since a finish is measured from the latest chunk start.
 */
#include <qex/QexA5ParserStatistics.h>

#include <qex/QexUloTime.h>

void QexA5ParserStatistics::AnswerParsingStarted() {
    _start = QexUloTime::CurrentTimeMillis();
}

void QexA5ParserStatistics::ChunkParsingStarted() {
    _chunkStart = QexUloTime::CurrentTimeMillis();
}

void QexA5ParserStatistics::ChunkParsingFinished() {
    _inChunks += QexUloTime::CurrentTimeMillis() - _chunkStart;
    ++_chunks;
}

void QexA5ParserStatistics::AnswerParsingFinished(std::int64_t finishedMs, std::int64_t serverElapse,
                                                  int rows) {
    _finish = finishedMs;
    _serverElapse = serverElapse;
    _rows = rows;
}
