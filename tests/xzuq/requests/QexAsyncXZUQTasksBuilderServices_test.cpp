#include <havrel/QexAsyncXZUQTasksBuilderServices.h>

#include <gtest/gtest.h>

namespace {

using S = QexAsyncXZUQTasksBuilderServices;

// Without a builder of that id the platform refuses every element; each form reaches it.
TEST(QexAsyncXZUQTasksBuilderServices, ForwardsEveryFormToThePlatform) {
    const QexUuid unknown;
    const QexUuid id;
    const QexUloArray<QexUuid> ids = {id};
    QexUloOSet<QexUuid> set;
    set.Insert(id);
    const xZUQRequest::Args instruction;
    EXPECT_EQ(S::AddQ4oid(unknown, id, 0), E_INVALIDARG);
    EXPECT_EQ(S::AddListOfQ4oid(unknown, ids, 1), E_INVALIDARG);
    EXPECT_EQ(S::AddSetOfQ4oid(unknown, set, 2), E_INVALIDARG);
    EXPECT_EQ(S::AddxZUQArgs(unknown, instruction), E_INVALIDARG);
    EXPECT_EQ(S::OverwriteWhereClauseOnxZUQArgs(unknown, instruction), E_INVALIDARG);
}

} // namespace
