// The adapter classes that providers and callers derive from.
#include <gtest/gtest.h>

#include <type_traits>

#include <havrel/QexIPLMFilterRelationQuality.h>
#include <havrel/QexPLMExpandResultHandlerExtendedAdapter.h>
#include <havrel/QexPLMFilterRelationAdapter.h>

namespace {

struct Handler : QexPLMExpandResultHandlerExtendedAdapter {};

TEST(QexPLMExpandResultHandlerExtendedAdapter, EveryCallbackOfAHandlerThatOverridesNothingIsNotImplemented) {
    auto* handler = new Handler;
    QexIPLMExpandResultHandlerExtended* itf = handler;
    // Calling through the interface pointer makes virtual dispatch pick the adapter's defaults, as
    // it would for a caller that knows only the interface.
    const HRESULT answers[] = {
        itf->StartResult(1),     itf->EndResult(1),          itf->StartPath(2),
        itf->EndPath(),          itf->StartBlock(),          itf->EndBlock(3),
        itf->Record(nullptr, 1), itf->BrokenRecord(nullptr), itf->GlobalReport(nullptr)};
    for (HRESULT hr : answers)
        EXPECT_EQ(hr, E_NOTIMPL);
    void* out = nullptr;
    ASSERT_EQ(handler->QueryInterface(IID_QexIPLMExpandResultHandlerExtended, &out), S_OK);
    EXPECT_EQ(out, static_cast<IUnknown*>(itf));
    // Two releases match two references: the one from new and the one QueryInterface added.
    handler->Release();
    handler->Release();
}

// A provider's relation filter must supply position 21 itself.
static_assert(std::is_abstract_v<QexPLMFilterRelationAdapter>);
// Supplying this one method is enough to make the class concrete, which the assertion after it
// checks at compile time.
struct Relation : QexPLMFilterRelationAdapter {
    HRESULT GetRelationType(QexPLMType**) override { return S_OK; }
};
static_assert(!std::is_abstract_v<Relation>);

TEST(QexPLMFilterRelationAdapter, OperationsAreNotImplementedAndTheFastenerMarkIsLeftAlone) {
    auto* relation = new Relation;
    QexIPLMFilterRelation* itf = relation;
    QexString first("a"), second("b");
    QexUloList<QexIPLMFilterRelationQuality> qualities;
    RelDirection direction = REL_ISFROM;
    QexPLMType* type = nullptr;
    // Both overloads of ListFilterRelationQuality are asked, the one taking the list by reference
    // and the one taking a pointer.
    const HRESULT answers[] = {itf->GetSourceType(&type),
                               itf->GetTargetType(&type),
                               itf->GetDirection(&direction),
                               itf->AddFilterRelationQuality(&first, &second),
                               itf->AddFilterStrongRelationQuality(QexPLMStrongRelationshipId::efrom),
                               itf->ListFilterRelationQuality(qualities),
                               itf->ListFilterRelationQuality(&qualities)};
    for (HRESULT hr : answers)
        EXPECT_EQ(hr, E_NOTIMPL);
    // The direction was preset to REL_ISFROM, so this shows that an unimplemented getter does not
    // write its output.
    EXPECT_EQ(direction, REL_ISFROM);
    EXPECT_EQ(itf->GetRelationType(&type), S_OK);

    itf->AddSpecialTagForFastener();
    unsigned char tag = 7;
    itf->GetSpecialTagForFastener(tag);
    // The mark was added just before, yet the getter leaves its argument at 7. A caller therefore
    // has to initialise the tag before asking.
    EXPECT_EQ(tag, 7);
    relation->Release();
}

} // namespace
