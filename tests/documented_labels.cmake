# Fails when the test labels CONTRIBUTING.md lists differ from the labels the
# tests carry, so `scripts/test -L <label>` never silently runs nothing.
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<build folder> -DDOC=<CONTRIBUTING.md> -P documented_labels.cmake
# The documented labels are the rows "| `label` | ..." of the section
# "### Test labels".

file(STRINGS "${DOC}" lines)
set(in_section FALSE)
set(documented)
foreach(line IN LISTS lines)
  if(line MATCHES "^#+ ")
    set(in_section FALSE)
    if(line MATCHES "^### Test labels")
      set(in_section TRUE)
    endif()
  elseif(in_section AND line MATCHES "^\\| `([a-z0-9_]+)` \\|")
    list(APPEND documented ${CMAKE_MATCH_1})
  endif()
endforeach()
if(NOT documented)
  message(FATAL_ERROR "${DOC} has no section \"### Test labels\" with rows \"| `label` | ...\"")
endif()

execute_process(COMMAND "${CTEST}" --print-labels
                WORKING_DIRECTORY "${BUILD_DIR}"
                OUTPUT_VARIABLE output
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest --print-labels failed (${result}):\n${output}")
endif()
string(REPLACE "\n" ";" output_lines "${output}")
set(actual)
set(in_labels FALSE)
foreach(line IN LISTS output_lines)
  if(line MATCHES "^All Labels:")
    set(in_labels TRUE)
  elseif(in_labels AND line MATCHES "^ +([^ ]+)$")
    list(APPEND actual ${CMAKE_MATCH_1})
  endif()
endforeach()

list(SORT documented)
list(SORT actual)
set(undocumented ${actual})
list(REMOVE_ITEM undocumented ${documented})
set(unused ${documented})
list(REMOVE_ITEM unused ${actual})
if(undocumented OR unused)
  message(FATAL_ERROR "Test labels and ${DOC} disagree.\n"
                      "  Carried by tests but not documented: ${undocumented}\n"
                      "  Documented but carried by no test: ${unused}")
endif()
message(STATUS "Documented test labels: ${documented}")
