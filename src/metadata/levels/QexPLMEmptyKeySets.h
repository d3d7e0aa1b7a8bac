#pragma once
// Empty sets of names, for callers that must pass one.
#include <havrel/HavrelApi.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloOrderedOSet.h>
#include <qex/QexUloSet.h>

HAVREL_API extern const QexUloSet<QexUloKeyString> QexPLMKSSet_Empty;
HAVREL_API extern const QexUloOrderedOSet<QexUloKeyString> QexPLMOrderedOSetOfKS_Empty;
