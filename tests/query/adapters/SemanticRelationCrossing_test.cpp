/*
 * Checks that a handler overriding nothing answers E_NOTIMPL when told that a semantic relation
 * was crossed, with the relation built from literal names and no dictionary installed.
 */
#include <gtest/gtest.h>

#include <havrel/QexPLMExpandResultHandlerExtendedAdapter.h>
#include <qex/QexPLMSemanticRelation.h>

namespace {

struct Handler : QexPLMExpandResultHandlerExtendedAdapter {};

TEST(QexPLMExpandResultHandlerExtendedAdapter, CrossingASemanticRelationIsNotImplemented) {
    auto* handler = new Handler;
    const QexPLMSemanticRelation relation(QexPLMID(), {QexPLMTypeId("R", "M", "P"), "role", "category"});
    EXPECT_EQ(handler->SRCrossed(QexPLMID(), relation), E_NOTIMPL);
    handler->Release();
}

} // namespace
