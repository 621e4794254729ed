#include "app/X11SelectionReader.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lexvra {

namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

enum AtomName { kClipboard, kTargets, kUtf8String, kIncr, kSecretHint, kProperty, kAtomCount };
const char* const kAtomNames[kAtomCount] = {
    "CLIPBOARD", "TARGETS", "UTF8_STRING", "INCR", "x-kde-passwordManagerHint", "LEXVRA_SELECTION"};

bool IsSecretValue(const std::string& value) {
  std::size_t a = 0, b = value.size();
  while (a < b && std::isspace(static_cast<unsigned char>(value[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(value[b - 1]))) --b;
  return value.compare(a, b - a, "secret") == 0;
}

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out.push_back(char(c));
    } else {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

class X11SelectionReader::Worker {
 public:
  explicit Worker(X11SelectionReader* owner) : m_owner(owner) {
    m_connection = xcb_connect(nullptr, nullptr);
    if (!m_connection || xcb_connection_has_error(m_connection)) return;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    m_root = xcb_setup_roots_iterator(setup).data->root;
    xcb_intern_atom_cookie_t cookies[kAtomCount];
    for (int i = 0; i < kAtomCount; ++i) {
      cookies[i] =
          xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
    }
    for (int i = 0; i < kAtomCount; ++i) {
      Reply<xcb_intern_atom_reply_t> reply(
          xcb_intern_atom_reply(m_connection, cookies[i], nullptr));
      if (!reply) return;
      m_atoms[i] = reply->atom;
    }
    if (pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) return;
    m_connected = true;
    m_thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
    }
    Wake();
    if (m_thread.joinable()) m_thread.join();
    if (m_wake[0] >= 0) close(m_wake[0]);
    if (m_wake[1] >= 0) close(m_wake[1]);
    if (m_connection) xcb_disconnect(m_connection);
  }

  bool Connected() const { return m_connected; }

  void Request(QClipboard::Mode mode) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_wanted;
      m_mode = mode;
    }
    Wake();
  }

 private:
  void Wake() {
    const char byte = 1;
    m_changed.notify_one();
    if (m_wake[1] >= 0) (void)!write(m_wake[1], &byte, 1);
  }

  // Whether the read of generation gen is still the one wanted.
  bool Wanted(uint64_t gen) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_stop && m_wanted == gen;
  }

  void Run() {
    uint64_t done = 0;
    for (;;) {
      QClipboard::Mode mode;
      uint64_t gen;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stop || m_wanted != done; });
        if (m_stop) return;
        gen = done = m_wanted;
        mode = m_mode;
      }
      char drained[64];
      while (read(m_wake[0], drained, sizeof drained) > 0) {
      }
      std::string text;
      if (!ReadText(mode, gen, &text) || !Wanted(gen)) continue;
      const QByteArray utf8(text.data(), qsizetype(text.size()));
      X11SelectionReader* owner = m_owner;
      // Delivered on the owner's thread; dropped if the owner has gone.
      QMetaObject::invokeMethod(
          owner, [owner, mode, utf8] { emit owner->fetched(mode, utf8); }, Qt::QueuedConnection);
    }
  }

  // The next event that accept() takes, or null at the deadline, when a
  // newer read is wanted, or when the connection breaks. Other events are
  // dropped: the only window they can be for is this read's.
  template <typename Accept>
  xcb_generic_event_t* WaitFor(Clock::time_point deadline, uint64_t gen, Accept accept) {
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        if (accept(event)) return event;
        std::free(event);
      }
      if (xcb_connection_has_error(m_connection) || !Wanted(gen)) return nullptr;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return nullptr;
      pollfd fds[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
      (void)poll(fds, 2, int(left));
    }
  }

  // Asks the owner of selection to put target into this read's property
  // of window, and takes it (through INCR when the owner sends it in
  // chunks), at most kMaxTextBytes. False when the owner refuses, does not
  // answer by the deadline, or the read is no longer wanted.
  bool Convert(xcb_window_t window, xcb_atom_t selection, xcb_atom_t target,
               Clock::time_point deadline, uint64_t gen, std::string* bytes, xcb_atom_t* type) {
    const xcb_atom_t property = m_atoms[kProperty];
    xcb_convert_selection(m_connection, window, selection, target, property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    Reply<xcb_generic_event_t> notify(WaitFor(deadline, gen, [&](xcb_generic_event_t* e) {
      if ((e->response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
      auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
      return n->requestor == window && n->selection == selection && n->target == target;
    }));
    if (!notify) return false;
    if (reinterpret_cast<xcb_selection_notify_event_t*>(notify.get())->property == XCB_NONE)
      return false;
    Reply<xcb_get_property_reply_t> first(
        xcb_get_property_reply(m_connection,
                               xcb_get_property(m_connection, 1, window, property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxTextBytes / 4),
                               nullptr));
    if (!first) return false;
    *type = first->type;
    if (first->type != m_atoms[kIncr]) {
      bytes->assign(static_cast<const char*>(xcb_get_property_value(first.get())),
                    std::size_t(xcb_get_property_value_length(first.get())));
      return true;
    }
    // INCR: the owner sends the text in chunks, each after this side has
    // deleted the one before (the get with delete above began it). An owner
    // that stops sending is left at the deadline.
    bytes->clear();
    for (;;) {
      Reply<xcb_generic_event_t> changed(WaitFor(deadline, gen, [&](xcb_generic_event_t* e) {
        if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e);
        return p->window == window && p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE;
      }));
      if (!changed) return !bytes->empty();  // what came in time is enough for a word
      const std::size_t room = kMaxTextBytes - bytes->size();
      Reply<xcb_get_property_reply_t> chunk(xcb_get_property_reply(
          m_connection,
          xcb_get_property(m_connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                           uint32_t((room + 3) / 4)),
          nullptr));
      if (!chunk) return false;
      *type = chunk->type;
      const int length = xcb_get_property_value_length(chunk.get());
      if (length == 0) return true;  // the end of the transfer
      bytes->append(static_cast<const char*>(xcb_get_property_value(chunk.get())),
                    std::min<std::size_t>(std::size_t(length), room));
      if (bytes->size() >= std::size_t(kMaxTextBytes)) return true;
    }
  }

  bool ReadText(QClipboard::Mode mode, uint64_t gen, std::string* text) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kDeadlineMs);
    const xcb_atom_t selection =
        mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : m_atoms[kClipboard];
    // A window for this read alone: an answer that comes after the read
    // has been given up goes to a window that is gone.
    const xcb_window_t window = xcb_generate_id(m_connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const bool read = ReadFrom(window, selection, deadline, gen, text);
    xcb_destroy_window(m_connection, window);
    xcb_flush(m_connection);
    return read;
  }

  bool ReadFrom(xcb_window_t window, xcb_atom_t selection, Clock::time_point deadline, uint64_t gen,
                std::string* text) {
    std::string bytes;
    xcb_atom_t type = XCB_NONE;
    std::vector<xcb_atom_t> targets;
    if (Convert(window, selection, m_atoms[kTargets], deadline, gen, &bytes, &type)) {
      targets.resize(bytes.size() / sizeof(xcb_atom_t));
      std::memcpy(targets.data(), bytes.data(), targets.size() * sizeof(xcb_atom_t));
    } else if (Clock::now() >= deadline || !Wanted(gen)) {
      return false;  // a silent owner is not asked again
    }
    auto offers = [&targets](xcb_atom_t atom) {
      return std::find(targets.begin(), targets.end(), atom) != targets.end();
    };
    if (offers(m_atoms[kSecretHint]) &&
        Convert(window, selection, m_atoms[kSecretHint], deadline, gen, &bytes, &type) &&
        IsSecretValue(bytes)) {
      return false;  // never read
    }
    // Owners that list no targets are asked for UTF-8 all the same.
    const bool latin1 =
        !targets.empty() && !offers(m_atoms[kUtf8String]) && offers(XCB_ATOM_STRING);
    if (!targets.empty() && !latin1 && !offers(m_atoms[kUtf8String])) return false;
    const xcb_atom_t want = latin1 ? xcb_atom_t(XCB_ATOM_STRING) : m_atoms[kUtf8String];
    if (!Convert(window, selection, want, deadline, gen, &bytes, &type)) return false;
    *text = latin1 || type == XCB_ATOM_STRING ? Latin1ToUtf8(bytes) : bytes;
    return true;
  }

  X11SelectionReader* m_owner;
  xcb_connection_t* m_connection = nullptr;
  xcb_window_t m_root = XCB_NONE;
  xcb_atom_t m_atoms[kAtomCount] = {};
  bool m_connected = false;
  int m_wake[2] = {-1, -1};
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  uint64_t m_wanted = 0;
  QClipboard::Mode m_mode = QClipboard::Clipboard;
  bool m_stop = false;
};

X11SelectionReader::X11SelectionReader(QObject* parent)
    : QObject(parent), m_worker(new Worker(this)) {}

X11SelectionReader::~X11SelectionReader() {
  m_worker.reset();  // joins the thread before the object goes
}

bool X11SelectionReader::IsConnected() const {
  return m_worker->Connected();
}

void X11SelectionReader::Fetch(QClipboard::Mode mode) {
  if (m_worker->Connected()) m_worker->Request(mode);
}

}  // namespace lexvra
