#pragma once
// The abnormal-end log (one message, the caller goes on) and the structured system error log.

void QexSysLogAbend(const char* text);

// One record: Begin, any number of fields, End.
void QexSysErrLogExBegin(const char* name, int severity, const char* text1, const char* text2);
void QexSysErrLogExAddField(const char* fieldName, const char* value);
void QexSysErrLogExEnd();
