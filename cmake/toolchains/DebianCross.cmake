# The part every Debian cross toolchain file shares. The including file sets
# MORVANTA_CROSS_TRIPLE (the GNU triplet of the compiler, the multiarch folder
# of the libraries), MORVANTA_CROSS_PROCESSOR and MORVANTA_CROSS_QEMU.
#
# The compilers are Debian's g++-<triplet>; the libraries are the multiarch
# -dev packages (libsdl2-dev:arm64, ...) in /usr/lib/<triplet>; the programs
# run under qemu's user-mode emulator, which CTest puts in front of every test
# program (the replay checks take it from CMAKE_CROSSCOMPILING_EMULATOR too,
# and scripts/test-arm.sh reads it from the build's cache).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${MORVANTA_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${MORVANTA_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${MORVANTA_CROSS_TRIPLE}-g++)

# Headers and libraries of the target only; programs (python3, sh) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MORVANTA_CROSS_TRIPLE})
set(CMAKE_LIBRARY_ARCHITECTURE ${MORVANTA_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config reads the target's .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${MORVANTA_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Programs run with the target's loader and libraries from the host's root:
# the multiarch libc6:<arch> (pulled in by the -dev packages) puts the loader
# in /lib, of the same version as every other target library. Not
# "-L /usr/<triplet>": that loader is the cross toolchain's own, older glibc
# build, which then loads the multiarch libc.so.6 through the host's
# ld.so.cache; so mixed, threads waiting on a condition variable never wake
# and forked children spin.
set(CMAKE_CROSSCOMPILING_EMULATOR ${MORVANTA_CROSS_QEMU} -L /)
