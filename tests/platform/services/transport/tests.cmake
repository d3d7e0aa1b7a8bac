target_link_libraries(${exe} PRIVATE PlmTestServer)
set(HAVREL_TEST_EXTRA_LABELS threads)
