/*
 * Keeps the statistics' name; the JSON and summing methods only refuse, leaving their arguments
 * untouched, until a derived class overrides them.
 */
#include <qex/QexAsyncStatistics.h>

QexAsyncStatistics::~QexAsyncStatistics() = default;
void QexAsyncStatistics::SetName(const QexUnicodeString& name) {
    _name = name;
}
const QexUnicodeString& QexAsyncStatistics::GetName() const {
    return _name;
}
HRESULT QexAsyncStatistics::GetJson(QexUloJsonObject&) {
    return E_NOTIMPL;
}
HRESULT QexAsyncStatistics::AddStatistics(QexAsyncStatistics&) {
    return E_NOTIMPL;
}
