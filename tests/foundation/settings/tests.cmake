# The change-log switch of the settings asks the connections of the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
