# One simulation on every CPU. The level's rules run in float arithmetic, and
# a replay only gives the same frames on x86-64, arm64 and armv7 when every
# compiler evaluates each operation as written:
# - no contraction: GCC fuses a multiply and an add into one instruction
#   wherever the target has one (arm64, armv7 with VFPv4, x86-64 with -mfma),
#   and clang (the NDK's too) fuses within an expression; a fused result is
#   rounded once instead of twice, and after a few thousand frames the
#   figures stand elsewhere;
# - no fast-math or any of its parts, which let the compiler reorder sums,
#   replace divisions by reciprocals and assume there are no NaNs;
# - on 32-bit x86 the SSE unit instead of the x87 one, whose 80-bit registers
#   round at other moments.
# Included before any target is made, so it holds for every target of the tree.

# GCC and clang (the NDK's too) read the same two switches.
set(MORVANTA_FLOAT_OPTIONS -ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$")
  list(APPEND MORVANTA_FLOAT_OPTIONS -msse2 -mfpmath=sse)
endif()
add_compile_options(${MORVANTA_FLOAT_OPTIONS})

# Flags handed in from outside (presets, a packager's CXXFLAGS, a toolchain
# file) could bring fast-math back: refuse them instead of building another game.
set(morvanta_float_breakers
  "-Ofast" "-ffast-math" "-funsafe-math-optimizations" "-fassociative-math"
  "-freciprocal-math" "-ffinite-math-only" "-ffp-contract=fast" "-ffp-contract=on"
  "-ffp-model=fast")
foreach(var CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_C_FLAGS_${CMAKE_BUILD_TYPE}
    CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE})
  string(TOUPPER "${var}" var)
  separate_arguments(words UNIX_COMMAND "${${var}}")
  foreach(word ${words})
    if(word IN_LIST morvanta_float_breakers)
      message(FATAL_ERROR "${var} holds ${word}, which changes the game's floating-point "
        "results from one CPU to another; build without it (see cmake/FloatingPoint.cmake)")
    endif()
  endforeach()
endforeach()
