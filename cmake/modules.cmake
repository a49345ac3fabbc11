# tv_module(NAME DIR [DEPS lib...]): a static library of every .cpp in DIR except main.cpp.
# New files are picked up without editing any CMakeLists (CONFIGURE_DEPENDS).
function(tv_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  if(srcs)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# tv_test_suite(NAME [DEPS lib...]): one GoogleTest program of every .cpp in the calling folder.
function(tv_test_suite name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    TV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TV_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TV_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
