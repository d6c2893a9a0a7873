// A small HTTP server over the content store, for browser tests: every GET is answered by the same
// resolver and typing the desktop window uses, so tests exercise the real request resolution.
//
//   velort-serve [--port N] [--store FILE] [--exit-with-stdin]
//
// Listens on 127.0.0.1 only (port 0 picks a free one), prints the chosen port and a newline on
// stdout, then serves until killed; with --exit-with-stdin also until its stdin reaches end of file
// (so a test runner that dies takes the server with it). The default store is the one the build packed: <exe
// dir>/../content/velort.store.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "content_store.h"
#include "page_policy.h"
#include "resolver.h"

namespace {

bool send_all(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void reply(int fd, const char* status, const std::string& type, const std::vector<std::uint8_t>& body, bool head) {
  std::string h = std::string("HTTP/1.1 ") + status + "\r\n";
  if (!type.empty()) h += "Content-Type: " + type + "\r\n";
  // The window's policy, so browser tests run the UI under the same rules.
  static const std::string policy = velort::content_security_policy(velort::kCalendarServiceOrigin);
  h += "Content-Security-Policy: " + policy + "\r\n";
  h += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  h += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
  if (send_all(fd, h.data(), h.size()) && !head && !body.empty()) send_all(fd, body.data(), body.size());
}

void handle(int fd, const velort::ContentStore* store) {
  std::string req;
  char buf[4096];
  while (req.find("\r\n\r\n") == std::string::npos && req.size() < 64 * 1024) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    req.append(buf, static_cast<std::size_t>(n));
  }
  const std::size_t line_end = req.find("\r\n");
  const std::string line = req.substr(0, line_end);
  const std::size_t sp1 = line.find(' '), sp2 = line.find(' ', sp1 + 1);
  if (line_end == std::string::npos || sp1 == std::string::npos || sp2 == std::string::npos) {
    reply(fd, "400 Bad Request", "", {}, false);
  } else {
    const std::string method = line.substr(0, sp1), target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    if (method != "GET" && method != "HEAD") {
      reply(fd, "405 Method Not Allowed", "", {}, false);
    } else if (auto resp = velort::serve(*store, target)) {
      reply(fd, "200 OK", resp->content_type, resp->body, method == "HEAD");
    } else {
      reply(fd, "500 Internal Server Error", "", {}, false);
    }
  }
  ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  bool watch_stdin = false;
  std::filesystem::path store_path =
      std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content" / "velort.store";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (a == "--exit-with-stdin") {
      watch_stdin = true;
    } else if (a == "--store" && i + 1 < argc) {
      store_path = argv[++i];
    } else {
      std::fprintf(stderr, "usage: velort-serve [--port N] [--store FILE] [--exit-with-stdin]\n");
      return 2;
    }
  }
  std::ifstream in(store_path, std::ios::binary);
  static std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static auto store = velort::ContentStore::parse(bytes);
  if (!store) {
    std::fprintf(stderr, "velort-serve: cannot read the content store %s\n", store_path.c_str());
    return 1;
  }

  const int ls = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(ls, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(ls, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(ls, 64) != 0 ||
      ::getsockname(ls, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    std::fprintf(stderr, "velort-serve: cannot listen: %s\n", std::strerror(errno));
    return 1;
  }
  std::printf("%d\n", ntohs(addr.sin_port));
  std::fflush(stdout);

  pollfd fds[2] = {{ls, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, watch_stdin ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    if (watch_stdin && (fds[1].revents & (POLLIN | POLLHUP))) {
      char c;
      if (::read(STDIN_FILENO, &c, 1) <= 0) return 0;  // the parent went away
    }
    if (fds[0].revents & POLLIN) {
      const int fd = ::accept4(ls, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) std::thread(handle, fd, &*store).detach();
    }
  }
}
