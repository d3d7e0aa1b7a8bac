# The meta-object builder is internal to the library (hidden); its failure paths are tested on a copy.
target_sources(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/src/foundation/objectmodel/QexPLMMetaObjectBuilder.cpp)
# Some cases start threads (CI runs them under ThreadSanitizer).
set(HAVREL_TEST_EXTRA_LABELS threads)
