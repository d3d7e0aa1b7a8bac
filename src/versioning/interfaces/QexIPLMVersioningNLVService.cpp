/*
 * Holds the out-of-line, defaulted destructor of the versioning service interface.
 */
#include <havrel/QexIPLMVersioningNLVService.h>

QexIPLMVersioningNLVService::~QexIPLMVersioningNLVService() = default;
