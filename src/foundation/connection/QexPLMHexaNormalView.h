#pragma once
// The hexadecimal view in which connection parameter records keep their names and values: the UTF-8
// bytes of the text, two upper-case digits per byte. Hexadecimal is still clear text: it only keeps a
// value from being read at a glance (in a memory dump, a debugger); it protects no secret.
// The view never leaves a record; only the records and their owner use it.
#include <string>

#include <havrel/HavrelApi.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMHexaNormalView {
    friend class QexPLMParameter;
    friend class QexPLMConnectionParameters;
    friend struct QexPLMHexaNormalViewPeer; // tests

    // An empty text stays empty.
    static QexUnicodeString GetHexaView(const QexUnicodeString& text);
    static void GetHexaView(const QexUnicodeString& text, QexUnicodeString& hexa);
    // text first receives hexa; a view shorter than two characters is kept as it is; a view of odd length
    // or holding a character that is not a hexadecimal digit is a failed check and is kept as it is.
    // Otherwise text receives the decoded text. The report never carries the view.
    static void GetNormalView(const QexUnicodeString& hexa, QexUnicodeString& text);

    // Overwrites the whole buffer with zero bytes (in a way the compiler keeps), then empties it.
    static void Wipe(std::string& bytes);
    static void Wipe(QexUnicodeString& text);
};
