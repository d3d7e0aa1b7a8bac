# The level check posts through the task engine's workers to the loopback server.
target_link_libraries(${exe} PRIVATE PlmTestServer)
set(HAVREL_TEST_EXTRA_LABELS threads)
