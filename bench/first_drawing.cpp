// Starts a program on the X display and reports when the server first
// received drawing into one of its windows, through the DAMAGE extension:
// the time from fork to the first damage, to the first map of one of its
// windows, and how many separate drawings followed within a settling time.
//
//   first_drawing [--settle MS] [--timeout MS] [--gap MS] [--trace]
//                 -- PROGRAM [ARGS...]
//
// Prints one line:
//   first_drawing_us=N map_us=N drawings=N damaged_px=N libraries=N cpu_us=N
//
// A program's window is any window created as a child of the root window by
// a connection other than this one and the window manager's (the resource
// id base of the window named by _NET_SUPPORTING_WM_CHECK): the frames the
// window manager draws are not counted. Damage is taken at the raw level,
// so every drawing request reports its rectangles; requests closer together
// than the gap (default 4 ms) make one drawing. libraries is the number of
// distinct shared objects in the program's /proc/PID/maps when the settling
// time ends, and cpu_us the processor time its threads had used at the
// first drawing (/proc/PID/task/*/schedstat; threads that have already
// ended are not counted), a figure that the machine's other load disturbs
// less than the wall times. --trace writes each map and damage on stderr, with
// its time and rectangle. The program is then ended with SIGTERM. Exit status 0 with a drawing, 1
// without one (timeout, or the program ended first), 2 on a usage or display error.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace {

int64_t NowMicroseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window manager's check window, or 0 when none runs.
xcb_window_t WindowManagerWindow(xcb_connection_t* c, xcb_window_t root) {
  const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  if (check == XCB_ATOM_NONE) return 0;
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
  return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Distinct shared objects mapped into process `pid`.
int CountLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> files;
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (path.find(".so") != std::string::npos) files.insert(path);
  }
  return int(files.size());
}

// Processor time used so far by the threads of process `pid`, in
// microseconds; -1 when it cannot be read.
int64_t CpuMicroseconds(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return -1;
  int64_t ns = 0;
  while (const dirent* task = readdir(dir)) {
    if (task->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + task->d_name + "/schedstat");
    long long onCpu = 0;
    if (stat >> onCpu) ns += onCpu;
  }
  closedir(dir);
  return ns / 1000;
}

int Usage() {
  std::fputs(
      "usage: first_drawing [--settle MS] [--timeout MS] [--gap MS] [--trace] -- PROGRAM "
      "[ARGS...]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t settleMs = 0;
  int64_t timeoutMs = 20000;
  int64_t gapMs = 4;
  bool trace = false;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string arg = argv[first];
    if (arg == "--") {
      ++first;
      break;
    }
    if (arg == "--trace") {
      trace = true;
      continue;
    }
    if (first + 1 >= argc) return Usage();
    if (arg == "--settle") {
      settleMs = std::atoll(argv[++first]);
    } else if (arg == "--timeout") {
      timeoutMs = std::atoll(argv[++first]);
    } else if (arg == "--gap") {
      gapMs = std::atoll(argv[++first]);
    } else {
      return Usage();
    }
  }
  if (first >= argc) return Usage();

  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fputs("first_drawing: cannot open the display\n", stderr);
    return 2;
  }
  const xcb_setup_t* setup = xcb_get_setup(c);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;

  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damage || !damage->present) {
    std::fputs("first_drawing: the display has no DAMAGE extension\n", stderr);
    return 2;
  }
  // DAMAGE needs XFIXES (its regions) and both need their versions asked.
  Reply<xcb_xfixes_query_version_reply_t> fixes(
      xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
  Reply<xcb_damage_query_version_reply_t> version(
      xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  if (!fixes || !version) {
    std::fputs("first_drawing: DAMAGE or XFIXES did not answer\n", stderr);
    return 2;
  }
  const uint8_t damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;

  const uint32_t idMask = setup->resource_id_mask;
  const uint32_t ownBase = setup->resource_id_base;
  const xcb_window_t wm = WindowManagerWindow(c, root);
  const uint32_t wmBase = wm ? (wm & ~idMask) : ownBase;

  const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
  // A round trip: the selection is in force before the program starts.
  Reply<xcb_get_input_focus_reply_t> sync(
      xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

  const int64_t forkedAt = NowMicroseconds();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("first_drawing: fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::perror("first_drawing: exec");
    _exit(127);
  }

  int64_t firstDrawing = -1;
  int64_t firstMap = -1;
  int64_t lastDamage = -1;
  int64_t cpuUs = -1;
  int drawings = 0;
  uint64_t damagedPixels = 0;
  bool childEnded = false;
  const int64_t deadline = forkedAt + timeoutMs * 1000;
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  for (;;) {
    const int64_t now = NowMicroseconds();
    const int64_t until = firstDrawing >= 0 ? firstDrawing + settleMs * 1000 : deadline;
    if (now >= until) break;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      childEnded = true;
      break;
    }
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) {
      if (xcb_connection_has_error(c)) break;
      // Short waits, so that a program that ends is noticed.
      const int64_t waitMs = std::min<int64_t>((until - now + 999) / 1000, 50);
      poll(&fd, 1, int(waitMs));
      continue;
    }
    const int64_t at = NowMicroseconds();
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      const uint32_t base = created->window & ~idMask;
      if (created->parent == root && base != ownBase && base != wmBase) {
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, created->window, XCB_CW_EVENT_MASK, &events);
        xcb_damage_create(c, xcb_generate_id(c), created->window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(c);
      }
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
      // Map notifications reach this client for the root's children (the
      // window manager's frames among them) and for the program's windows.
      const uint32_t base = mapped->window & ~idMask;
      if (base != ownBase && base != wmBase) {
        if (firstMap < 0) firstMap = at;
        if (trace) {
          std::fprintf(stderr, "%8.2f ms map 0x%x\n", double(at - forkedAt) / 1000, mapped->window);
        }
      }
    } else if (type == damageNotify) {
      const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (firstDrawing < 0) {
        firstDrawing = at;
        cpuUs = CpuMicroseconds(child);
      }
      if (lastDamage < 0 || at - lastDamage > gapMs * 1000) ++drawings;
      lastDamage = at;
      damagedPixels += uint64_t(damaged->area.width) * damaged->area.height;
      if (trace) {
        std::fprintf(stderr, "%8.2f ms damage 0x%x %dx%d+%d+%d\n", double(at - forkedAt) / 1000,
                     damaged->drawable, damaged->area.width, damaged->area.height, damaged->area.x,
                     damaged->area.y);
      }
    }
    std::free(event);
  }

  const int libraries = childEnded ? 0 : CountLibraries(child);
  if (!childEnded) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
  }
  xcb_disconnect(c);
  if (firstDrawing < 0) {
    std::fprintf(stderr, "first_drawing: %s\n",
                 childEnded ? "the program ended before drawing" : "no drawing before the timeout");
    return 1;
  }
  std::printf(
      "first_drawing_us=%lld map_us=%lld drawings=%d damaged_px=%llu libraries=%d cpu_us=%lld\n",
      static_cast<long long>(firstDrawing - forkedAt),
      static_cast<long long>(firstMap >= 0 ? firstMap - forkedAt : -1), drawings,
      static_cast<unsigned long long>(damagedPixels), libraries, static_cast<long long>(cpuUs));
  return 0;
}
