#pragma once
// The namespace URI of the "executeSequence" documents sent to the server-query service.
#include <havrel/HavrelApi.h>

HAVREL_API extern const char* const QexXZUQNamespaceURI;
