# The provider description is asked of the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
