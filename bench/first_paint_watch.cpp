// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and reports how long it takes until its window's pixels
// are on the X screen, and its peak memory: one run of
// startup_vs_bare_window.sh.
//
//   first_paint_watch WIDTH HEIGHT PROGRAM [ARGS...]
//
// The screen's root is black and the program's window opens at the top left
// (no window manager). The window counts as painted once 90% of the
// WIDTHxHEIGHT pixels there are not black. The watcher asks the X server for
// the pixels only when something was drawn (the DAMAGE extension), so it
// neither misses the moment by a polling interval nor takes the processor
// from the program it times. Prints "MILLISECONDS PEAK_RSS_KIB": the time from
// just before the program is started until the painted pixels are seen, and
// the peak resident set (VmHWM) one second after that.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "first_paint_watch: %s\n", what);
  std::exit(1);
}

struct Watch {
  xcb_connection_t* connection;
  xcb_window_t root;
  uint16_t width, height;
};

// How many of the box's pixels are not black.
long LitPixels(const Watch& w) {
  const xcb_get_image_cookie_t cookie =
      xcb_get_image(w.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, w.root, 0, 0, w.width, w.height, ~0u);
  std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(xcb_get_image_reply(w.connection, cookie, nullptr),
                                                                     &std::free);
  if (!reply) Fail("cannot read the screen's pixels");
  const int length = xcb_get_image_data_length(reply.get());
  if (length < int(w.width) * w.height * 4) Fail("the screen is not 24 or 32 bits deep");
  const uint8_t* data = xcb_get_image_data(reply.get());
  long lit = 0;
  for (int i = 0; i < length; i += 4) {
    uint32_t pixel;
    std::memcpy(&pixel, data + i, 4);
    lit += (pixel & 0xFFFFFFu) != 0;
  }
  return lit;
}

long PeakRssKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  Fail("no VmHWM for the program");
}

bool ExitedWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) Fail("usage: first_paint_watch WIDTH HEIGHT PROGRAM [ARGS...]");
  Watch w{};
  w.width = static_cast<uint16_t>(std::atoi(argv[1]));
  w.height = static_cast<uint16_t>(std::atoi(argv[2]));
  const long pixels = long(w.width) * w.height;
  if (pixels <= 0) Fail("the box is empty");

  w.connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(w.connection)) Fail("cannot connect to the X server");
  w.root = xcb_setup_roots_iterator(xcb_get_setup(w.connection)).data->root;
  std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
      xcb_damage_query_version_reply(w.connection, xcb_damage_query_version(w.connection, 1, 1), nullptr), &std::free);
  if (!version) Fail("the X server has no DAMAGE extension");
  const uint8_t damageEvent = xcb_get_extension_data(w.connection, &xcb_damage_id)->first_event;

  // The previous run's window must be gone.
  const auto clearBy = Clock::now() + std::chrono::seconds(10);
  while (LitPixels(w) != 0) {
    if (Clock::now() > clearBy) Fail("the screen did not clear");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  const xcb_damage_damage_t damage = xcb_generate_id(w.connection);
  xcb_damage_create(w.connection, damage, w.root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
  std::free(xcb_get_input_focus_reply(w.connection, xcb_get_input_focus(w.connection), nullptr));

  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) Fail("cannot start the program");
  if (pid == 0) {
    close(xcb_get_file_descriptor(w.connection));
    execv(argv[3], argv + 3);
    _exit(127);
  }

  const auto giveUpAt = start + std::chrono::seconds(30);
  bool painted = false;
  while (!painted) {
    bool drawn = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(w.connection)) {
      drawn |= (event->response_type & 0x7F) == damageEvent + XCB_DAMAGE_NOTIFY;
      std::free(event);
    }
    if (xcb_connection_has_error(w.connection)) Fail("lost the X server");
    if (drawn) {
      // Take the damage away, so that the next drawing reports again, then look.
      xcb_damage_subtract(w.connection, damage, XCB_NONE, XCB_NONE);
      painted = LitPixels(w) * 10 >= pixels * 9;
      continue;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) Fail("the program ended without showing its window");
    if (Clock::now() > giveUpAt) {
      kill(pid, SIGKILL);
      Fail("the program showed no window");
    }
    pollfd wait{xcb_get_file_descriptor(w.connection), POLLIN, 0};
    poll(&wait, 1, 100);
  }
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  xcb_damage_destroy(w.connection, damage);
  xcb_disconnect(w.connection);

  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long peak = PeakRssKib(pid);
  kill(pid, SIGTERM);
  if (!ExitedWithin(pid, std::chrono::seconds(10))) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::printf("%.3f %ld\n", elapsed, peak);
  return 0;
}
