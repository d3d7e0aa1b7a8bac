# The implementation library that the entry-point look-up tests load by name, in a directory of its
# own (so that nothing else can be found beside it).
add_library(QexFunctionTestLibrary SHARED ${CMAKE_CURRENT_LIST_DIR}/lib/function_test_library.cpp)
set_target_properties(QexFunctionTestLibrary PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/runtime_libraries)
add_dependencies(${exe} QexFunctionTestLibrary)
target_compile_definitions(${exe} PRIVATE
    QEX_TEST_LIBRARY_DIR="$<TARGET_FILE_DIR:QexFunctionTestLibrary>"
    QEX_PLATFORM_LIBRARY_DIR="$<TARGET_FILE_DIR:QexPlatform>")
# Look-ups, exits and traces are tried from several threads at once.
set(HAVREL_TEST_EXTRA_LABELS threads)
