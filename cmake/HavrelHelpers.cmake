# Build helpers shared by the folders of the tree.

# Links every header found below DIR into ${HAVREL_INCLUDE_ROOT}/PREFIX/, flat, so that the tree
# includes <PREFIX/Name.h> exactly as an installed consumer does. Two headers with one name are an error.
function(havrel_flat_headers PREFIX DIR OUT_VAR)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${DIR}/*.h)
    set(target_dir ${HAVREL_INCLUDE_ROOT}/${PREFIX})
    file(MAKE_DIRECTORY ${target_dir})
    set(seen "")
    foreach(h IN LISTS headers)
        get_filename_component(name ${h} NAME)
        if(name IN_LIST seen)
            message(FATAL_ERROR "Two public headers are named ${name} (second: ${h})")
        endif()
        list(APPEND seen ${name})
        file(CREATE_LINK ${h} ${target_dir}/${name} SYMBOLIC)
    endforeach()
    set(${OUT_VAR} ${headers} PARENT_SCOPE)
endfunction()

# All C++ sources below DIR (tests, benches and fuzz targets live elsewhere).
function(havrel_sources DIR OUT_VAR)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${DIR}/*.cpp)
    set(${OUT_VAR} ${sources} PARENT_SCOPE)
endfunction()
