# These tests run against the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
