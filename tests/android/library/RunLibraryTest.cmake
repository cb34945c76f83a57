# Runs the JVM library test: `java -Xcheck:jni` loads the library from its build
# folder and runs the Java checks, twice: once ending the game by hand, once exiting
# the process with the game still running. Fails when java fails (a crash at exit
# included), when the JVM prints any JNI warning, or when the missing activity class
# is not logged exactly once.
# Inputs: JAVA, LIBRARY, CLASSES, ASSETS, WORK.
set(faults "")
foreach(ending orderly exit)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/data ${WORK}/copy)
  # The copy is loaded by a second class loader that has no activity class.
  set(copy ${WORK}/copy/libmorvanta_jvmtest.so)
  file(COPY_FILE ${LIBRARY} ${copy})
  get_filename_component(library_dir ${LIBRARY} DIRECTORY)

  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8
            ${JAVA} -Xcheck:jni -Xrs -Djava.library.path=${library_dir}
            -cp ${CLASSES}/launcher com.morvanta.jnitest.LibraryTest
            ${CLASSES}/app ${CLASSES}/bare ${copy} ${ASSETS} ${WORK}/data ${ending}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  message("--- ${ending} ---\n${output}")

  if(NOT result EQUAL 0)
    list(APPEND faults "${ending}: java ended with ${result}")
  endif()
  string(REGEX MATCHALL "[^\n]*WARNING[^\n]*" warnings "${output}")
  foreach(warning ${warnings})
    list(APPEND faults "${ending}: JVM warning: ${warning}")
  endforeach()
  # Rewards from another thread while frames run: the frames log nothing.
  string(REGEX MATCH "BEGIN rewards from another thread.*END rewards from another thread"
    threaded "${output}")
  if(NOT threaded)
    list(APPEND faults "${ending}: the rewards from another thread did not run")
  endif()
  string(REGEX MATCHALL "(^|\n)[WE]/[^\n]*" logged "${threaded}")
  foreach(line ${logged})
    string(STRIP "${line}" line)
    list(APPEND faults "${ending}: logged while rewards came from another thread: ${line}")
  endforeach()
  string(REGEX MATCHALL "Java class com/morvanta/game/AppActivity not found" missing "${output}")
  list(LENGTH missing missing_count)
  if(NOT missing_count EQUAL 1)
    list(APPEND faults
      "${ending}: the missing activity class was logged ${missing_count} times, not once")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "library test failed:\n  ${text}")
endif()
file(REMOVE_RECURSE ${WORK})
