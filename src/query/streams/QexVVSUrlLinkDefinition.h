#pragma once
// One file to link into a store: its URL, the store's name and location, the object and its stream
// descriptor (one counted reference).
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMStreamDescriptor.h>
#include <qex/QexPLMID.h>
#include <qex/QexUloSR.h>
#include <qex/QexUnicodeString.h>

struct HAVREL_API QexVVSUrlLinkDefinition {
    QexUnicodeString FileUrl;
    QexUnicodeString StoreName;
    QexUnicodeString StoreLocation;
    QexPLMID PLMId;
    QexUloSR<QexPLMStreamDescriptor> StreamDescriptor;
};
