/*
 * Runs the same checks over a table that pairs each switch's reader with its setter and default.
 * The switches are state shared by the whole process, so every round puts its switch back before
 * the next one starts. They belong to two classes, and each class has its own Reset.
 */
#include <gtest/gtest.h>

#include <qex/QexOxDevActivation.h>
#include <qex/QexOxDevActivationTesting.h>
#include <qex/QexZazidirLevel.h>
#include <qex/QexZazidirLevelTesting.h>

namespace {

struct Switch {
    const char* name;
    int (*read)();
    void (*set)(bool);
    // Must be 0 or 1, as the test takes both !byDefault and 1 - byDefault for the opposite value.
    int byDefault;
};

const Switch kSwitches[] = {
    {"IsQueryOnXZUQOn", QexOxDevActivation::IsQueryOnXZUQOn, QexOxDevActivationTesting::SetQueryOnXZUQOn, 1},
    {"IsAttrWithoutDfltOfDfltSupported", QexOxDevActivation::IsAttrWithoutDfltOfDfltSupported,
     QexOxDevActivationTesting::SetAttrWithoutDfltOfDfltSupported, 0},
    {"NewTyping", QexZazidirLevel::NewTyping, QexZazidirLevelTesting::SetNewTyping, 0},
    {"BasicsMappingSuppressed", QexZazidirLevel::BasicsMappingSuppressed,
     QexZazidirLevelTesting::SetBasicsMappingSuppressed, 0},
    {"BasicsMappingSuppressedForProviders", QexZazidirLevel::BasicsMappingSuppressedForProviders,
     QexZazidirLevelTesting::SetBasicsMappingSuppressedForProviders, 0},
    {"PathTypeMappingSuppressed", QexZazidirLevel::PathTypeMappingSuppressed,
     QexZazidirLevelTesting::SetPathTypeMappingSuppressed, 0},
    {"InstanceTypeMappingSuppressed", QexZazidirLevel::InstanceTypeMappingSuppressed,
     QexZazidirLevelTesting::SetInstanceTypeMappingSuppressed, 0},
};

// Each switch is read at each call, independently of the others, and Reset restores every default.
TEST(QexPLMSwitches, DefaultsSettersAndReset) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.read(), s.byDefault);
        s.set(!s.byDefault);
        EXPECT_EQ(s.read(), 1 - s.byDefault);
        for (const Switch& other : kSwitches) {
            // Compares addresses, which works because both loops go over the table by reference.
            if (&other != &s) {
                EXPECT_EQ(other.read(), other.byDefault) << other.name;
            }
        }
        // Without this, the next round would find a neighbour away from its default.
        s.set(s.byDefault);
        EXPECT_EQ(s.read(), s.byDefault);
    }
    // Moves all switches off their defaults first, so one that Reset forgets shows up below.
    for (const Switch& s : kSwitches)
        s.set(!s.byDefault);
    QexOxDevActivationTesting::Reset();
    QexZazidirLevelTesting::Reset();
    for (const Switch& s : kSwitches)
        EXPECT_EQ(s.read(), s.byDefault) << s.name;
}

} // namespace
