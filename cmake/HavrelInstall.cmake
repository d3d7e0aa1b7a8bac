# Installs both libraries, their flat headers and a CMake package:
#   find_package(Havrel CONFIG)                     -> Havrel::Havrel, Havrel::QexPlatform
#   find_package(Havrel CONFIG COMPONENTS Testing)  -> also Havrel::Testing, Havrel::QexPlatformTesting,
#                                                      Havrel::QexPLMAdapter
# The test doubles have an export set of their own, so that the product's carries none of them.
include(CMakePackageConfigHelpers)

set(installed_targets QexPlatform)
if(TARGET Havrel)
    list(APPEND installed_targets Havrel)
endif()
install(TARGETS ${installed_targets} EXPORT HavrelTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT HavrelTargets NAMESPACE Havrel:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Havrel)

if(TARGET HavrelTesting)
    install(TARGETS QexPlatformTesting HavrelTesting EXPORT HavrelTestingTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(EXPORT HavrelTestingTargets NAMESPACE Havrel:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Havrel)
endif()

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/HavrelConfig.cmake.in
    ${CMAKE_BINARY_DIR}/HavrelConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Havrel)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/HavrelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/HavrelConfig.cmake ${CMAKE_BINARY_DIR}/HavrelConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Havrel)
