# The client runs its requests on the task engine's threads and, end to end, against the loopback server.
target_link_libraries(${exe} PRIVATE PlmTestServer QexPLMAdapter)
set(HAVREL_TEST_EXTRA_LABELS threads)
