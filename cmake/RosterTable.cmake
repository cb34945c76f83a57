# Reads the zombie roster table (game/level/enemy_roster.txt): one row a line,
# the object name and the kind (1 to 6) parted by one space, blank lines and
# "#" comments skipped. Sets `out` to the rows as C++ initialisers. A line
# that is not a row stops the configuration with the file and its line number.
function(morvanta_read_roster file out)
  file(READ ${file} text)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  set(rows "")
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^([A-Za-z][A-Za-z0-9_]*) ([1-6])$")
      message(FATAL_ERROR
        "${file}:${number}: not a roster row (object name, kind 1 to 6): '${line}'")
    endif()
    string(APPEND rows "    {\"${CMAKE_MATCH_1}\", ${CMAKE_MATCH_2}},\n")
  endforeach()
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()
