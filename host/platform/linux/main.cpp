// Velort's desktop host: builds the application context on a start-up thread, opens the main window
// on the private origin and runs the event loop until the page calls exit_app.
#include <gtk/gtk.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "app_context.h"
#include "host_window.h"
#include "page_fonts.h"

namespace {

using velort::AppContext;

// The context is large; its builder gets a stack of its own rather than the main thread's.
constexpr std::size_t kStartupStack = 8u * 1024u * 1024u;

struct Startup {
  std::unique_ptr<AppContext> context;
  std::string error;
};

void* build_on_thread(void* data) {
  auto* out = static_cast<Startup*>(data);
  try {
    out->context = velort::build_app_context();
  } catch (const std::exception& e) {
    out->error = e.what();
  }
  return nullptr;
}

[[noreturn]] void fatal(const std::string& message) {
  std::fprintf(stderr, "velort: %s\n", message.c_str());
  std::exit(101);
}

}  // namespace

int main(int argc, char** argv) {
  velort::linux_host::HostOptions options;
  // Tests only: lets WebKitWebDriver drive the window. No user passes this, and automation also
  // needs the inspector address that only the driver sets.
  // --version is the one other argument; anything else is ignored.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--velort-webdriver-automation") == 0) options.automation = true;
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", velort::kProductName, velort::kVersion);
      return 0;
    }
  }

  // Tests only, under automation: the production calendar answered by a local stand-in service.
  if (const char* origin = std::getenv("VELORT_TEST_CALENDAR_ORIGIN"); options.automation && origin) {
    options.calendar_origin = origin;
  }

  // Fontconfig's first query reads its configuration (several ms): beside the context and GTK's start.
  options.page_fonts = std::async(std::launch::async, [] {
                         return velort::linux_host::page_font_overrides(velort::linux_host::preferred_adds_nothing);
                       }).share();

  Startup startup;
  pthread_attr_t attr;
  pthread_t thread;
  if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, kStartupStack) != 0 ||
      pthread_create(&thread, &attr, build_on_thread, &startup) != 0) {
    fatal("unable to create thread with 8MiB stack");
  }
  pthread_attr_destroy(&attr);
  pthread_join(thread, nullptr);
  if (!startup.context) {
    std::fprintf(stderr, "velort: the generated application context failed during creation: %s\n",
                 startup.error.c_str());
    return 101;
  }

  // GTK's loop belongs to the main thread; anything else is a programming error.
  if (static_cast<pid_t>(syscall(SYS_gettid)) != getpid()) fatal("the event loop must be created on the main thread");
  // The program name is the menu entry's name: it becomes the window's WM class (X11) and app id
  // (Wayland). The profile folder is named after kIdentifier on its own and does not follow it.
  g_set_prgname(velort::kDesktopId);
  g_set_application_name(velort::kProductName);
  int gtk_argc = 1;
  char** gtk_argv = argv;
  if (!gtk_init_check(&gtk_argc, &gtk_argv)) fatal("running the application failed: cannot open the display");
  gdk_set_program_class(velort::kDesktopId);
  gtk_window_set_default_icon_name(velort::kDesktopId);

  int code = 0;
  {
    velort::linux_host::HostWindow window(*startup.context, options);
    code = window.run();
  }
  return code;
}
