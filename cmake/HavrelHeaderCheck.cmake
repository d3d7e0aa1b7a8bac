# Every installed header compiles on its own: one translation unit per header, which includes it and
# nothing else. The product's headers see only the product's include root; the test doubles' headers see
# both. Headers waiting for a type that does not exist yet are neither installed nor checked.
function(havrel_header_check TARGET PROPERTY)
    get_property(headers GLOBAL PROPERTY ${PROPERTY})
    set(units "")
    foreach(h IN LISTS headers)
        get_filename_component(name ${h} NAME_WE)
        # The prefix is the folder the header is reached through: qex below platform/ and tools/, havrel
        # for the library's own and the generated ones.
        file(RELATIVE_PATH below_source ${CMAKE_SOURCE_DIR} ${h})
        if(below_source MATCHES "^(platform|tools)/")
            set(prefix qex)
        else()
            set(prefix havrel)
        endif()
        set(unit ${CMAKE_BINARY_DIR}/header-check/${TARGET}/${prefix}/${name}.cpp)
        file(CONFIGURE OUTPUT ${unit} CONTENT "#include <${prefix}/${name}.h>\n")
        list(APPEND units ${unit})
    endforeach()
    add_library(${TARGET} OBJECT ${units})
    set_target_properties(${TARGET} PROPERTIES CXX_VISIBILITY_PRESET hidden)
    add_dependencies(${TARGET} HavrelInterfaceCode)
endfunction()

havrel_header_check(HavrelProductHeaderCheck HAVREL_INSTALLED_HEADERS)
target_link_libraries(HavrelProductHeaderCheck PRIVATE Havrel)
havrel_header_check(HavrelTestingHeaderCheck HAVREL_INSTALLED_TESTING_HEADERS)
target_link_libraries(HavrelTestingHeaderCheck PRIVATE HavrelTesting)
