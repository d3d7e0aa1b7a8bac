/*
 * Holds the out-of-line, defaulted destructor of the read request builder.
 */
#include <havrel/QexIPLMNLVInputHelperRead.h>

QexIPLMNLVInputHelperRead::~QexIPLMNLVInputHelperRead() = default;
