// SPDX-License-Identifier: GPL-3.0-or-later
// Built only by the test "engine_cannot_include_qt", which expects it to
// fail: the engine's target hands out no Qt headers, so engine code that
// reaches for Qt does not compile.
#include <QString>

#include "core/calculator.h"

QString Probe() { return QString(); }
