# One static library per source folder. Sources are every .cpp in the folder (not below it), so adding a
# file needs no edit here; CONFIGURE_DEPENDS makes the build notice new files.
function(mivane_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${dir}/${excluded}")
  endforeach()
  if(NOT sources)
    # A folder whose code has not been written yet still takes part in the link graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Test properties every test executable shares: in the sanitizer build, leaks inside system libraries are
# suppressed (tests/lsan.supp) so that a leak report always points at our code.
set(MIVANE_TEST_PROPERTIES ENVIRONMENT "MIVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
if(MIVANE_SANITIZE)
  list(APPEND MIVANE_TEST_PROPERTIES
       ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
endif()
# In the thread sanitizer build races inside system libraries are suppressed (tests/tsan.supp) likewise.
if(MIVANE_TSAN)
  list(APPEND MIVANE_TEST_PROPERTIES
       ENVIRONMENT_MODIFICATION "TSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
endif()
# The screenshot smoke runs load Mesa's software GL driver, which leaks a little and is unloaded before exit,
# so no suppression can name it: in the sanitizer build those runs check memory errors, not leaks.
set(MIVANE_DESKTOP_TEST_PROPERTIES ENVIRONMENT "MIVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
if(MIVANE_SANITIZE)
  list(APPEND MIVANE_DESKTOP_TEST_PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
endif()
if(MIVANE_TSAN)
  list(APPEND MIVANE_DESKTOP_TEST_PROPERTIES
       ENVIRONMENT_MODIFICATION "TSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
endif()

# One GoogleTest executable per test folder, every .cpp in it, registered with CTest. Each also gets
# tests/FrameEndListener.cpp, which drains the autorelease pool after every test. CTest takes the
# GoogleTest names as they are (NO_PRETTY_VALUES): a parameterised case is named by its suite's name
# generator (tests/TestNames.h), never by the printed bytes of its parameter.
function(mivane_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/FrameEndListener.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE MIVANE_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ${MIVANE_TEST_PROPERTIES})
endfunction()

function(mivane_bench name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
