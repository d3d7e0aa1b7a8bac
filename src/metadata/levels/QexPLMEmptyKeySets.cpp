/*
 * Holds the single definitions behind the header's extern declarations.
 */
#include <havrel/QexPLMEmptyKeySets.h>

const QexUloSet<QexUloKeyString> QexPLMKSSet_Empty;
const QexUloOrderedOSet<QexUloKeyString> QexPLMOrderedOSetOfKS_Empty;
