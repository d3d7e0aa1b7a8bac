#pragma once
// The one layout of repository requests: the plain parameters of the call (names and values in
// order), its one structured parameter, and the number of output columns its answer has.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/QexXZUQRequestBase.h>
#include <qex/QexUloAny.h>

class HAVREL_API QexXZUQRequestRepository : public QexXZUQRequestBase {
public:
    QexUloArray<QexUnicodeString> ParamNames;
    QexUloArray<QexUnicodeString> ParamValues;
    QexUnicodeString StructParamName;
    QexUloAny StructParamValue;
    std::int32_t OutputCount = 0;

protected:
    explicit QexXZUQRequestRepository(QexXZUQRequestType iType) : QexXZUQRequestBase(iType) {}
    void AddParam(const char* iName, const QexUnicodeString& iValue) {
        ParamNames.Append(QexUnicodeString(iName));
        ParamValues.Append(iValue);
    }
};
