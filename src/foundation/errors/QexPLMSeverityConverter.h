#pragma once
// Names of error severities: 1 "WARNING", 2 "LIMITED", 3 "FATAL", anything else "UNDEFINED".
#include <havrel/HavrelApi.h>
#include <havrel/QexPLMSeverity.h>
#include <qex/QexUnicodeString.h>

class HAVREL_API QexPLMSeverityConverter {
public:
    QexPLMSeverityConverter(const QexPLMSeverityConverter&) = default;
    QexPLMSeverityConverter& operator=(const QexPLMSeverityConverter&) = default;

    // The process-wide object, built on first use.
    static const QexPLMSeverityConverter& s();

    // The reference stays valid until the library unloads.
    static const QexUnicodeString& Convert(QexPLMSeverity severity);
    // Compared in upper case: "WARNING" 1, "LIMITED" 2, "FATAL" 3, anything else 0. An empty text is a
    // failed check and gives 0.
    static QexPLMSeverity Convert(const QexUnicodeString& text);
    // 1, 2 and 3 are kept, any other value gives 0.
    static QexPLMSeverity GetSeverityFromInt(int value);

private:
    QexPLMSeverityConverter();

    QexUnicodeString _limited;
    QexUnicodeString _warning;
    QexUnicodeString _fatal;
    QexUnicodeString _undefined;
};
