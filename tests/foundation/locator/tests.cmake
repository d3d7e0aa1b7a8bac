# These tests run against the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
# Some cases start threads (CI runs them under ThreadSanitizer).
set(HAVREL_TEST_EXTRA_LABELS threads)
