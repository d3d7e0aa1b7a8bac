target_link_libraries(${exe} PRIVATE QexPLMAdapter)
set(HAVREL_TEST_EXTRA_LABELS threads)
