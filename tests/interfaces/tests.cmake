# The generator test runs the catalogue generator itself, over the tree's platform headers.
target_compile_definitions(${exe} PRIVATE
    HAVREL_PYTHON="${Python3_EXECUTABLE}"
    HAVREL_INTERFACE_CATALOGUE="${CMAKE_SOURCE_DIR}/src/interfaces"
    HAVREL_PLATFORM_HEADERS="${HAVREL_INCLUDE_ROOT}/qex")
