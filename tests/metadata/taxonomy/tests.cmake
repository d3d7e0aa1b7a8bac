# Taxon values resolve to types through the stand-in adapter component.
target_link_libraries(${exe} PRIVATE QexPLMAdapter)
