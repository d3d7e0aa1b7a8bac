// JSON answers: random chunk cuts over documents of every column kind.
#include <qex/QexA5JsonParser.h>

#include "AnswerParserFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QexUloSR<QexA5JsonParser> parser;
    parser.Attach(new QexA5JsonParser());
    answerfuzz::Run(*parser, data, size);
    return 0;
}
