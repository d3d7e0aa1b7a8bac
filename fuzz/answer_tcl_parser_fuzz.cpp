// TCL answers: random chunk cuts over lines of every column kind.
#include <qex/QexA5TclParser.h>

#include "AnswerParserFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QexUloSR<QexA5TclParser> parser;
    parser.Attach(new QexA5TclParser());
    answerfuzz::Run(*parser, data, size);
    return 0;
}
