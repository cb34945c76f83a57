# Prints the rows the build reads from the roster table ROSTER (a test helper).
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/RosterTable.cmake)
morvanta_read_roster(${ROSTER} rows)
message("${rows}")
