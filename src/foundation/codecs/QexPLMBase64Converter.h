#pragma once
// Base64 (standard alphabet, "=" padding, no line breaks) between byte blocks and text. The decoder
// is tolerant: it never rejects a text, it decodes whatever stands in its complete groups of four.
#include <havrel/HavrelApi.h>
#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>

class HAVREL_API QexPLMBase64Converter {
public:
    QexPLMBase64Converter() = delete;

    // 4 * ceil(n / 3) for a block of n bytes.
    static int GetBase64StringSize(const QexBinary& block);

    // Writes GetBase64StringSize(block) characters (no terminating zero) into a buffer the caller
    // sized with GetBase64StringSize. E_INVALIDARG for a null buffer.
    static HRESULT QexBinaryToBase64String(const QexBinary& block, char* buffer);
    // The same into a buffer of bufferSize characters: E_INVALIDARG, nothing written, when it is null
    // or too small.
    static HRESULT QexBinaryToBase64String(const QexBinary& block, char* buffer, int bufferSize);
    // The encoding into out; on failure out becomes empty.
    static HRESULT QexBinaryToBase64String(const QexBinary& block, QexString& out);

    // Replaces out with the decoding of a zero-terminated text (a null text decodes as empty).
    // Always S_OK.
    static HRESULT Base64StringToQexBinary(const char* text, QexBinary& out);
    static HRESULT Base64StringToQexBinary(const QexString& text, QexBinary& out);
};
