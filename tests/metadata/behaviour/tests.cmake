# The dictionary is installed through the stand-in adapter's fixture.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
