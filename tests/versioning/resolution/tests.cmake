# The resolution switch is read at load: run its case once more with the variable present.
add_test(NAME versioning_resolution_activated_at_load
         COMMAND ${exe} --gtest_filter=QexPLMZUvadoEnv.ActivationFollowsTheVariableAtLoad)
set_tests_properties(versioning_resolution_activated_at_load PROPERTIES
    ENVIRONMENT "PLM_ZUVADO_ACTIVATION=" LABELS "${name}")
