# Build helpers shared by the folders of the tree.

# Links every header found below DIR into ${HAVREL_INCLUDE_ROOT}/PREFIX/, flat, so that the tree
# includes <PREFIX/Name.h> exactly as an installed consumer does. Headers of a testing/ folder go to
# ${HAVREL_TESTING_INCLUDE_ROOT}/PREFIX/ instead: they belong to Havrel::Testing, not to the product.
# With TESTING as fourth argument every header of DIR is a testing one (the adapter stand-in).
# OUT_VAR receives the product headers, OUT_VAR_testing the testing ones.
# Two headers with one name under one prefix are an error wherever they are in the tree: the names seen
# are kept project-wide (one global list per prefix), since all of them land in the same flat folder.
function(havrel_flat_headers PREFIX DIR OUT_VAR)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${DIR}/*.h)
    file(MAKE_DIRECTORY ${HAVREL_INCLUDE_ROOT}/${PREFIX} ${HAVREL_TESTING_INCLUDE_ROOT}/${PREFIX})
    get_property(seen GLOBAL PROPERTY HAVREL_HEADER_NAMES_${PREFIX})
    set(product "")
    set(testing "")
    foreach(h IN LISTS headers)
        get_filename_component(name ${h} NAME)
        list(FIND seen ${name} index)
        if(NOT index EQUAL -1)
            get_property(first GLOBAL PROPERTY HAVREL_HEADER_PATH_${PREFIX}_${name})
            message(FATAL_ERROR "Two public headers are named <${PREFIX}/${name}>: ${first} and ${h}")
        endif()
        list(APPEND seen ${name})
        set_property(GLOBAL PROPERTY HAVREL_HEADER_PATH_${PREFIX}_${name} ${h})
        file(RELATIVE_PATH relative ${DIR} ${h})
        if(ARGV3 STREQUAL "TESTING" OR relative MATCHES "(^|/)testing/")
            list(APPEND testing ${h})
            file(CREATE_LINK ${h} ${HAVREL_TESTING_INCLUDE_ROOT}/${PREFIX}/${name} SYMBOLIC)
        else()
            list(APPEND product ${h})
            file(CREATE_LINK ${h} ${HAVREL_INCLUDE_ROOT}/${PREFIX}/${name} SYMBOLIC)
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY HAVREL_HEADER_NAMES_${PREFIX} ${seen})
    set(${OUT_VAR} ${product} PARENT_SCOPE)
    set(${OUT_VAR}_testing ${testing} PARENT_SCOPE)
endfunction()

# All C++ sources below DIR (tests, benches and fuzz targets live elsewhere).
function(havrel_sources DIR OUT_VAR)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${DIR}/*.cpp)
    set(${OUT_VAR} ${sources} PARENT_SCOPE)
endfunction()
