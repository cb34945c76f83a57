# arm64 (arm64-v8a phones): Debian's g++-aarch64-linux-gnu, run under qemu-aarch64-static.
set(MORVANTA_CROSS_TRIPLE aarch64-linux-gnu)
set(MORVANTA_CROSS_PROCESSOR aarch64)
set(MORVANTA_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
