/*
 * Holds the out-of-line, defaulted destructor of the write request builder.
 */
#include <havrel/QexIPLMNLVInputHelperWrite.h>

QexIPLMNLVInputHelperWrite::~QexIPLMNLVInputHelperWrite() = default;
