# The resolution keys of bodies come from the stand-in adapter's content management.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
