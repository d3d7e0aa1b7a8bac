# Domains come from the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
# The search form is read, and the domains preloaded, once per process: each case runs again alone with
# the domain search.
foreach(case AnUnknownName AKnownNameAndTheTracedSearch NewTypingTypesAreFoundOnlyWithNewTyping)
    add_test(NAME metadata_typesearch_tests.DomainSearch.${case} COMMAND ${exe} --gtest_filter=TypeSearch.${case})
    set_tests_properties(metadata_typesearch_tests.DomainSearch.${case} PROPERTIES
        ENVIRONMENT "NOPLM_SEARCHBYNAME_ON_GETPLMTYPEFROMTYPEID=1;PLM_TRACE_TYPE_NAME_ON_SEARCHBYNAME=SampleProduct"
        LABELS "metadata_typesearch" TIMEOUT 120)
endforeach()
