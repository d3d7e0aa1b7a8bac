target_link_libraries(${exe} PRIVATE PlmTestServer ZLIB::ZLIB)
set(HAVREL_TEST_EXTRA_LABELS threads)
