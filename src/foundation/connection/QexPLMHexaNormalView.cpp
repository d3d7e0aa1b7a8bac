#include <havrel/QexPLMHexaNormalView.h>

#include <string.h>

#include <qex/QexCheck.h>
#include <qex/QexUloHex.h>

QexUnicodeString QexPLMHexaNormalView::GetHexaView(const QexUnicodeString& text) {
    QexUnicodeString hexa;
    GetHexaView(text, hexa);
    return hexa;
}

void QexPLMHexaNormalView::GetHexaView(const QexUnicodeString& text, QexUnicodeString& hexa) {
    // The text is UTF-8 already: its bytes are read in place, so no clear copy is made.
    hexa = QexUlo::BytesToHex(text.ConvertToChar(), static_cast<std::size_t>(text.GetLengthInByte()));
}

void QexPLMHexaNormalView::GetNormalView(const QexUnicodeString& hexa, QexUnicodeString& text) {
    text = hexa;
    const std::string& view = hexa.str();
    if (view.size() < 2)
        return;
    if (view.size() % 2 != 0) {
        QexAssertionFailed("***ERROR*** QexPLMHexaNormalView::GetNormalView: ", __FILE__, __LINE__);
        return;
    }
    std::string clear(view.size() / 2, '\0');
    if (FAILED(QexUlo::HexToBytes(view, clear.data(), clear.size()))) {
        Wipe(clear);
        QexAssertionFailed("***ERROR*** QexPLMHexaNormalView::GetNormalView: ", __FILE__, __LINE__);
        return;
    }
    // Written into text's own buffer: a temporary string moved into it would keep a short text behind.
    std::string& out = const_cast<std::string&>(text.str());
    Wipe(out);
    out.assign(clear);
    Wipe(clear);
}

void QexPLMHexaNormalView::Wipe(std::string& bytes) {
    // Up to the capacity, so that what a shorter later content left behind goes too.
    bytes.resize(bytes.capacity());
    explicit_bzero(bytes.data(), bytes.size());
    bytes.clear();
}

void QexPLMHexaNormalView::Wipe(QexUnicodeString& text) {
    // The text object is not const: its buffer may be written through the reference it gives.
    Wipe(const_cast<std::string&>(text.str()));
}
