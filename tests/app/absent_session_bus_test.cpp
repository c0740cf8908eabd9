// SPDX-License-Identifier: GPL-3.0-or-later
// The session bus address named where no bus can be had: only where the bus
// library would otherwise fork to run a dbus-launch that is not there.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/absent_session_bus.h"

using namespace ovalith;
namespace fs = std::filesystem;

namespace {

// Checks when the program names a dead session bus address and when it leaves the search to the
// bus library. Lookup() describes a place where no bus can be had, built on a fresh temporary
// tree; the tests then change one condition at a time and compare the answer,
// "unix:path=/dev/null" or an empty string. The last test goes through the process's real
// environment and NameAbsentSessionBus instead. A lookup points into strings the fixture owns, so
// it must not outlive the fixture.
class AbsentSessionBusTest : public ::testing::Test {
 public:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/absent-bus-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    runtime_ = root_ / "run time";
    bin_ = root_ / "bin";
    launcherDir_ = root_ / "libdbus-bin";
    fs::create_directories(runtime_);
    fs::create_directories(bin_);
    fs::create_directories(launcherDir_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // No bus given, an X display, an empty runtime folder, no dbus-launch.
  SessionBusLookup Lookup() {
    // Kept in members because the lookup holds bare pointers to their text. Another call to
    // Lookup() assigns them anew, so an earlier lookup should not be used after it.
    runtimeText_ = runtime_.string();
    pathText_ = bin_.string() + ":/nonexistent";
    SessionBusLookup lookup;
    lookup.display = ":7";
    lookup.runtimeDir = runtimeText_.c_str();
    lookup.path = pathText_.c_str();
    lookup.launcherDir = launcherDir_.string();
    return lookup;
  }

  // The stream is a temporary, closed at the end of its statement, so the file is complete before
  // its mode is set. The permissions replace the old ones entirely.
  static void Program(const fs::path& file, fs::perms permissions) {
    std::ofstream(file) << "#!/bin/sh\nexit 1\n";
    fs::permissions(file, permissions);
  }

  // Public, since the lambdas in the case table reach them through a reference to this base class,
  // which protected access would refuse.
  fs::path root_, runtime_, bin_, launcherDir_;
  std::string runtimeText_, pathText_;
};

TEST_F(AbsentSessionBusTest, NoBusAndNoLauncherNamesAnAddressWhereNoBusCanListen) {
  EXPECT_EQ(AddressOfAbsentSessionBus(Lookup()), "unix:path=/dev/null");
}

TEST_F(AbsentSessionBusTest, TheLibraryLooksForItselfWhereABusOrAStartIsPossible) {
  struct Case {
    const char* what;
    // A plain function pointer: the lambdas capture nothing and get all they change through their
    // two arguments.
    void (*change)(SessionBusLookup&, AbsentSessionBusTest&);
  };
  const Case cases[] = {
      {"a bus given", [](SessionBusLookup& l, AbsentSessionBusTest&) { l.address = "unix:path=/run/x/bus"; }},
      {"no X display", [](SessionBusLookup& l, AbsentSessionBusTest&) { l.display = nullptr; }},
      {"an empty X display", [](SessionBusLookup& l, AbsentSessionBusTest&) { l.display = ""; }},
      {"something at a relative runtime folder's socket",
       [](SessionBusLookup& l, AbsentSessionBusTest& t) {
         // Writing nothing still creates the file: a plain empty file, not a socket, is enough to
         // leave the matter to the library.
         std::ofstream(t.runtime_ / "bus") << "";
         // The relative folder below resolves only from root_. A failed ASSERT here leaves the
         // lambda, not the whole test.
         ASSERT_EQ(chdir(t.root_.c_str()), 0);
         l.runtimeDir = "run time";
       }},
      {"something at the bus socket's place",
       [](SessionBusLookup&, AbsentSessionBusTest& t) { std::ofstream(t.runtime_ / "bus") << ""; }},
      {"a runtime folder that is a file",
       [](SessionBusLookup& l, AbsentSessionBusTest& t) {
         std::ofstream(t.root_ / "file") << "";
         t.runtimeText_ = (t.root_ / "file").string();
         // Taken again, since assigning the string may have moved its text.
         l.runtimeDir = t.runtimeText_.c_str();
       }},
      {"dbus-launch in the library's folder",
       [](SessionBusLookup&, AbsentSessionBusTest& t) {
         Program(t.launcherDir_ / "dbus-launch", fs::perms::owner_all);
       }},
      {"dbus-launch along PATH",
       [](SessionBusLookup&, AbsentSessionBusTest& t) { Program(t.bin_ / "dbus-launch", fs::perms::owner_all); }},
      {"dbus-launch in the current folder, an empty PATH entry",
       [](SessionBusLookup& l, AbsentSessionBusTest& t) {
         Program(t.bin_ / "dbus-launch", fs::perms::owner_all);
         ASSERT_EQ(chdir(t.bin_.c_str()), 0);
         // Splits into "/nonexistent", "" and "/nonexistent2"; the empty entry means the current
         // folder, which is bin_ here.
         l.path = "/nonexistent::/nonexistent2";
       }},
  };
  // Two cases change into the temporary tree, which the next round deletes, so each round ends by
  // coming back here.
  const fs::path home = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh tree for each case, or a launcher or socket file left by one would decide the next.
    // The first round drops the tree that the framework's own SetUp made.
    fs::remove_all(root_);
    SetUp();
    SessionBusLookup lookup = Lookup();
    c.change(lookup, *this);
    EXPECT_EQ(AddressOfAbsentSessionBus(lookup), "");
    fs::current_path(home);
  }
}

TEST_F(AbsentSessionBusTest, WithoutARuntimeFolderOnlyTheLauncherCounts) {
  SessionBusLookup lookup = Lookup();
  lookup.runtimeDir = nullptr;
  EXPECT_EQ(AddressOfAbsentSessionBus(lookup), "unix:path=/dev/null");
  // The same lookup is asked again: its PATH already names bin_, so only the new file on disk
  // changes the answer.
  Program(bin_ / "dbus-launch", fs::perms::owner_all);
  EXPECT_EQ(AddressOfAbsentSessionBus(lookup), "");
}

TEST_F(AbsentSessionBusTest, ALiveBusSocketIsLeftToTheLibrary) {
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  // Zeroed, because copy() below adds no terminator; the size check keeps room for one. With
  // Linux's 108 bytes, a path may have at most 107 characters.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (runtime_ / "bus").string();
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  socketPath.copy(address.sun_path, socketPath.size());
  // bind alone creates the socket file; there is no listen, so a connection would be refused.
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  EXPECT_EQ(AddressOfAbsentSessionBus(Lookup()), "");
  close(listener);
}

TEST_F(AbsentSessionBusTest, ALauncherThatCannotRunAndNoPathAreFollowedAsExecDoes) {
  // Not executable (no execute bit at all, so not for root either): the
  // library's exec would fail as for a missing one.
  Program(bin_ / "dbus-launch", fs::perms::owner_read | fs::perms::owner_write);
  SessionBusLookup lookup = Lookup();
  EXPECT_EQ(AddressOfAbsentSessionBus(lookup), "unix:path=/dev/null");
  // No PATH: execvp searches /bin and /usr/bin.
  lookup.path = nullptr;
  // The answer depends on the machine, so the expectation is worked out from the same two folders.
  // The launcher in bin_ no longer matters, as no PATH names it.
  const bool installed = access("/bin/dbus-launch", X_OK) == 0 || access("/usr/bin/dbus-launch", X_OK) == 0;
  EXPECT_EQ(AddressOfAbsentSessionBus(lookup).empty(), installed);
}

TEST_F(AbsentSessionBusTest, TheProgramsEnvironmentGetsTheAddressOnlyWhereNoneCanBeHad) {
  const std::string runtime = runtime_.string();
  // An address inherited from the test's own environment would be kept and hide the result.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("DISPLAY", ":7", 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("PATH", bin_.c_str(), 1);
  NameAbsentSessionBus();
  // Checked before the next setenv, which may invalidate the pointer.
  const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // PATH names only the empty bin_, yet a launcher installed in /usr/bin must still count, so the
  // expected result follows the machine.
  if (access("/usr/bin/dbus-launch", X_OK) == 0) {
    EXPECT_EQ(named, nullptr);
  } else {
    ASSERT_NE(named, nullptr);
    EXPECT_STREQ(named, "unix:path=/dev/null");
  }
  // Given, it stays as given.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:abstract=given", 1);
  NameAbsentSessionBus();
  EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:abstract=given");
}

}  // namespace
