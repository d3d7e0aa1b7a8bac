# Path types come from the dictionary; owner types through the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
# The loader's first use is tried from several threads.
set(HAVREL_TEST_EXTRA_LABELS threads)
