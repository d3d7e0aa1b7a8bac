# The build helpers are tried on small projects of their own, configured by the cases.
target_compile_definitions(${exe} PRIVATE
    HAVREL_CMAKE="${CMAKE_COMMAND}"
    HAVREL_HELPERS="${CMAKE_SOURCE_DIR}/cmake/HavrelHelpers.cmake")
