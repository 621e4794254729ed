// A small X11 client for the whole-program checks of quick lookup.
//
//   x11_probe own primary|clipboard|both MODE [TEXT]
//     Takes the selection and misbehaves as MODE says, until killed:
//       silent      never answers a request
//       slow        answers each request after 5 s
//       reclaim     never answers, and takes the selection again every second
//       incr-stall  starts every transfer in chunks (INCR) and never sends one
//       good        answers TARGETS and UTF8_STRING with TEXT
//       incr        the same, but sends TEXT followed by ", " and 20,000
//                   letters in chunks of 4,000 bytes (INCR)
//     Prints "owned" once it owns the selection.
//
//   x11_probe window
//     Maps a small top-level window titled "x11_probe", which a test
//     activates to take the focus from the window under test; prints its
//     id, runs until killed.
//
//   x11_probe ping WINDOW MILLISECONDS
//     Sends WINDOW a _NET_WM_PING every 20 ms for MILLISECONDS, as a window
//     manager does to tell a frozen window, and prints how long the answers
//     took: "pings N answered M median X ms max Y ms" (an unanswered ping
//     counts as answered at the end).
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void Notify(xcb_connection_t* c, const xcb_selection_request_event_t& request,
            xcb_atom_t property) {
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = property;
  xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
}

int Own(const std::string& which, const std::string& mode, const std::string& text) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 2;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
  const xcb_atom_t targets = Atom(c, "TARGETS");
  const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
  const xcb_atom_t incr = Atom(c, "INCR");
  std::vector<xcb_atom_t> selections;
  if (which == "primary" || which == "both") selections.push_back(XCB_ATOM_PRIMARY);
  if (which == "clipboard" || which == "both") selections.push_back(clipboard);
  auto take = [&] {
    for (xcb_atom_t s : selections) xcb_set_selection_owner(c, window, s, XCB_CURRENT_TIME);
    xcb_flush(c);
  };
  take();
  std::printf("owned\n");
  std::fflush(stdout);
  std::deque<std::pair<Clock::time_point, xcb_selection_request_event_t>> late;
  // incr: the transfers under way, by requestor window and property.
  struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    std::size_t sent;
  };
  std::vector<Transfer> transfers;
  const std::string long_text = text + ", " + std::string(20000, 'x');
  constexpr std::size_t kChunk = 4000;
  Clock::time_point lastTake = Clock::now();
  for (;;) {
    if (mode == "reclaim" && Clock::now() - lastTake >= std::chrono::seconds(1)) {
      take();
      lastTake = Clock::now();
    }
    while (!late.empty() && late.front().first <= Clock::now()) {
      const xcb_selection_request_event_t& r = late.front().second;
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, r.property, utf8, 8,
                          uint32_t(text.size()), text.data());
      Notify(c, r, r.property);
      xcb_flush(c);
      late.pop_front();
    }
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    (void)poll(&fd, 1, 50);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
        const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
        if (mode == "slow") {
          late.emplace_back(Clock::now() + std::chrono::seconds(5), request);
        } else if (mode == "incr" && request.target == utf8) {
          const uint32_t size = uint32_t(long_text.size());
          const uint32_t watch = XCB_EVENT_MASK_PROPERTY_CHANGE;
          xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &watch);
          xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr,
                              32, 1, &size);
          Notify(c, request, request.property);
          transfers.push_back({request.requestor, request.property, 0});
        } else if (mode == "good" || mode == "incr" ||
                   (mode == "incr-stall" && request.target == targets)) {
          if (request.target == targets) {
            const xcb_atom_t offered[] = {targets, utf8};
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                XCB_ATOM_ATOM, 32, 2, offered);
            Notify(c, request, request.property);
          } else if (request.target == utf8) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8,
                                8, uint32_t(text.size()), text.data());
            Notify(c, request, request.property);
          } else {
            Notify(c, request, XCB_NONE);
          }
        } else if (mode == "incr-stall") {
          // The size of a large text; no chunk follows.
          const uint32_t size = 1 << 20;
          xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr,
                              32, 1, &size);
          Notify(c, request, request.property);
        }
        // silent and reclaim: no answer at all.
        xcb_flush(c);
      } else if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
        // The requestor took the last chunk (deleted the property): the
        // next one, and after the last an empty one.
        const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(event);
        for (auto it = transfers.begin(); it != transfers.end(); ++it) {
          if (p->window != it->requestor || p->atom != it->property ||
              p->state != XCB_PROPERTY_DELETE)
            continue;
          const std::size_t n = std::min(kChunk, long_text.size() - it->sent);
          xcb_change_property(c, XCB_PROP_MODE_REPLACE, it->requestor, it->property, utf8, 8,
                              uint32_t(n), long_text.data() + it->sent);
          it->sent += n;
          if (n == 0) transfers.erase(it);
          xcb_flush(c);
          break;
        }
      }
      std::free(event);
    }
    if (xcb_connection_has_error(c)) return 1;
  }
}

int Window() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 2;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t values[] = {screen->white_pixel};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 600, 500, 200, 150, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
  const char title[] = "x11_probe";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      sizeof title - 1, title);
  xcb_map_window(c, window);
  xcb_flush(c);
  std::printf("%u\n", window);
  std::fflush(stdout);
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) std::free(event);
  return 0;
}

int Ping(xcb_window_t target, int durationMs) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 2;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
  const xcb_atom_t ping = Atom(c, "_NET_WM_PING");
  // The answer goes to the root window, to the clients listening there for
  // StructureNotify (Qt's choice) or SubstructureNotify (others').
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
  constexpr uint32_t kFirst = 0x5A000000u;  // apart from the window manager's own pings
  std::map<uint32_t, Clock::time_point> sent;
  std::vector<double> latencies;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(durationMs);
  Clock::time_point next = Clock::now();
  uint32_t sequence = kFirst;
  while (Clock::now() < end) {
    if (Clock::now() >= next) {
      xcb_client_message_event_t message{};
      message.response_type = XCB_CLIENT_MESSAGE;
      message.format = 32;
      message.window = target;
      message.type = protocols;
      message.data.data32[0] = ping;
      message.data.data32[1] = sequence;
      message.data.data32[2] = target;
      xcb_send_event(c, 0, target, XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&message));
      xcb_flush(c);
      sent[sequence++] = Clock::now();
      next += std::chrono::milliseconds(20);
    }
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    (void)poll(&fd, 1, 5);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
        const auto* m = reinterpret_cast<xcb_client_message_event_t*>(event);
        const auto it = sent.find(m->data.data32[1]);
        if (m->type == protocols && m->data.data32[0] == ping && it != sent.end()) {
          latencies.push_back(Ms(Clock::now() - it->second));
          sent.erase(it);
        }
      }
      std::free(event);
    }
    if (xcb_connection_has_error(c)) return 1;
  }
  const std::size_t answered = latencies.size();
  for (const auto& pending : sent) latencies.push_back(Ms(Clock::now() - pending.second));
  std::sort(latencies.begin(), latencies.end());
  const double median = latencies.empty() ? 0 : latencies[latencies.size() / 2];
  const double worst = latencies.empty() ? 0 : latencies.back();
  std::printf("pings %zu answered %zu median %.1f ms max %.1f ms\n", latencies.size(), answered,
              median, worst);
  xcb_disconnect(c);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "own") == 0)
    return Own(argv[2], argv[3], argc >= 5 ? argv[4] : "word");
  if (argc >= 2 && std::strcmp(argv[1], "window") == 0) return Window();
  if (argc >= 4 && std::strcmp(argv[1], "ping") == 0)
    return Ping(xcb_window_t(std::strtoul(argv[2], nullptr, 0)), std::atoi(argv[3]));
  std::fprintf(stderr,
               "usage: x11_probe own primary|clipboard|both MODE [TEXT]\n"
               "       x11_probe window\n"
               "       x11_probe ping WINDOW MILLISECONDS\n");
  return 2;
}
