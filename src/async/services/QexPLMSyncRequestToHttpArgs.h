#pragma once
// The fixed HTTP request of the synchronous fallback: only the policy-states list can be asked for.
#include <havrel/HavrelApi.h>
#include <havrel/xZUQRequestArgs.h>
#include <qex/QexHResult.h>
#include <qex/QexUloArray.h>
#include <qex/QexUnicodeString.h>

namespace QexA5 {
class CsvRowDefinition;
}

class HAVREL_API QexPLMSyncRequestToHttpArgs {
public:
    virtual ~QexPLMSyncRequestToHttpArgs();

    // E_NOTIMPL for an instruction that is not a policy list. The row definition is the instruction's,
    // without a reference of its own; the body asks for rows under that definition's label.
    static HRESULT Convert(const xZUQRequest::Args& iArgs, QexUloArray<QexUnicodeString>& oHeaders,
                           QexUnicodeString& oMethod, QexUnicodeString& oBody,
                           QexA5::CsvRowDefinition*& oDefinition);
};
