/*
 * Gives the builder-tools interface a single compiled home for its virtual destructor.
 */
#include <havrel/QexIPLMRWxZUQ.h>

QexIPLMRWxZUQ::~QexIPLMRWxZUQ() = default;
