/*
 * Builds content types from separate parts or from a header value, and turns them back into text.
 * The Create functions all end in the one taking two keys, which checks both parts before it
 * writes the result. The predefined types skip that check, because they call the private
 * constructor with keys from the constants table or with empty keys.
 */
#include <havrel/QexUloHttpContentType.h>

#include <string_view>

#include <qex/QexUloArray.h>
#include <qex/QexUloRegExp.h>

#include <havrel/QexUloHttpConstants.h>
#include <havrel/QexUloHttpHeader.h>

QexUloHttpContentType::QexUloHttpContentType(const QexUloKeyString& iMimeType,
                                             const QexUloKeyString& iCharset)
    : _mimeType(iMimeType), _charset(iCharset) {}

// The refused characters are those that would let a part run into a parameter or a further list
// element. An empty text holds none of them and passes.
bool QexUloHttpContentType::IsValid(const QexUloKeyString& iKey) {
    return std::string_view(iKey.GetText()).find_first_of("\",;") == std::string_view::npos;
}

HRESULT QexUloHttpContentType::Create(const QexUloKeyString& iMimeType, const QexUloKeyString& iCharset,
                                      QexUloHttpContentType& oType) {
    if (!IsValid(iMimeType) || !IsValid(iCharset))
        return E_INVALIDARG;
    // Assigned only after both parts have passed, so a refused call leaves oType as it was.
    oType = QexUloHttpContentType(iMimeType, iCharset);
    return S_OK;
}

// The empty charset key makes ToString leave out the charset suffix.
HRESULT QexUloHttpContentType::Create(const QexUloKeyString& iMimeType, QexUloHttpContentType& oType) {
    return Create(iMimeType, QexUloKeyString(), oType);
}

HRESULT QexUloHttpContentType::Create(const QexUloHttpHeader& iHeader, QexUloHttpContentType& oType) {
    const QexUloHttpConstants& k = QexUloHttpConstants::s();
    if (iHeader.GetName() != k.ContentType || iHeader.GetValue().IsEmpty())
        return E_INVALIDARG;
    const std::string_view value = iHeader.GetValue();
    // The separator must occur exactly, blank and lower case included. With
    // "text/html;charset=UTF-8" it is not found, so the whole value is tried as a MIME type and
    // refused for its semicolon.
    if (value.find(std::string_view(k.CharsetSeparator.GetText())) == std::string_view::npos)
        return Create(QexUloKeyString(value), oType);
    // Compiled once and reused by later calls. The pattern spells out the same text as
    // CharsetSeparator, so the two must change together.
    static const QexUloRegExp pattern("(.*); charset=(.*)");
    QexUloArray<QexUnicodeString> groups;
    // A value with the separator twice, such as "a; charset=b; charset=c", can match, but one part
    // then keeps a semicolon and Create refuses it.
    if (!pattern.FullMatch(value, groups) || groups.Size() != 2)
        return E_INVALIDARG;
    return Create(QexUloKeyString(groups[1]), QexUloKeyString(groups[2]), oType);
}

// Returns a reference to one shared constant, built on the first call; the other predefined types
// work the same way.
const QexUloHttpContentType& QexUloHttpContentType::CreateApplicationJson() {
    static const QexUloHttpContentType type(QexUloHttpConstants::s().ApplicationJson,
                                            QexUloHttpConstants::s().Utf8);
    return type;
}

const QexUloHttpContentType& QexUloHttpContentType::CreateApplicationXml() {
    static const QexUloHttpContentType type(QexUloHttpConstants::s().ApplicationXml,
                                            QexUloHttpConstants::s().Iso88591);
    return type;
}

// Has no charset, as the body is raw bytes rather than text.
const QexUloHttpContentType& QexUloHttpContentType::CreateApplicationOctetStream() {
    static const QexUloHttpContentType type(QexUloHttpConstants::s().ApplicationOctetStream,
                                            QexUloKeyString());
    return type;
}

const QexUloHttpContentType& QexUloHttpContentType::CreateTextHtml() {
    static const QexUloHttpContentType type(QexUloHttpConstants::s().TextHtml,
                                            QexUloHttpConstants::s().Iso88591);
    return type;
}

const QexUloHttpContentType& QexUloHttpContentType::CreateTextPlain() {
    static const QexUloHttpContentType type(QexUloHttpConstants::s().TextPlain,
                                            QexUloHttpConstants::s().Utf8);
    return type;
}

const QexUloHttpContentType& QexUloHttpContentType::CreateTextXml() {
    static const QexUloHttpContentType type(QexUloHttpConstants::s().TextXml,
                                            QexUloHttpConstants::s().Iso88591);
    return type;
}

const QexUloHttpContentType& QexUloHttpContentType::CreateNull() {
    // The braces matter: with parentheses this line would declare a function instead of an object.
    // The empty MIME type is what makes IsNull true.
    static const QexUloHttpContentType type{QexUloKeyString(), QexUloKeyString()};
    return type;
}

QexUnicodeString QexUloHttpContentType::ToString() const {
    QexUnicodeString text = _mimeType.GetText();
    if (!_charset.IsEmpty()) {
        text += QexUloHttpConstants::s().CharsetSeparator.GetText();
        text += _charset.GetText();
    }
    return text;
}
