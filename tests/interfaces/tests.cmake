# The generator test runs the catalogue generator itself.
target_compile_definitions(${exe} PRIVATE
    HAVREL_PYTHON="${Python3_EXECUTABLE}"
    HAVREL_INTERFACE_CATALOGUE="${CMAKE_SOURCE_DIR}/src/interfaces")
