# The tools are loaded by name from the stand-in query-language library's own directory.
add_dependencies(${exe} QexPLMxQLTools)
target_compile_definitions(${exe} PRIVATE QEX_XQL_LIBRARY_DIR="${HAVREL_XQL_LIBRARY_DIR}")
# Select names are asked for types of the dictionary, through the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
