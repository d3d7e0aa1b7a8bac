#pragma once
// One stream to build a file-server URL for: the object, its stream descriptor (one counted reference)
// and the name given to the file.
#include <havrel/HavrelApi.h>
#include <qex/QexPLMID.h>
#include <qex/QexPLMSDProperties.h>
#include <qex/QexUloSR.h>
#include <qex/QexUnicodeString.h>

struct HAVREL_API QexFCSUrlDefinition {
    QexPLMID PLMId;
    QexUloSR<QexPLMSDProperties> StreamDescriptor;
    QexUnicodeString FileName;
};
