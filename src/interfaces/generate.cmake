# The interface catalogue: generates, at build time, the interface headers (flat into
# ${HAVREL_INCLUDE_ROOT}/havrel/), the identifiers, meta objects, registration functions, bindings and
# registration table (sources of libHavrel), and the "not implemented" test implementations (library
# HavrelTesting, exported as Havrel::Testing, their headers flat into ${HAVREL_TESTING_INCLUDE_ROOT}/havrel/).
# Included by src/CMakeLists.txt, which compiles and installs what is set here.
set(_itf_dir ${CMAKE_CURRENT_LIST_DIR})
set(_itf_gen ${CMAKE_CURRENT_BINARY_DIR}/generated)
file(GLOB _itf_catalogue CONFIGURE_DEPENDS ${_itf_dir}/*.cat)
file(GLOB _itf_generator CONFIGURE_DEPENDS ${_itf_dir}/*.py)
set(_itf_args
    --catalogue ${_itf_dir}
    --include-root ${HAVREL_INCLUDE_ROOT}
    --source-dir ${_itf_gen}
    --testing-dir ${_itf_gen}/testing
    --testing-include-root ${HAVREL_TESTING_INCLUDE_ROOT})

# What the generator writes depends on which headers of complete types and of implementation classes
# exist yet. Their presence is recorded here at configure time (which runs again whenever a header is
# added to the tree), so that the generation runs again when it changes.
set(_itf_present "")
foreach(cat IN LISTS _itf_catalogue)
    file(STRINGS ${cat} lines REGEX "<[^>]+\\.h>")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "<([^>]+\\.h)>" _ ${line})
        if(EXISTS ${HAVREL_INCLUDE_ROOT}/${CMAKE_MATCH_1})
            list(APPEND _itf_present ${CMAKE_MATCH_1})
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES _itf_present)
list(SORT _itf_present)
string(REPLACE ";" "\n" _itf_present "${_itf_present}\n")
file(CONFIGURE OUTPUT ${_itf_gen}/present-headers.txt CONTENT "${_itf_present}")

execute_process(
    COMMAND ${Python3_EXECUTABLE} ${_itf_dir}/generate.py ${_itf_args} --list
    OUTPUT_VARIABLE _itf_outputs RESULT_VARIABLE _itf_rc ERROR_VARIABLE _itf_err)
if(NOT _itf_rc EQUAL 0)
    message(FATAL_ERROR "The interface catalogue does not hold together:\n${_itf_err}")
endif()
if(_itf_err)
    message(STATUS "${_itf_err}")
endif()
string(REPLACE "\n" ";" _itf_lines "${_itf_outputs}")
list(FILTER _itf_lines EXCLUDE REGEX "^$")

# A line "<path> waiting <header>..." is a header that includes headers which do not exist yet: it is
# generated, but neither installed nor compiled on its own until they exist.
set(_itf_outputs "")
set(havrel_generated_headers "")
set(havrel_generated_sources "")
set(havrel_waiting_headers "")
set(_itf_testing_headers "")
set(_itf_testing_sources "")
foreach(line IN LISTS _itf_lines)
    string(REGEX REPLACE " waiting .*$" "" f "${line}")
    list(APPEND _itf_outputs ${f})
    if(NOT line STREQUAL f)
        string(REGEX REPLACE "^.* waiting " "" needs "${line}")
        get_filename_component(name ${f} NAME)
        message(STATUS "Interface header <havrel/${name}> left out of the install until these exist: ${needs}")
        list(APPEND havrel_waiting_headers ${f})
    elseif(f MATCHES "^${HAVREL_TESTING_INCLUDE_ROOT}/")
        list(APPEND _itf_testing_headers ${f})
    elseif(f MATCHES "^${_itf_gen}/testing/")
        list(APPEND _itf_testing_sources ${f})
    elseif(f MATCHES "\\.cpp$")
        list(APPEND havrel_generated_sources ${f})
    elseif(f MATCHES "^${HAVREL_INCLUDE_ROOT}/")
        list(APPEND havrel_generated_headers ${f})
    endif()
endforeach()

# Files are rewritten only when their text changes; Ninja then rebuilds only what depends on them.
add_custom_command(
    OUTPUT ${_itf_gen}/generated.stamp
    BYPRODUCTS ${_itf_outputs}
    COMMAND ${Python3_EXECUTABLE} ${_itf_dir}/generate.py ${_itf_args} --stamp ${_itf_gen}/generated.stamp
    DEPENDS ${_itf_generator} ${_itf_catalogue} ${_itf_gen}/present-headers.txt
    COMMENT "Generating the interface code from the catalogue"
    VERBATIM)
add_custom_target(HavrelInterfaceCode DEPENDS ${_itf_gen}/generated.stamp)

# The "not implemented" test implementations, one per exported interface: part of Havrel::Testing,
# with the platform's testing/ hooks and the adapter stand-in (cmake/HavrelTesting.cmake).
add_library(HavrelTesting SHARED ${_itf_testing_sources})
add_dependencies(HavrelTesting HavrelInterfaceCode)
target_link_libraries(HavrelTesting PUBLIC Havrel)
install(FILES ${_itf_testing_headers} DESTINATION ${HAVREL_TESTING_INCLUDEDIR}/havrel)
set_property(GLOBAL APPEND PROPERTY HAVREL_INSTALLED_TESTING_HEADERS ${_itf_testing_headers})

# Runs once libHavrel is defined: its generated sources include the private headers, and the
# registration table's section goes into the segment that is read-only after relocation.
function(havrel_interfaces_complete)
    add_dependencies(Havrel HavrelInterfaceCode)
    target_include_directories(Havrel PRIVATE ${_itf_gen})
    target_link_options(Havrel PRIVATE -Wl,-T,${_itf_dir}/kbzom.ld)
    set_property(TARGET Havrel APPEND PROPERTY LINK_DEPENDS ${_itf_dir}/kbzom.ld)
endfunction()
cmake_language(DEFER CALL havrel_interfaces_complete)
