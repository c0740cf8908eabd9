#include "core/calculator.h"

namespace ovalith {

void Calculator::EditXTyped(std::string text) { EditXText = std::move(text); }

void Calculator::umEdit1Typed(std::string text) { umEdit1Text = std::move(text); }

void Calculator::Memo1Edited(size_t first, size_t count, std::vector<std::string> lines) {
  tape.EditLines(first, count, std::move(lines));
}

FocusRequest Calculator::TakeFocusRequest() { return std::exchange(focusRequest, FocusRequest::None); }

}  // namespace ovalith
