/*
 * Gives the expand-request interface a single compiled home for its virtual destructor.
 */
#include <havrel/QexIPLMxZUQExpandRequest.h>

QexIPLMxZUQExpandRequest::~QexIPLMxZUQExpandRequest() = default;
