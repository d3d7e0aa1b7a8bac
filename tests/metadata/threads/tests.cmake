# Types come from the dictionary through the stand-in adapter component; the cases start threads.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
set(HAVREL_TEST_EXTRA_LABELS threads)
