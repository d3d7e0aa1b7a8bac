#pragma once
// XML trace records: (topic, level, component, kind, text), written only while traces are active.
// Off by default; on when the variable QEX_XML_TRACES is present, or while a trace sink forces them.
// Each record is one line on standard error (unless a trace sink asks for silence), texts XML-escaped:
//     <QexXmlTrace topic="..." level="..." component="..." kind="Message">text</QexXmlTrace>
enum class QexXmlTraceKind { Message = 0, InfoMessage = 1, PerfoMessage = 2 };

class QexEktXmlTraces {
public:
    static bool IsActive();
    // level: "Error", "Info" or "Warning"; component: "ADP", "PLMAdapter", ...
    static void Write(const char* topic, const char* level, const char* component, const char* text,
                      QexXmlTraceKind kind = QexXmlTraceKind::Message);
};
