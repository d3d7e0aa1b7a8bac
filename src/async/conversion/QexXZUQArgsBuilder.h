#pragma once
// The per-type conversions of caller requests into server instructions, each with the answer row
// definition its rows are parsed by. A failed conversion is returned, so that nothing runs.
#include <set>

#include <havrel/QexXZUQRequestBase.h>
#include <havrel/xZUQRequestArgs.h>
#include <qex/QexHResult.h>

namespace QexA5 {
class CsvRowDefinition;
}

class QexXZUQArgsBuilder {
public:
    // E_INVALIDARG for a type without a converter (3, or above 14).
    static HRESULT Convert(const QexXZUQRequestBase& iRequest, xZUQRequest::Args& oArgs);

    using Selectors = std::set<QexXZUQRequestSelector, QexXZUQRequestSelectorLess>;

private:
    // The columns of the selectors, in set order, with the counters of multi-valued ones.
    static void AddColumns(const Selectors& iSelectors, QexA5::CsvRowDefinition& ioDefinition);
    static HRESULT ConvertFlatTable(const QexXZUQRequestBase& iRequest, xZUQRequest::Args& oArgs);
    static HRESULT ConvertQuery(const QexXZUQRequestBase& iRequest, xZUQRequest::Args& oArgs);
    static HRESULT ConvertRepository(const QexXZUQRequestBase& iRequest, xZUQRequest::Args& oArgs);
    static HRESULT ConvertSelectorsOnly(const QexXZUQRequestBase& iRequest, xZUQRequest::Args& oArgs);
};
