/*
 * Gives the abstract query interface a single compiled home for its virtual destructor.
 */
#include <havrel/QexIPLMBasicQueryOnPhysicalIds.h>

QexIPLMBasicQueryOnPhysicalIds::~QexIPLMBasicQueryOnPhysicalIds() = default;
