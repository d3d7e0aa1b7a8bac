#pragma once
// A value factory of answer columns: turns the text of one answer value into values appended to an
// any-value. Enumeration columns use one to map the server's integer to an enumeration value.
#include <qex/QexHResult.h>
#include <qex/QexUloAny.h>
#include <qex/QexUloSharable.h>
#include <qex/QexUnicodeString.h>

namespace QexA5 {

class FieldDescription;

class AnyFactory : public QexUloSharable {
public:
    AnyFactory() = default;
    AnyFactory(const AnyFactory& other) = default;

    // Appends what the text (length bytes, not NUL-terminated) builds to out; a failure code refuses the
    // text. The factory may append nothing and answer S_OK (an integer outside an enumeration).
    virtual HRESULT Build(const char* iText, int iLength, const FieldDescription& iField,
                          QexUloAny& oValue) const = 0;
    virtual const QexUnicodeString& GetIdentifier() const = 0;
};

} // namespace QexA5
