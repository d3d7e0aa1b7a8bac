# The scripts are run on small inputs written by the cases.
target_compile_definitions(${exe} PRIVATE
    HAVREL_PYTHON="${Python3_EXECUTABLE}"
    HAVREL_TEST_DOUBLE_NAMES="${CMAKE_SOURCE_DIR}/scripts/test-double-names.py")
