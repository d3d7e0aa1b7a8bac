# The end-to-end case posts through the task engine's workers to the loopback server.
target_link_libraries(${exe} PRIVATE PlmTestServer ZLIB::ZLIB)
set(HAVREL_TEST_EXTRA_LABELS threads)
