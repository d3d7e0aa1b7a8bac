# The provider connections come from the stand-in adapter.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
