/*
 * Registers one provider for repository PLM1 with the testing adapter, then looks up its
 * description by repository and optional name.
 */
#include <gtest/gtest.h>

#include <havrel/QexIPLMProviderDesc.h>
#include <havrel/QexPLMProviderHelpers.h>
#include <qex/QexPLMAdapterTesting.h>

namespace {

TEST(QexPLMProviderHelpers, FindsTheProviderThroughTheProviderManager) {
    // Clears providers left by earlier tests, so that TST is sure to be unknown.
    QexPLMAdapterTesting::Reset();
    QexPLMAdapterTesting::Connection provider;
    provider.repository = "PLM1";
    QexPLMAdapterTesting::AddProvider(provider);

    const struct {
        const char* repository;
        const char* name; // null: no name given
        HRESULT expected;
    } cases[] = {
        {"PLM1", nullptr, S_OK},   {"PLM1", "", S_OK},       {"PLM1", "PLM1", S_OK},
        {"PLM1", "Other", E_FAIL}, {"TST", nullptr, E_FAIL},
    };
    // A null or empty name leaves the choice to the repository alone, while a name that does not
    // match makes the lookup fail.
    for (const auto& c : cases) {
        QexUnicodeString name(c.name ? c.name : "");
        QexIPLMProviderDesc* desc = nullptr;
        EXPECT_EQ(QexPLMProviderHelpers::GetProviderDesc(QexPLMRepositoryName(c.repository),
                                                         c.name ? &name : nullptr, &desc),
                  c.expected)
            << c.repository << " " << (c.name ? c.name : "(null)");
        // The description is set exactly when the call succeeds, and the caller then owns a
        // reference to it.
        EXPECT_EQ(desc != nullptr, c.expected == S_OK);
        if (desc)
            desc->Release();
    }
}

} // namespace
