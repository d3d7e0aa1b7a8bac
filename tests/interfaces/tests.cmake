# The generator test runs the catalogue generator itself.
target_compile_definitions(${exe} PRIVATE
    HAVREL_PYTHON="${Python3_EXECUTABLE}"
    HAVREL_INTERFACE_CATALOGUE="${CMAKE_SOURCE_DIR}/src/interfaces")
# The meta-object builder is internal to the library (hidden); its failure paths are tested on a copy.
target_sources(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/src/foundation/QexPLMMetaObjectBuilder.cpp)
