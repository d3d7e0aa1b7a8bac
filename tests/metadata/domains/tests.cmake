# Types come from the dictionary through the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
# The add-type trace setting is read once per process: the cases run again with it present.
add_test(NAME metadata_domains_tests.AddTypeTrace COMMAND ${exe})
set_tests_properties(metadata_domains_tests.AddTypeTrace PROPERTIES
    ENVIRONMENT "PLM_TRACE_ALL_TYPE_NAME_DOMAIN_NAME_ON_ADDTYPE=1" LABELS "metadata_domains" TIMEOUT 120)
