/*
 * Builds the default pair here, keeping the stamp services out of the header.
 */
#include "QexPLMPairUuidCes.h"

#include <qex/QexPLMCEStampServices.h>

QexPLMPairUuidCes::QexPLMPairUuidCes() : _uuid(), _stamp(QexPLMCEStampServices::CreateInvalidCEStamp()) {}
