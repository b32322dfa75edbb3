# GoogleTest compiled from /usr/src/googletest with the cross compiler. Its own
# CMake defines the names find_package(GTest) would give (GTest::gtest, ...).
set(SYSPROOF_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# Not our code: build it with its own warning settings, not ours as errors.
get_directory_property(sysproof_saved_options COMPILE_OPTIONS)
set_property(DIRECTORY PROPERTY COMPILE_OPTIONS "")
add_subdirectory(${SYSPROOF_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_property(DIRECTORY PROPERTY COMPILE_OPTIONS "${sysproof_saved_options}")
