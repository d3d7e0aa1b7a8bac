// The navigation questions of the relation filter adapter, from the filter's types, qualities and
// direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TypeFixture.h"

#include <havrel/QexIPLMFilterRelationQualityNotImpl.h>
#include <havrel/QexPLMFilterRelationAdapter.h>

namespace {

struct Quality : QexIPLMFilterRelationQualityNotImpl {
    explicit Quality(const char* name) : name(name) {}
    // Each call allocates a new string, which passes to the caller to free.
    HRESULT GetName(QexString** oName) override {
        *oName = new QexString(name);
        return S_OK;
    }
    std::string name;
};

// A provider's filter: its types, direction and qualities as the test gives them.
struct Filter : QexPLMFilterRelationAdapter {
    // Both types are borrowed: the filter neither adds nor releases a reference for its own
    // fields, so they have to outlive it.
    QexPLMType* source = nullptr;
    QexPLMType* target = nullptr;
    RelDirection direction = REL_OTHER;
    bool directionKnown = true;
    std::vector<const char*> qualities; // null: an empty entry

    HRESULT GetRelationType(QexPLMType**) override { return E_NOTIMPL; }
    HRESULT GetSourceType(QexPLMType** oType) override { return Give(source, oType); }
    HRESULT GetTargetType(QexPLMType** oType) override { return Give(target, oType); }
    HRESULT GetDirection(RelDirection* oDirection) override {
        // Fails without writing the output, so a caller cannot use the direction unless it checks
        // the result.
        if (!directionKnown)
            return E_FAIL;
        *oDirection = direction;
        return S_OK;
    }
    HRESULT ListFilterRelationQuality(QexUloList<QexIPLMFilterRelationQuality>& oQualities) override {
        for (const char* name : qualities) {
            if (!name) {
                oQualities.Append(nullptr);
                continue;
            }
            // The release gives up the reference from new, so the list has to hold one of its own
            // for the quality to survive the loop.
            Quality* quality = new Quality(name);
            oQualities.Append(quality);
            quality->Release();
        }
        return S_OK;
    }
    // A type handed out carries an added reference for the caller to release. An unset type gives
    // null with E_FAIL.
    static HRESULT Give(QexPLMType* type, QexPLMType** out) {
        if (type)
            type->AddRef();
        *out = type;
        return type ? S_OK : E_FAIL;
    }
};

using QexPLMFilterRelationNavigation = TypeFixture;

TEST_F(QexPLMFilterRelationNavigation, Questions) {
    // A business source (a kind of "BusinessType") answers no to the questions that start from one.
    QexPLMType* business = Type("SampleProduct");
    QexPLMType* relation = Type("SampleRelation");
    QexPLMType* instance = Type("PLMCoreInstance"); // a class under a relation class
    QexPLMType* port = Type("SamplePort");
    // A type that was not found would make Give fail, and rows expecting 0 would then pass for the
    // wrong reason.
    ASSERT_TRUE(business && relation && instance && port);
    struct Case {
        QexPLMType* source;
        QexPLMType* target;
        RelDirection direction;
        std::vector<const char*> qualities;
        unsigned char boToRel, relToBo, complex;
    };
    // With REL_BOTOREL the quality decides. IsOwnedBy gives 1, 0, 1, while ISOWNEDBY gives 1, 0,
    // 0, so the owner question compares case exactly. Two qualities, or one null entry, give 0
    // throughout. A relation as target turns the first answer to 0 but leaves the owner answer at
    // 1, as row 8 shows against row 0.
    const Case cases[] = {
        {instance, port, REL_ISOWNEDBY, {}, 1, 0, 1},
        {instance, port, REL_ISFROM, {}, 1, 0, 0},
        {instance, port, REL_BOTOREL, {"IsOwnedBy"}, 1, 0, 1},
        {instance, port, REL_BOTOREL, {"ISOWNEDBY"}, 1, 0, 0},
        {instance, port, REL_BOTOREL, {"from"}, 1, 0, 0},
        {instance, port, REL_BOTOREL, {"from", "to"}, 0, 0, 0},
        {instance, port, REL_BOTOREL, {nullptr}, 0, 0, 0},
        {business, port, REL_ISOWNEDBY, {}, 0, 0, 0},
        {instance, relation, REL_ISOWNEDBY, {}, 0, 0, 1},
        {instance, port, REL_ISINSTANCEOF, {}, 0, 0, 0},
        {port, instance, REL_ISTO, {}, 0, 1, 0},
        {port, instance, REL_RELTOBO, {"IsInstanceOf"}, 0, 1, 0},
        {port, instance, REL_RELTOBO, {"to"}, 0, 1, 0},
        {port, business, REL_ISTO, {}, 0, 0, 0},
        {relation, port, REL_ISTO, {}, 0, 0, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Filter* filter = new Filter;
        filter->source = c.source;
        filter->target = c.target;
        filter->direction = c.direction;
        filter->qualities = c.qualities;
        // These two questions need the types, the direction and sometimes the qualities, and the
        // filter supplies each through its overridden getters.
        EXPECT_EQ(filter->IsNavFromBoToRelUsingFrom(), c.boToRel) << "case " << i;
        EXPECT_EQ(filter->IsNavFromRelToBoUsingTo(), c.relToBo) << "case " << i;
        EXPECT_EQ(filter->IsNavFromBoToComplexTypeUsingVOwner(), c.complex) << "case " << i;
        // Now GetDirection fails while types and qualities stay as they were, so only the missing
        // direction can turn a 1 into 0. Row 0 drops from 1 to 0 on the first question, and row 10
        // does so on the second.
        filter->directionKnown = false;
        EXPECT_EQ(filter->IsNavFromBoToRelUsingFrom(), 0) << "case " << i;
        EXPECT_EQ(filter->IsNavFromRelToBoUsingTo(), 0) << "case " << i;
        filter->Release();
    }
}

} // namespace
