#Path types come from the dictionary; owner types through the stand - in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
