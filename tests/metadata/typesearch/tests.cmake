# Domains come from the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
# The search form is read once per process: the cases run again with the domain search.
add_test(NAME metadata_typesearch_tests.DomainSearch COMMAND ${exe})
set_tests_properties(metadata_typesearch_tests.DomainSearch PROPERTIES
    ENVIRONMENT "NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID=1;PLM_TRACE_TYPE_NAME_ON_SEARCHBYNAME=SampleProduct"
    LABELS "metadata_typesearch" TIMEOUT 120)
