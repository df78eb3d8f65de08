# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# so std::thread and std::mutex work). Tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLOW_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLOW_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLOW_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLOW_MINGW_TRIPLE}-windres)

# Headers and libraries from the MinGW sysroot only (and what CMAKE_PREFIX_PATH
# names, such as the cross-built FLTK); programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUILLOW_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QUILLOW_WINE NAMES wine wine64)
if(QUILLOW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUILLOW_WINE})
endif()
