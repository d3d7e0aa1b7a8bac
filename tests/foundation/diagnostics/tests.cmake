# Simultaneous dumps are written from several threads (CI runs them under ThreadSanitizer).
set(HAVREL_TEST_EXTRA_LABELS threads)
