#pragma once

#include <functional>

// A one-shot action run the first time view `Number` is shown after it was registered.
class SwitchAction {
 public:
  SwitchAction(int _num, std::function<void()> _action) : Number(_num), AfterAction(std::move(_action)) {}

  int Number;
  std::function<void()> AfterAction;
};
