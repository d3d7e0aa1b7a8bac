#pragma once
// The abnormal-end log (one message, the caller goes on) and the structured system error log.
// Both go to the trace sinks and, unless a sink asks for silence, to standard error: the
// message as given (a newline added), a record as one line
//     SysErrLog <name> severity <n>: <text1> <text2>; <field> = <value>; ...
// Written texts have their control characters escaped ("\n", "\r", "\t", "\xHH", and "\" as "\\"), so that
// a record is always one line; the sinks receive them as given.

void QexSysLogAbend(const char* text);

// One record: Begin, any number of fields, End, on one thread (each thread builds its own record).
// A Begin while a record is open writes the open one first; a field or an End outside a record is
// ignored.
void QexSysErrLogExBegin(const char* name, int severity, const char* text1, const char* text2);
void QexSysErrLogExAddField(const char* fieldName, const char* value);
void QexSysErrLogExEnd();
