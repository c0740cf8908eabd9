// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/absent_session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace ovalith {

namespace {

bool Given(const char* value) { return value && *value; }

// Whether running "dbus-launch" can find a program: first in the bus
// library's own folder, then along PATH as execvp searches it (no PATH:
// /bin and /usr/bin; an empty entry: the current folder).
bool LauncherInstalled(const SessionBusLookup& lookup) {
  if (access((lookup.launcherDir + "/dbus-launch").c_str(), X_OK) == 0) return true;
  const std::string_view path = lookup.path ? lookup.path : "/bin:/usr/bin";
  size_t start = 0;
  for (;;) {
    const size_t end = path.find(':', start);
    std::string folder(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (folder.empty()) folder = ".";
    if (access((folder + "/dbus-launch").c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

}  // namespace

std::string AddressOfAbsentSessionBus(const SessionBusLookup& lookup) {
  // A bus the desktop gives, or no X display to start one for: the library
  // makes no start, and nothing is to be spared.
  if (Given(lookup.address) || !Given(lookup.display)) return {};
  // The user's bus socket, as the library forms its name. Anything there
  // (or a folder that cannot be looked into): the library's own lookup
  // decides whether it is the user's bus.
  if (lookup.runtimeDir) {
    const std::string socket = std::string(lookup.runtimeDir) + "/bus";
    struct stat status;
    if (lstat(socket.c_str(), &status) == 0 || errno != ENOENT) return {};
  }
  if (LauncherInstalled(lookup)) return {};
  return "unix:path=/dev/null";
}

void NameAbsentSessionBus() {
  SessionBusLookup lookup;
  lookup.address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  lookup.display = std::getenv("DISPLAY");
  lookup.runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  lookup.path = std::getenv("PATH");
  const std::string address = AddressOfAbsentSessionBus(lookup);
  if (!address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace ovalith
