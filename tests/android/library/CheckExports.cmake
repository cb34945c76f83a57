# Checks that the library exports exactly its surface: SDL's main entry and the JNI
# names (the JVM test's library also the test-only entries), and that nothing of the
# desktop host went into it.
# Inputs: NM, LIBRARY, TEST_ENTRIES.
set(expected
  JNI_OnLoad
  JNI_OnUnload
  SDL_main
  Java_com_morvanta_game_AppActivity_rewardPlayerAndroid)
if(TEST_ENTRIES)
  list(APPEND expected
    Java_com_morvanta_game_AppActivity_nativeOnPause
    Java_com_morvanta_game_AppActivity_nativeOnResume
    Java_com_morvanta_game_AppActivity_nativeSetFolders
    Java_com_morvanta_game_AppActivity_nativeStart
    Java_com_morvanta_game_NativeTestHost_attachedThreadFindsClass
    Java_com_morvanta_game_NativeTestHost_callAds
    Java_com_morvanta_game_NativeTestHost_launchHeadless
    Java_com_morvanta_game_NativeTestHost_runFrames
    Java_com_morvanta_game_NativeTestHost_shopRunning
    Java_com_morvanta_game_NativeTestHost_showScene
    Java_com_morvanta_game_NativeTestHost_shutdown
    Java_com_morvanta_game_NativeTestHost_storedCoins)
endif()
list(SORT expected)

execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
  RESULT_VARIABLE result OUTPUT_VARIABLE dynamic ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm -D failed on ${LIBRARY}: ${errors}")
endif()
# posix format: "name type value size"; the version node of the export map is no symbol.
string(REGEX MATCHALL "(^|\n)[^ \n]+" names "${dynamic}")
set(exported "")
foreach(name ${names})
  string(STRIP "${name}" name)
  if(NOT name MATCHES "^(VERS_|LIBMORVANTA|\\*)")
    list(APPEND exported ${name})
  endif()
endforeach()
list(SORT exported)
if(NOT exported STREQUAL expected)
  list(JOIN exported "\n  " got)
  list(JOIN expected "\n  " want)
  message(FATAL_ERROR "libmorvanta.so exports\n  ${got}\nbut should export exactly\n  ${want}")
endif()

# The whole symbol table (also the hidden names): the desktop host stays out.
execute_process(COMMAND ${NM} -C ${LIBRARY} RESULT_VARIABLE result OUTPUT_VARIABLE all)
if(all MATCHES "morvanta::desktop::")
  message(FATAL_ERROR "libmorvanta.so holds code of the desktop host")
endif()
if(NOT TEST_ENTRIES AND all MATCHES "NativeTestHost")
  message(FATAL_ERROR "libmorvanta.so holds test entries")
endif()
message(STATUS "libmorvanta.so exports exactly its JNI surface")
