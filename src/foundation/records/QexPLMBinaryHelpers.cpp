/*
 * Forwards each conversion with its arguments and result unchanged to QexIVDBinaryHelpers, so the
 * treatment of lengths and malformed text is decided there, not here.
 */
#include <havrel/QexPLMBinaryHelpers.h>

#include <qex/QexIVDBinaryHelpers.h>

HRESULT QexPLMBinaryHelpers::BuildHexaValueFromChar(const char* text, int length, int* value) {
    return QexIVDBinaryHelpers::BuildHexaValueFromChar(text, length, value);
}

QexUnicodeString QexPLMBinaryHelpers::GetHexaName(const QexBinary& block) {
    return QexIVDBinaryHelpers::GetHexaName(block);
}

QexBinary QexPLMBinaryHelpers::GetSeqFromHexa(const char* text, int length) {
    return QexIVDBinaryHelpers::GetSeqFromHexa(text, length);
}
