# The provider descriptor setting is read at load: the same cases run again with it set.
add_test(NAME metadata_base_tests.KeepProviderDesc COMMAND ${exe})
set_tests_properties(metadata_base_tests.KeepProviderDesc PROPERTIES
    ENVIRONMENT "NOPLM_DicoNoPvRef=1" LABELS "metadata_base" TIMEOUT 120)
