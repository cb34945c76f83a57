# The libraries the engine and the game need, each found once: SDL2 with SDL2_image,
# SDL2_ttf and SDL2_mixer, pugixml, nlohmann_json and zlib. A build that makes them
# from source first (an Android app's CMake adds SDL's source trees before this
# project) provides their targets, which are used as they are; otherwise SDL comes
# through pkg-config and the others through their CMake packages.
#
# Result: the target morvanta_sdl2 (SDL2 and its three companions), and the targets
# pugixml::pugixml, nlohmann_json::nlohmann_json and ZLIB::ZLIB.

# SDL2's own source tree names its library SDL2::SDL2 (or plain SDL2 in older trees);
# the companions' trees name theirs SDL2_image::SDL2_image and so on.
function(morvanta_sdl_target out name)
  foreach(candidate ${name}::${name} ${name})
    if(TARGET ${candidate})
      set(${out} ${candidate} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

if(NOT TARGET morvanta_sdl2)
  add_library(morvanta_sdl2 INTERFACE)
  set(morvanta_sdl_parts "")
  foreach(name SDL2 SDL2_image SDL2_ttf SDL2_mixer)
    morvanta_sdl_target(found ${name})
    if(NOT found)
      set(morvanta_sdl_parts "")
      break()
    endif()
    list(APPEND morvanta_sdl_parts ${found})
  endforeach()
  if(morvanta_sdl_parts)
    message(STATUS "SDL2 from CMake targets: ${morvanta_sdl_parts}")
    target_link_libraries(morvanta_sdl2 INTERFACE ${morvanta_sdl_parts})
  else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
    target_link_libraries(morvanta_sdl2 INTERFACE PkgConfig::SDL2)
  endif()
endif()

if(NOT TARGET pugixml::pugixml)
  find_package(pugixml REQUIRED)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_package(nlohmann_json 3 REQUIRED)
endif()
if(NOT TARGET ZLIB::ZLIB)
  find_package(ZLIB REQUIRED)
endif()
