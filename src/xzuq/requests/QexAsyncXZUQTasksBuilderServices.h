#pragma once
// Feeds the server-query request a tasks builder is building: one identifier, an identifier array or
// set (with the number of the list they go to), or a whole instruction, and the overwrite of where
// clauses. Each call hands one element, with the server-query request kind, to the platform's
// tasks-builder services and returns its answer; taskId names the task being built.
#include <cstdint>

#include <havrel/HavrelApi.h>
#include <havrel/xZUQRequestArgs.h>
#include <qex/QexAsyncTasksBuilderServices.h>
#include <qex/QexUloArray.h>
#include <qex/QexUloOSet.h>
#include <qex/QexUuid.h>

class HAVREL_API QexAsyncXZUQTasksBuilderServices : public QexAsyncTasksBuilderServices {
public:
    static HRESULT AddQ4oid(const QexUuid& taskId, const QexUuid& id, std::uint32_t listNumber);
    static HRESULT AddListOfQ4oid(const QexUuid& taskId, const QexUloArray<QexUuid>& ids,
                                  std::uint32_t listNumber);
    static HRESULT AddSetOfQ4oid(const QexUuid& taskId, const QexUloOSet<QexUuid>& ids,
                                 std::uint32_t listNumber);
    static HRESULT AddxZUQArgs(const QexUuid& taskId, const xZUQRequest::Args& instruction);
    static HRESULT OverwriteWhereClauseOnxZUQArgs(const QexUuid& taskId,
                                                  const xZUQRequest::Args& instruction);

private:
    static QexAsyncTasksBuilderServices& Platform();
};
