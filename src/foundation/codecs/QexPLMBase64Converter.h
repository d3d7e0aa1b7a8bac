#pragma once
// Base64 (standard alphabet, "=" padding, no line breaks) between byte blocks and text. The decoder
// decodes what stands in the complete groups of four (an incomplete tail is ignored), and refuses a text
// that holds a character outside the alphabet or anything after its padding. A block whose encoding
// would not fit an int (from 1.5 GiB) is refused by every encoding form.
#include <havrel/HavrelApi.h>
#include <qex/QexBinary.h>
#include <qex/QexHResult.h>
#include <qex/QexString.h>

class HAVREL_API QexPLMBase64Converter {
public:
    QexPLMBase64Converter() = delete;

    // 4 * ceil(n / 3) for a block of n bytes; -1 when that does not fit an int.
    static int GetBase64StringSize(const QexBinary& block);

    // Writes GetBase64StringSize(block) characters (no terminating zero) into a buffer the caller
    // sized with GetBase64StringSize. E_INVALIDARG for a null buffer or a block too large.
    static HRESULT QexBinaryToBase64String(const QexBinary& block, char* buffer);
    // The same into a buffer of bufferSize characters: E_INVALIDARG, nothing written, when it is null
    // or too small.
    static HRESULT QexBinaryToBase64String(const QexBinary& block, char* buffer, int bufferSize);
    // The encoding into out; on failure (E_INVALIDARG, E_OUTOFMEMORY) out becomes empty.
    static HRESULT QexBinaryToBase64String(const QexBinary& block, QexString& out);

    // Replaces out with the decoding of a zero-terminated text (a null text decodes as empty). A text that
    // is not Base64: E_INVALIDARG, out empty.
    static HRESULT Base64StringToQexBinary(const char* text, QexBinary& out);
    static HRESULT Base64StringToQexBinary(const QexString& text, QexBinary& out);
};
