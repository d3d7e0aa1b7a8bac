/*
 * Hands back two fields of the shared HavrelToolboxEnv object unchanged, with no logic of its own.
 */
#include "QexPLMAdpAPIMigration.h"

#include <havrel/HavrelToolboxEnv.h>

int QexPLMAdpAPIMigration::QexVariantMigration() {
    return HavrelToolboxEnv::s().PLM_VARIANTIMPL;
}

int QexPLMAdpAPIMigration::IsQexVariantMigrationFullyFinished() {
    return HavrelToolboxEnv::s().PLM_VARIANTIMPL_FULLYFINISHED;
}
