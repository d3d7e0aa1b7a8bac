# Types come from the dictionary through the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
# Settings read at load: the cases run again in processes that set them (the cases that depend on a
# setting read it and expect accordingly).
add_test(NAME metadata_types_tests.DisableTiechain COMMAND ${exe})
set_tests_properties(metadata_types_tests.DisableTiechain PROPERTIES
    ENVIRONMENT "Disable_Tiechain=1" LABELS "metadata_types" TIMEOUT 120)
add_test(NAME metadata_types_tests.NoTriplette COMMAND ${exe})
set_tests_properties(metadata_types_tests.NoTriplette PROPERTIES
    ENVIRONMENT "PLM_NOTRIPLETTE=1" LABELS "metadata_types" TIMEOUT 120)
