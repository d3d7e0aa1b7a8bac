set(HAVREL_TEST_EXTRA_LABELS threads)
# The compressed-upload test inflates what was posted.
target_link_libraries(${exe} PRIVATE ZLIB::ZLIB)
