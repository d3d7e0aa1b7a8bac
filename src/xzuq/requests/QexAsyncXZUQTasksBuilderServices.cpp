/*
 * Wraps identifiers, identifier collections or an instruction in a request element and passes it
 * to one services object shared by all callers. The element stores the address of the caller's
 * argument rather than a copy, so the argument has to live until the platform call returns.
 */
#include <havrel/QexAsyncXZUQTasksBuilderServices.h>

#include <havrel/xZUQRequestElem.h>

// Built on the first call and reused by later ones; the language makes the initialisation of a
// function-local static thread-safe, which does not extend to the calls made on the object.
QexAsyncTasksBuilderServices& QexAsyncXZUQTasksBuilderServices::Platform() {
    static QexAsyncXZUQTasksBuilderServices services;
    return services;
}

HRESULT QexAsyncXZUQTasksBuilderServices::AddQ4oid(const QexUuid& taskId, const QexUuid& id,
                                                   std::uint32_t listNumber) {
    xZUQRequest::Elem element;
    element.Id = &id;
    element.ListId = listNumber;
    return Platform().AddElements(taskId, &element, QexAsyncRequest_XZUQ);
}

HRESULT QexAsyncXZUQTasksBuilderServices::AddListOfQ4oid(const QexUuid& taskId,
                                                         const QexUloArray<QexUuid>& ids,
                                                         std::uint32_t listNumber) {
    xZUQRequest::Elem element;
    element.Ids = &ids;
    element.ListId = listNumber;
    return Platform().AddElements(taskId, &element, QexAsyncRequest_XZUQ);
}

HRESULT QexAsyncXZUQTasksBuilderServices::AddSetOfQ4oid(const QexUuid& taskId, const QexUloOSet<QexUuid>& ids,
                                                        std::uint32_t listNumber) {
    xZUQRequest::Elem element;
    element.IdSet = &ids;
    element.ListId = listNumber;
    return Platform().AddElements(taskId, &element, QexAsyncRequest_XZUQ);
}

HRESULT QexAsyncXZUQTasksBuilderServices::AddxZUQArgs(const QexUuid& taskId,
                                                      const xZUQRequest::Args& instruction) {
    xZUQRequest::Elem element;
    element.Instruction = &instruction;
    return Platform().AddElements(taskId, &element, QexAsyncRequest_XZUQ);
}

// The element is filled exactly as in AddxZUQArgs and only the service called differs, so mixing
// up the two would still compile.
HRESULT
QexAsyncXZUQTasksBuilderServices::OverwriteWhereClauseOnxZUQArgs(const QexUuid& taskId,
                                                                 const xZUQRequest::Args& instruction) {
    xZUQRequest::Elem element;
    element.Instruction = &instruction;
    return Platform().OverwriteWhereClause(taskId, &element, QexAsyncRequest_XZUQ);
}
