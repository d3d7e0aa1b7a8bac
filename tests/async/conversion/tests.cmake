# Flat-table conversions ask the tools of the stand-in query-language library, loaded by name.
add_dependencies(${exe} QexPLMxQLTools)
target_compile_definitions(${exe} PRIVATE QEX_XQL_LIBRARY_DIR="${HAVREL_XQL_LIBRARY_DIR}")
