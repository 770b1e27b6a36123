# Shared build rules: warnings, sanitizers and the module/test helpers every folder uses.

add_library(velkor_options INTERFACE)
target_compile_options(velkor_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(VELKOR_WERROR)
  target_compile_options(velkor_options INTERFACE -Werror)
endif()
if(VELKOR_SANITIZE)
  target_compile_options(velkor_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(velkor_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(velkor_options INTERFACE
  VELKOR_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets"
  VELKOR_VERSION="${PROJECT_VERSION}")

# velkor_module(<name> [DEPS targets...]): a static library from every .cpp in the folder.
function(velkor_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC velkor_options ${M_DEPS})
endfunction()

# velkor_test(<name> LIBS targets...): one GoogleTest binary from every .cpp in the folder.
function(velkor_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE velkor_testsupport ${T_LIBS} GTest::gmock GTest::gtest_main)
  # A test gets ten minutes: the kill and soak tests fork hundreds of launches of the debug build.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

# Adds every child folder that has a CMakeLists.txt, so new modules need no edit here.
function(velkor_add_children)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
