# armv7 with hardware floating point (armeabi-v7a phones): Debian's
# g++-arm-linux-gnueabihf, run under qemu-arm-static.
set(MORVANTA_CROSS_TRIPLE arm-linux-gnueabihf)
set(MORVANTA_CROSS_PROCESSOR armv7l)
set(MORVANTA_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
# GCC's notes that armhf passed some aggregates otherwise before GCC 7.1: all of
# the program is built by one compiler, so they tell nothing.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
