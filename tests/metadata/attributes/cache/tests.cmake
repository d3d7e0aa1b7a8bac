target_link_libraries(${exe} PRIVATE QexPLMAdapter)
# The order diagnostic reads its settings once per process.
add_test(NAME QexPLMTypeAttributesLoader.RepeatedOrdersAreReportedOnce
         COMMAND ${exe} --gtest_filter=AttributeCacheDiagnostic.*)
set_tests_properties(QexPLMTypeAttributesLoader.RepeatedOrdersAreReportedOnce PROPERTIES
                     ENVIRONMENT "DicoTracesForTypeName=AttrPart;DicoTracesForMask=2;QEX_TRACE_CHANNELS=DicoTraces"
                     LABELS "${name}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
# KIP_YKW_TMP is read once per process: new attributes of an extension then come in name order.
add_test(NAME QexPLMTypeAttributesLoader.EnrichmentInNameOrder
         COMMAND ${exe} --gtest_filter=ExtensionsInNameOrder.*)
set_tests_properties(QexPLMTypeAttributesLoader.EnrichmentInNameOrder PROPERTIES
                     ENVIRONMENT "KIP_YKW_TMP=1" LABELS "${name}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
