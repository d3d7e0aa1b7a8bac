# Executions post through the task engine's workers to the loopback server; the provider connection
# comes from the stand-in adapter.
target_link_libraries(${exe} PRIVATE PlmTestServer QexPLMAdapter)
set(HAVREL_TEST_EXTRA_LABELS threads)
