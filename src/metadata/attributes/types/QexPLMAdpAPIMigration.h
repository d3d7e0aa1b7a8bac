#pragma once
// The two settings that choose how the value conversions encode arrays in VARIANTs.
#include <havrel/HavrelApi.h>

class HAVREL_API QexPLMAdpAPIMigration {
public:
    QexPLMAdpAPIMigration() = delete;
    // 1 when "PLM_VARIANTIMPL" is present, else 0 (read once per process).
    static int QexVariantMigration();
    // 1 when "PLM_VARIANTIMPL_FULLYFINISHED" is present, else 0.
    static int IsQexVariantMigrationFullyFinished();
};
