// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/dispatcher.h"

#include <utility>

namespace ovalith {

namespace {

// Sets a flag for the life of a scope, also when the scope ends by an
// exception (a build that stops at a programming error does not catch it).
class Raised {
 public:
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void Dispatcher::Run(Action command) {
  if (running_) {
    queue_.push_back({std::string(), std::move(command), true});
    return;
  }
  RunCommand(command);
  Drain();
}

void Dispatcher::Defer(const std::string& name, Action action) {
  if (!running_) {
    action();
    return;
  }
  for (const Queued& waiting : queue_) {
    if (waiting.name == name) return;
  }
  queue_.push_back({name, std::move(action), false});
}

void Dispatcher::RunCommand(const Action& command) {
  const Raised running(running_);
  command();
}

void Dispatcher::Drain() {
  // An action that dispatches leaves the rest of the queue to this loop.
  if (draining_) return;
  const Raised draining(draining_);
  while (!queue_.empty()) {
    Queued next = std::move(queue_.front());
    queue_.pop_front();
    if (next.command) {
      RunCommand(next.action);
    } else {
      next.action();
    }
  }
}

}  // namespace ovalith
