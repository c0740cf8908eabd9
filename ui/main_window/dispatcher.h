// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <string>

namespace ovalith {

// Runs the window's commands one at a time, in the order they come. A
// command that arrives while another runs (from the nested event loop of a
// modal box the running command shows) waits for it instead of running
// inside it, and so do the actions that must never run inside a command
// (the activation's handler, the end of the run, held keys). Queued
// commands and actions run in the order they came, once the running
// command is through; an action runs as the window's own, outside any
// command, so the commands it dispatches run at once.
class Dispatcher {
 public:
  using Action = std::function<void()>;

  // Runs `command` now when none runs; otherwise queued.
  void Run(Action command);
  // Runs `action` now when no command runs; otherwise queued. An action
  // named `name` waits at most once (an activation asked for twice during
  // one box runs once).
  void Defer(const std::string& name, Action action);
  // A command is running (a modal box may wait inside it).
  bool busy() const { return running_; }

 private:
  struct Queued {
    std::string name;
    Action action;
    bool command = false;
  };
  void RunCommand(const Action& command);
  void Drain();

  bool running_ = false;
  bool draining_ = false;
  std::deque<Queued> queue_;
};

}  // namespace ovalith
