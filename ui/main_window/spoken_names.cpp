// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/spoken_names.h"

namespace ovalith {

void SpokenNames::Add(QWidget* widget, const QString& name, const QString& description) {
  Entry entry{widget, name, description};
  if (given_)
    Name(entry);
  else
    pending_.push_back(std::move(entry));
}

void SpokenNames::NameAll() {
  // Set before the loop: an Add made while the names are being given then names its widget
  // directly and cannot grow pending_ under the iteration.
  given_ = true;
  for (const Entry& entry : pending_) Name(entry);
  pending_.clear();
  pending_.shrink_to_fit();
}

void SpokenNames::Name(const Entry& entry) {
  // The QPointer is null once its widget has been destroyed while the entry waited.
  if (!entry.widget) return;
  entry.widget->setAccessibleName(entry.name);
  if (!entry.description.isEmpty()) entry.widget->setAccessibleDescription(entry.description);
}

}  // namespace ovalith
