# The flat-table road runs through the task engine's workers to the loopback server, with the provider
# connection of the stand-in adapter and the tools of the stand-in query-language library.
target_link_libraries(${exe} PRIVATE PlmTestServer QexPLMAdapter)
add_dependencies(${exe} QexPLMxQLTools)
target_compile_definitions(${exe} PRIVATE QEX_XQL_LIBRARY_DIR="${HAVREL_XQL_LIBRARY_DIR}")
set(HAVREL_TEST_EXTRA_LABELS threads)
