// Built only by the test "calculator_fields_are_private", which expects it to
// fail: outside the engine a calculator field can be read through state() but
// not assigned.
#include "core/calculator.h"

void Probe(ovalith::Calculator& calc) { calc.X = 1; }
