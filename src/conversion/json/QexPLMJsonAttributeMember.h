#pragma once
// One attribute value as one JSON member: its name, and the array [value, flags] where the value is a
// scalar or, for a multi-valued attribute, an array of scalars. The flags are a key-value block entry's
// (bit 0 has a value, bit 1 multi-valued, higher bits carried unchanged). The attribute forms of the
// JSON conversions run these with the attribute's name, type and multi-valued flag.
#include <havrel/AttrTypes.h>
#include <havrel/HavrelApi.h>
#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloJsonObject.h>
#include <qex/QexUloKeyString.h>
#include <qex/QexUloKeyValueBlock.h>

class HAVREL_API QexPLMJsonAttributeMember {
public:
    QexPLMJsonAttributeMember() = delete;
    // The value must be of the attribute's type and shape (else E_UNEXPECTED, object unchanged).
    static HRESULT Write(const QexUloKeyString& name, AttrTypes type, unsigned char multi, unsigned int flags,
                         const QexUloAny& value, QexUloJsonObject& object);
    // Reads the member into the block under the name, with the flags read.
    static HRESULT Read(const QexUloKeyString& name, AttrTypes type, unsigned char multi,
                        const QexUloJsonObject& object, QexUloKeyValueBlock& block);
};
