# The build's reading of the roster table: comments, blank lines and spaces
# around a row are skipped; a line that is not a row stops the configuration
# naming the file and the line. Run: cmake -DWORK=<folder> -P RosterTableTest.cmake
set(faults "")

# Reads `text` as a roster table in a child cmake; sets rc, out (the messages).
function(read_table name text)
  file(WRITE ${WORK}/${name}.txt "${text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROSTER=${WORK}/${name}.txt -P ${CMAKE_CURRENT_LIST_DIR}/print_roster.cmake
    RESULT_VARIABLE result ERROR_VARIABLE messages OUTPUT_QUIET)
  set(rc ${result} PARENT_SCOPE)
  set(out "${messages}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})
read_table(good "# a comment\n\nEnemy0Position 1\n  Enemyx1Position 6  \n")
string(FIND "${out}" "{\"Enemy0Position\", 1},\n    {\"Enemyx1Position\", 6}," at)
if(NOT rc EQUAL 0 OR at EQUAL -1)
  list(APPEND faults "a good table: rc ${rc}, read ${out}")
endif()

foreach(case IN ITEMS "kind:Enemy0Position 1\nEnemy00Position 7\n:2"
                      "nokind:Enemy0Position\n:1" "word:\n\nEnemy0Position one\n:3"
                      "three:Enemy0Position 1 2\n:1" "twospaces:Enemy0Position  2\n:1"
                      "name:Enemy-0 1\n:1")
  string(REPLACE ":" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 text)
  list(GET parts 2 line)
  string(REPLACE "\\n" "\n" text "${text}")
  read_table(${name} "${text}")
  # (the message is wrapped at spaces: look for the place alone)
  string(FIND "${out}" "/${name}.txt:${line}:" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    list(APPEND faults "table '${name}' should stop at line ${line}: rc ${rc}, ${out}")
  endif()
endforeach()

if(faults)
  string(REPLACE ";" "\n" faults "${faults}")
  message(FATAL_ERROR "${faults}")
endif()
