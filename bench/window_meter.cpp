// Starts a program on the X display and measures how long it takes from the exec until the
// server maps its window and until the program first draws into it, and how much memory it
// has needed once it has been at rest for a while after that:
//
//   kelto_window_meter SETTLE_MS PROGRAM [ARGUMENT...]
//
// prints "MAP_MS DRAWN_MS PEAK_KIB": milliseconds from just before the exec to the server's
// MapNotify of a top-level window whose _NET_WM_PID is the program's, and to the first damage
// (DAMAGE extension) of that window's contents, which is the program's first paint of it; then
// the program's VmHWM (its peak resident memory) SETTLE_MS after that, before it is ended.
//
// The meter sleeps on the X connection while the program starts, taking no processor time,
// and sees both events as the server makes them. It needs a screen without a window manager,
// where a top-level window is a child of the root window.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// xcb's replies and events are malloc'ed.
struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }  // NOLINT(*-no-malloc)
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

struct ConnectionDeleter {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionDeleter>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::optional<pid_t> WindowPid(xcb_connection_t* connection, xcb_window_t window,
                               xcb_atom_t net_wm_pid) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
  std::uint32_t pid = 0;
  std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
  return static_cast<pid_t>(pid);
}

// The line "VmHWM:  N kB" of /proc/PID/status.
std::optional<long> PeakKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return std::nullopt;
}

struct Times {
  Clock::time_point mapped;
  Clock::time_point drawn;
};

// Watches the top-level windows that appear, from before the program maps one: its first
// paint may follow the map sooner than the meter could ask for damage reports after it.
class Watcher {
 public:
  explicit Watcher(xcb_connection_t* connection) : connection_(connection) {}

  // False when the server lacks the DAMAGE extension.
  bool Start() {
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present) return false;
    damage_notify_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
    const Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    if (!version) return false;
    net_wm_pid_ = Atom(connection_, "_NET_WM_PID");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so that the server has the mask before the program starts.
    const Reply<xcb_get_input_focus_reply_t> synced(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return static_cast<bool>(synced);
  }

  // Waits up to `limit` for `pid` to map a window and draw into it; nothing when the
  // connection breaks, the program ends or the time is up first.
  std::optional<Times> WaitForWindow(pid_t pid, Clock::duration limit) {
    const Clock::time_point end = Clock::now() + limit;
    pollfd x_socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (Clock::now() < end) {
      while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
        if (Handle(*event, pid)) return times_;
      }
      if (xcb_connection_has_error(connection_)) return std::nullopt;
      if (int status = 0; waitpid(pid, &status, WNOHANG) == pid) return std::nullopt;
      poll(&x_socket, 1, 100);  // woken by the next event, or after a while to look again
    }
    return std::nullopt;
  }

 private:
  // True once the program's window has been drawn into.
  bool Handle(const xcb_generic_event_t& event, pid_t pid) {
    const Clock::time_point now = Clock::now();
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
      xcb_damage_create(connection_, xcb_generate_id(connection_), created.window,
                        XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(connection_);
    } else if (type == XCB_MAP_NOTIFY && window_ == XCB_WINDOW_NONE) {
      const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
      if (!map.override_redirect && WindowPid(connection_, map.window, net_wm_pid_) == pid) {
        window_ = map.window;
        times_.mapped = now;
      }
    } else if (type == damage_notify_ && window_ != XCB_WINDOW_NONE) {
      const auto& damage = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
      if (damage.drawable == window_) {
        times_.drawn = now;
        return true;
      }
    }
    return false;
  }

  xcb_connection_t* connection_;
  std::uint8_t damage_notify_ = 0;
  xcb_atom_t net_wm_pid_ = XCB_ATOM_NONE;
  xcb_window_t window_ = XCB_WINDOW_NONE;
  Times times_;
};

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  char* settle_end = nullptr;
  const long settle_ms = std::strtol(argv[1], &settle_end, 10);
  if (settle_end == argv[1] || *settle_end != '\0' || settle_ms < 0) {
    std::fprintf(stderr, "%s: SETTLE_MS must be a number of milliseconds\n", argv[0]);
    return 2;
  }
  const Connection connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get())) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  Watcher watcher(connection.get());
  if (!watcher.Start()) {
    std::fprintf(stderr, "%s: the display has no DAMAGE extension\n", argv[0]);
    return 1;
  }

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
    std::fprintf(stderr, "%s: cannot start %s\n", argv[0], argv[2]);
    return 1;
  }
  const std::optional<Times> times = watcher.WaitForWindow(pid, std::chrono::seconds(30));
  std::optional<long> peak;
  if (times) {
    std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
    peak = PeakKib(pid);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (!times || !peak) {
    std::fprintf(stderr, "%s: %s showed no window\n", argv[0], argv[2]);
    return 1;
  }
  std::printf("%.1f %.1f %ld\n", Milliseconds(times->mapped - start),
              Milliseconds(times->drawn - start), *peak);
  return 0;
}
