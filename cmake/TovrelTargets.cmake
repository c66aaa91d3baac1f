# Libraries of src/ and test programs of tests/, each test labelled with its
# area so that `ctest -L <area>` runs one (the labels are listed in CONTRIBUTING.md).

# tovrel_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# Creates static library tovrel_<name> with alias tovrel::<name>; headers are
# included as "<folder>/<File>.h" relative to src/.
function(tovrel_add_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(tovrel_${name} STATIC ${L_SOURCES})
  add_library(tovrel::${name} ALIAS tovrel_${name})
  target_include_directories(tovrel_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tovrel_${name} PUBLIC ${L_DEPS} Threads::Threads PRIVATE ${L_PRIVATE_DEPS})
endfunction()

# Real media files from Debian packages (scripts/fetch-media-corpus), kept
# outside the source tree.
if(DEFINED ENV{TOVREL_MEDIA_CORPUS_DIR})
  set(TOVREL_MEDIA_CORPUS_DIR "$ENV{TOVREL_MEDIA_CORPUS_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(TOVREL_MEDIA_CORPUS_DIR "$ENV{XDG_CACHE_HOME}/tovrel/media-corpus")
else()
  set(TOVREL_MEDIA_CORPUS_DIR "$ENV{HOME}/.cache/tovrel/media-corpus")
endif()

# Environment every test runs in: no display, no sound device.
set(TOVREL_TEST_ENVIRONMENT
  "SDL_AUDIODRIVER=dummy"
  "SDL_VIDEODRIVER=dummy"
  "TOVREL_BACKEND=headless"
  "TOVREL_TEST_MEDIA_DIR=${CMAKE_BINARY_DIR}/test-media"
  "TOVREL_MEDIA_CORPUS_DIR=${TOVREL_MEDIA_CORPUS_DIR}"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan-suppressions.txt"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${CMAKE_SOURCE_DIR}/tests/tsan-suppressions.txt")

# Runs a desktop test's command on an X server of its own:
#   ${TOVREL_OWN_DISPLAY} WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
set(TOVREL_OWN_DISPLAY ${CMAKE_SOURCE_DIR}/tests/support/own_display.sh)

# Environment of the desktop tests (real programs on an X display): their
# sanitizer reports go to the program's log, where the scripts look for them;
# double clicks are made by tools/doubleclick.
set(TOVREL_DESKTOP_TEST_ENVIRONMENT
  "TOVREL_DOUBLE_CLICK=$<TARGET_FILE:doubleclick>"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan-suppressions.txt"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${CMAKE_SOURCE_DIR}/tests/tsan-suppressions.txt")
# ThreadSanitizer runs our code several times slower: the desktop tests' wait
# limits are three times as long there (tests/skin/desktop/gallery_session.sh).
if(TOVREL_SANITIZER STREQUAL "tsan")
  list(APPEND TOVREL_DESKTOP_TEST_ENVIRONMENT "TOVREL_WAIT_SCALE=3")
endif()

# tovrel_add_test_program(<name> LABEL <layer> SOURCES ... [LIBS ...] [FIXTURE <ctest fixture>])
# FIXTURE names a ctest fixture every test of the program needs set up first.
function(tovrel_add_test_program name)
  cmake_parse_arguments(T "" "LABEL;FIXTURE" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  set(fixture_property)
  if(T_FIXTURE)
    set(fixture_property FIXTURES_REQUIRED ${T_FIXTURE})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${T_LABEL}" TIMEOUT 600 ${fixture_property})
  # gtest_discover_tests flattens list-valued properties (only the first variable would
  # survive), so the environment is set by a script ctest runs after discovery.
  set(environment_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${environment_script}"
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${TOVREL_TEST_ENVIRONMENT}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${environment_script}")
endfunction()

# tovrel_add_fuzzer(<name> SOURCES ... LIBS ... [DEFINITIONS ...])
# A libFuzzer program, built only with TOVREL_BUILD_FUZZERS (which instruments
# the libraries too); its body is shared with a replay test of the normal suite.
function(tovrel_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  if(NOT TOVREL_BUILD_FUZZERS)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_compile_definitions(${name} PRIVATE ${F_DEFINITIONS})
endfunction()

# Adds every listed subfolder that has a CMakeLists.txt, so areas can land one by one.
function(tovrel_add_present_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
