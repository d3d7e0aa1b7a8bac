/*
 * Turns severities into names and names back into severities. Both directions read the same four
 * texts from one constant object, so a name handed out here converts back to its value. Whatever
 * matches none of the three real severities ends as undefined.
 */
#include <havrel/QexPLMSeverityConverter.h>

#include <string>

#include <qex/QexCheck.h>

QexPLMSeverityConverter::QexPLMSeverityConverter()
    : _limited("LIMITED"), _warning("WARNING"), _fatal("FATAL"), _undefined("UNDEFINED") {}

const QexPLMSeverityConverter& QexPLMSeverityConverter::s() {
    static const QexPLMSeverityConverter converter;
    return converter;
}

const QexUnicodeString& QexPLMSeverityConverter::Convert(QexPLMSeverity severity) {
    const QexPLMSeverityConverter& c = s();
    switch (severity) {
    case QexPLMSeverity_Warning:
        return c._warning;
    case QexPLMSeverity_Limited:
        return c._limited;
    case QexPLMSeverity_Fatal:
        return c._fatal;
    default:
        return c._undefined;
    }
}

QexPLMSeverity QexPLMSeverityConverter::Convert(const QexUnicodeString& text) {
    if (!QEX_CHECK(!text.IsEmpty()))
        return QexPLMSeverity_Undefined;
    std::string upper = text.str();
    // Folds ASCII letters only, whatever the locale, so "Fatal" matches "FATAL"; the stored names
    // must stay in capitals to be found.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const QexPLMSeverityConverter& c = s();
    if (upper == c._warning.str())
        return QexPLMSeverity_Warning;
    if (upper == c._limited.str())
        return QexPLMSeverity_Limited;
    if (upper == c._fatal.str())
        return QexPLMSeverity_Fatal;
    return QexPLMSeverity_Undefined;
}

QexPLMSeverity QexPLMSeverityConverter::GetSeverityFromInt(int value) {
    // Relies on the three severities being consecutive: 3 passes, 4 and -1 do not.
    return value >= QexPLMSeverity_Warning && value <= QexPLMSeverity_Fatal
               ? static_cast<QexPLMSeverity>(value)
               : QexPLMSeverity_Undefined;
}
