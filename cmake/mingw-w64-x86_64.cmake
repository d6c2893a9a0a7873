# Cross-building Velort for 64-bit Windows with Debian's MinGW-w64 (GCC, posix threads, so std::thread
# and std::mutex work). Everything is linked statically: the programs and tests run on a bare Windows
# (and under Wine) without the compiler's runtime DLLs beside them.
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# tools/build-windows.sh does this and builds the third-party pieces for the target first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELORT_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VELORT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELORT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELORT_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELORT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Unicode Windows API throughout (…W functions), a Windows 10 baseline.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine on the build machine (CTest and the build's own test discovery).
find_program(VELORT_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VELORT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELORT_WINE})
endif()
