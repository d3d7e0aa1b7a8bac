# Types come from the dictionary through the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
