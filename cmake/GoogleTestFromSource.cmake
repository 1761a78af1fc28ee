# GoogleTest compiled for the target from Debian's `googletest` sources, for cross builds where no
# prebuilt library of the target exists. Gives the same GTest::gtest and GTest::gtest_main targets as
# find_package(GTest).
set(VORMEX_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
if(NOT EXISTS ${VORMEX_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${VORMEX_GOOGLETEST_SOURCE}: apt-get install googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VORMEX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its code is not ours to keep warning-free. (It names its targets GTest::gtest and
# GTest::gtest_main itself.)
set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS -w)
