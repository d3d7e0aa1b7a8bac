#pragma once
// The property block of a stream descriptor, as the descriptor's value constructors build it.
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKeyValueBlock.h>
#include <qex/QexUnicodeString.h>

HAVREL_API HRESULT QexPLMBuildSDBlock(const QexUloKeyString& format, const QexUnicodeString& role,
                                      const QexUnicodeString& persistencyName,
                                      const QexUnicodeString& lateType,
                                      const QexUnicodeString& persistencyType, const QexUloAny& watermark,
                                      const QexUloAny& synchro, int largeFile, QexUloKeyValueBlock& block);
