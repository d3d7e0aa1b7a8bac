# Types and attributes come from the dictionary fixture through the stand-in adapter.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
