# Cross-compiles the core and the command-line tool for 64-bit Windows with Debian's mingw-w64
# (the posix thread model: std::thread needs it). Programs run under Wine for the tests.
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELTRIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELTRIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELTRIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELTRIX_MINGW_TRIPLE}-windres)

# Headers and libraries come from the mingw tree only: the host's /usr/include must never leak
# into a Windows build. Header-only libraries (CLI11) are copied beside the build instead.
set(CMAKE_FIND_ROOT_PATH /usr/${VELTRIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: no compiler runtime DLLs to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and test discovery run the programs under Wine, in a prefix of the build's own.
if(NOT VELTRIX_WINEPREFIX)
  set(VELTRIX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${VELTRIX_WINEPREFIX} WINEDEBUG=-all wine)

# g++ 12 warns falsely about overlapping copies inside std::string when it inlines them
# (-Wrestrict, GCC bug 105329); with warnings as errors that would stop the build.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
