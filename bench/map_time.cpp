// The start of a program as a person sees it: from its exec until the X
// server maps its first top-level window of the given size, and the peak
// resident memory of the program until then. The program is then ended.
//
//   map_time WIDTH HEIGHT PROGRAM [ARGUMENT...]
//
// Prints "MILLISECONDS PEAK-MiB"; a program that maps no such window within
// 30 seconds is ended and reported. Needs an X display (DISPLAY, e.g. Xvfb)
// without a window manager, so that top-level windows are children of the
// root window and their size is the window's own.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kPatience{30};

struct Free {
  void operator()(void* p) const { std::free(p); }
};

// Whether `window` is `width` by `height` pixels.
bool HasSize(xcb_connection_t* connection, xcb_window_t window, int width, int height) {
  const std::unique_ptr<xcb_get_geometry_reply_t, Free> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  return geometry && geometry->width == width && geometry->height == height;
}

// The next event, or null once `deadline` has passed (or the connection broke).
xcb_generic_event_t* NextEvent(xcb_connection_t* connection, Clock::time_point deadline) {
  while (true) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) return event;
    if (xcb_connection_has_error(connection) != 0) return nullptr;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return nullptr;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: map_time WIDTH HEIGHT PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::fprintf(stderr, "map_time: no X display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_request_check(
      connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));

  pid_t child = 0;
  const Clock::time_point start = Clock::now();
  if (posix_spawn(&child, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
    std::fprintf(stderr, "map_time: %s cannot be started\n", argv[3]);
    return 2;
  }
  double milliseconds = -1;
  const Clock::time_point deadline = start + kPatience;
  while (xcb_generic_event_t* event = NextEvent(connection, deadline)) {
    const std::unique_ptr<xcb_generic_event_t, Free> owned(event);
    if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
    if (!HasSize(connection, map->window, width, height)) continue;
    milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    break;
  }
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  xcb_disconnect(connection);
  if (milliseconds < 0) {
    std::fprintf(stderr, "map_time: no window of %d by %d was mapped within %lld s\n", width,
                 height, static_cast<long long>(kPatience.count()));
    return 1;
  }
  std::printf("%.2f %.1f\n", milliseconds, static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
