# Types come from the dictionary through the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
# The doublette cache's switch is read once per process: the cases run again with it present.
add_test(NAME metadata_typeservices_tests.NoDoubletteCache COMMAND ${exe})
set_tests_properties(metadata_typeservices_tests.NoDoubletteCache PROPERTIES
    ENVIRONMENT "NO_OPTIM_PLMTYPE_HT=1" LABELS "metadata_typeservices" TIMEOUT 120)
set(HAVREL_TEST_EXTRA_LABELS threads)
