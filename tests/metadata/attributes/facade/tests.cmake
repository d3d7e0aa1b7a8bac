target_link_libraries(${exe} PRIVATE QexPLMAdapter)
# The two deprecated-use switches are read once, at load: each runs in a process of its own.
add_test(NAME QexPLMAttribute.WriteEnableOnTheDefaultMaskStopsTheProcess
         COMMAND ${exe} --gtest_filter=AttributeFacadeSwitches.WriteEnableOnTheDefaultMaskStopsTheProcess)
set_tests_properties(QexPLMAttribute.WriteEnableOnTheDefaultMaskStopsTheProcess PROPERTIES
                     ENVIRONMENT "PLMRemoveAccessMode=1" LABELS "${name}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
add_test(NAME QexPLMAttribute.VisibilityStopsTheProcess
         COMMAND ${exe} --gtest_filter=AttributeFacadeSwitches.VisibilityStopsTheProcess)
set_tests_properties(QexPLMAttribute.VisibilityStopsTheProcess PROPERTIES
                     ENVIRONMENT "PLMRemoveVisibilityAttr=1" LABELS "${name}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
