# The stack-trace cases look for a function of the test program by name: export its symbols.
target_link_options(${exe} PRIVATE -rdynamic)
# The blocking HTTP connection is tested against the loopback server, which runs threads.
target_link_libraries(${exe} PRIVATE PlmTestServer)
set(HAVREL_TEST_EXTRA_LABELS threads)
# The compression cases inflate what was compressed.
target_link_libraries(${exe} PRIVATE ZLIB::ZLIB)
