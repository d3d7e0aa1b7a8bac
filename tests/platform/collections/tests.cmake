# Some cases start threads (CI runs them under ThreadSanitizer).
set(HAVREL_TEST_EXTRA_LABELS threads)
