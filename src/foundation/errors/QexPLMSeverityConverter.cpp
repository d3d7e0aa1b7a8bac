#include <havrel/QexPLMSeverityConverter.h>

#include <string>

#include <qex/QexCheck.h>

QexPLMSeverityConverter::QexPLMSeverityConverter()
    : _Limited("LIMITED"), _Warning("WARNING"), _Fatal("FATAL"), _Undefined("UNDEFINED") {}

const QexPLMSeverityConverter& QexPLMSeverityConverter::s() {
    static const QexPLMSeverityConverter converter;
    return converter;
}

const QexUnicodeString& QexPLMSeverityConverter::Convert(QexPLMSeverity severity) {
    const QexPLMSeverityConverter& c = s();
    switch (severity) {
    case QexPLMSeverity_Warning:
        return c._Warning;
    case QexPLMSeverity_Limited:
        return c._Limited;
    case QexPLMSeverity_Fatal:
        return c._Fatal;
    default:
        return c._Undefined;
    }
}

QexPLMSeverity QexPLMSeverityConverter::Convert(const QexUnicodeString& text) {
    if (!QEX_CHECK(!text.IsEmpty()))
        return QexPLMSeverity_Undefined;
    std::string upper = text.str();
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const QexPLMSeverityConverter& c = s();
    if (upper == c._Warning.str())
        return QexPLMSeverity_Warning;
    if (upper == c._Limited.str())
        return QexPLMSeverity_Limited;
    if (upper == c._Fatal.str())
        return QexPLMSeverity_Fatal;
    return QexPLMSeverity_Undefined;
}

QexPLMSeverity QexPLMSeverityConverter::GetSeverityFromInt(int value) {
    return value >= QexPLMSeverity_Warning && value <= QexPLMSeverity_Fatal
               ? static_cast<QexPLMSeverity>(value)
               : QexPLMSeverity_Undefined;
}
