#pragma once
// Feeds a tasks builder's logical request while it is being built, and completes the builder.
//
// Split protocol: after each add-elements call the request accepts (S_OK or S_FALSE), the engine asks
// IsEnoughElements() and, when true, GetSubRequests(v, false) once; CompleteAsyncTasksBuilder asks
// GetSubRequests(v, true) once. One physical task is made per sub-request. The split operations of one
// request are called one at a time.
#include <qex/QexAsyncRequest.h>
#include <qex/QexHResult.h>
#include <qex/QexUuid.h>

namespace xZUQRequest {
struct Elem;
}

class QexAsyncTasksBuilderServices {
public:
    QexAsyncTasksBuilderServices() = default;
    virtual ~QexAsyncTasksBuilderServices();

    // Final split of the builder's request; E_INVALIDARG for an unknown builder, E_UNEXPECTED when it was
    // completed already. The split's failure is returned (the builder is complete all the same, so its
    // group still reports its aggregate completion).
    virtual HRESULT CompleteAsyncTasksBuilder(const QexUuid& iBuilderId);
    // Hands the element to the request's element adder (or where-clause overwriter). iTaskId names the
    // builder (its id) or its logical task; iKind must be the request's kind. E_INVALIDARG for an unknown
    // or completed builder or another kind; otherwise the request's answer.
    virtual HRESULT AddElements(const QexUuid& iTaskId, const xZUQRequest::Elem* iElement,
                                QexAsyncRequest_Type iKind);
    virtual HRESULT OverwriteWhereClause(const QexUuid& iTaskId, const xZUQRequest::Elem* iElement,
                                         QexAsyncRequest_Type iKind);
};
