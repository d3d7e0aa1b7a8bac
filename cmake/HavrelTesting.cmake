# Havrel::Testing: the test doubles, apart from the product. It holds the generated "not implemented"
# classes (library HavrelTesting) and brings the platform's testing/ hooks (library QexPlatformTesting,
# exported as Havrel::QexPlatformTesting); the adapter stand-in (Havrel::QexPLMAdapter) is exported beside
# it. A consumer gets them with find_package(Havrel CONFIG COMPONENTS Testing) and links them only when it
# asks for them.
set_target_properties(HavrelTesting PROPERTIES
    EXPORT_NAME Testing VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
add_library(Havrel::Testing ALIAS HavrelTesting)
target_include_directories(HavrelTesting PUBLIC
    $<BUILD_INTERFACE:${HAVREL_TESTING_INCLUDE_ROOT}>
    $<INSTALL_INTERFACE:${HAVREL_TESTING_INCLUDEDIR}>)
target_link_libraries(HavrelTesting PUBLIC QexPlatformTesting)
