/*
 * Gives the update-stamp query interface a single compiled home for its virtual destructor.
 */
#include <havrel/QexIPLMOpenQueryRetrieveUpdatestamp.h>

QexIPLMOpenQueryRetrieveUpdatestamp::~QexIPLMOpenQueryRetrieveUpdatestamp() = default;
