# Our own targets build warning-free; third-party headers are system includes and do not count.
function(lt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports false overlaps in inlined std::string concatenation at -O2/-O3 (its bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Declares a library of ours: lt_library(NAME SOURCES... ) with the usual warnings.
function(lt_library name)
  add_library(${name} STATIC ${ARGN})
  lt_warnings(${name})
endfunction()

# Declares a GoogleTest executable and registers its cases with CTest: lt_test(NAME [GL] sources...).
# GL marks suites that open a GL context: Mesa's drivers leak at exit in ways no suppression can name
# (their frames are in unloaded modules), so leak checking is off for them; address errors still abort.
function(lt_test name)
  set(sources ${ARGN})
  set(env "SDL_AUDIODRIVER=dummy")
  list(FIND sources GL gl_index)
  if(NOT gl_index EQUAL -1)
    list(REMOVE_AT sources ${gl_index})
    set(env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
  # TIMEOUT <seconds>: for suites whose cases run the whole program for minutes of virtual time (the
  # presets' default limit is for everything else).
  set(timeout "")
  list(FIND sources TIMEOUT timeout_index)
  if(NOT timeout_index EQUAL -1)
    math(EXPR value_index "${timeout_index} + 1")
    list(GET sources ${value_index} timeout_value)
    list(REMOVE_AT sources ${value_index} ${timeout_index})
    set(timeout TIMEOUT ${timeout_value})
  endif()
  add_executable(${name} ${sources})
  lt_warnings(${name})
  target_link_libraries(${name} PRIVATE lt_headers GTest::gtest GTest::gtest_main GTest::gmock)
  if(TARGET lt_resources)
    add_dependencies(${name} lt_resources) # the app's resources, as the content tool builds them
  endif()
  # Tests find the sources and the built tools through tests/support/TestPaths.h: the environment
  # (LT_SOURCE_DIR, LT_BIN_DIR) when set, else these compiled-in defaults.
  target_compile_definitions(${name} PRIVATE LT_SOURCE_DIR_DEFAULT="${PROJECT_SOURCE_DIR}"
                                             LT_BIN_DIR_DEFAULT="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}" ${timeout})
endfunction()

# Partial builds: -DLT_SKIP_DIRS="app/utility;tests/tools" leaves those folders (and below) out.
set(LT_SKIP_DIRS "" CACHE STRING "Source folders to leave out of a partial build")
function(lt_add_subdirectory dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  foreach(skip ${LT_SKIP_DIRS})
    string(FIND "${rel}/" "${skip}/" pos)
    if(pos EQUAL 0)
      return()
    endif()
  endforeach()
  add_subdirectory(${dir})
endfunction()

# A fuzz target: with the fuzz preset a libFuzzer program fuzz_<name>; in the normal builds a replay
# program replay_<name> that a CTest test runs over fuzz/<name>/corpus (under the sanitizers in asan).
function(lt_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(LT_BUILD_FUZZ)
    add_executable(fuzz_${name} ${F_SOURCES})
    lt_warnings(fuzz_${name})
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(lt_fuzz_all fuzz_${name})
  elseif(LT_BUILD_TESTS)
    add_executable(replay_${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/support/ReplayMain.cpp)
    lt_warnings(replay_${name})
    target_link_libraries(replay_${name} PRIVATE ${F_LIBS})
    add_test(NAME fuzz_corpus.${name} COMMAND replay_${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  endif()
endfunction()
