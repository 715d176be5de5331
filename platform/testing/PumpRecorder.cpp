/*
 * Raises the count at each pump turn, then runs the action stored under that number, so the first
 * turn is 1.
 */
#include "platform/testing/PumpRecorder.h"

namespace platform::testing {

PumpRecorder::PumpRecorder()
    : installed(SetMessagePumpHook, [this] {
          ++calls;
          auto found = actions.find(calls);
          if (found != actions.end())
              found->second();
      })
{
}

PumpRecorder::~PumpRecorder() = default;

void PumpRecorder::AtTurn(int turn, std::function<void()> action)
{
    // A second action for the same turn replaces the first.
    actions[turn] = std::move(action);
}

} // namespace platform::testing
