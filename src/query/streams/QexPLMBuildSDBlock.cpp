/*
 * Gives the descriptor's static block builder the form of an exported free function.
 */
#include <havrel/QexPLMBuildSDBlock.h>

#include <qex/QexPLMSDProperties.h>

HRESULT QexPLMBuildSDBlock(const QexUloKeyString& format, const QexUnicodeString& role,
                           const QexUnicodeString& persistencyName, const QexUnicodeString& lateType,
                           const QexUnicodeString& persistencyType, const QexUloAny& watermark,
                           const QexUloAny& synchro, int largeFile, QexUloKeyValueBlock& block) {
    // Arguments and return code pass straight through, so which inputs are refused, and what the
    // block holds after a failure, is decided by BuildSDBlock.
    return QexPLMSDProperties::BuildSDBlock(format, role, persistencyName, lateType, persistencyType,
                                            watermark, synchro, largeFile, block);
}
