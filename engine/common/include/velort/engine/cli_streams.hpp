// Standard streams of an engine's command-line tool as bytes: on Windows the C runtime would otherwise
// turn every "\n" of the JSON answer into "\r\n" (and drop "\r" from the input), so a Windows build
// would not answer byte for byte what the Linux one does. The answers are UTF-8; a console shows them
// as such.
#pragma once

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>
#endif

namespace velort::engine {

inline void useByteStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  ::SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace velort::engine
