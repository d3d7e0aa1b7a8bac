# The implementation library the bridges load by name, built twice under its logical name
# "QexPLMxQL": with every entry (bridge_libraries/full) and with none (bridge_libraries/empty).
# bridge_libraries/none holds no library at all.
set(bridge_libraries ${CMAKE_CURRENT_BINARY_DIR}/bridge_libraries)
file(MAKE_DIRECTORY ${bridge_libraries}/none)

add_library(QexPLMxQLTestLibrary SHARED ${CMAKE_CURRENT_LIST_DIR}/lib/QexPLMxQLTestLibrary.cpp)
target_link_libraries(QexPLMxQLTestLibrary PRIVATE Havrel QexPlatform)
set_target_properties(QexPLMxQLTestLibrary PROPERTIES
    OUTPUT_NAME QexPLMxQL LIBRARY_OUTPUT_DIRECTORY ${bridge_libraries}/full)

add_library(QexPLMxQLEmptyLibrary SHARED ${CMAKE_CURRENT_LIST_DIR}/lib/QexPLMxQLEmptyLibrary.cpp)
set_target_properties(QexPLMxQLEmptyLibrary PROPERTIES
    OUTPUT_NAME QexPLMxQL LIBRARY_OUTPUT_DIRECTORY ${bridge_libraries}/empty)

add_dependencies(${exe} QexPLMxQLTestLibrary QexPLMxQLEmptyLibrary)
target_compile_definitions(${exe} PRIVATE QEX_BRIDGE_LIBRARIES="${bridge_libraries}")

# The connection-tools bridge is tested against the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
