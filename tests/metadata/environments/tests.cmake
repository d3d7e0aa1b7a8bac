# The checks over types ask the dictionary through the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
