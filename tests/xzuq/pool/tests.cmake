target_link_libraries(${exe} PRIVATE ZLIB::ZLIB)
# The renewal case runs the engine on its workers.
set(HAVREL_TEST_EXTRA_LABELS threads)
