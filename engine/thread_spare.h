// Working storage kept per thread from one computation to the next. The curve driver evaluates
// one lot quality per engine call, and arrays of megabytes allocated afresh for each would cost
// more in the kernel's page faults than the arithmetic they serve.
#pragma once

#include <utility>

namespace engine {

// The spare T of the calling thread: Take() hands it over (empty the first time, or when
// another user on this thread holds it), Give() keeps it for the next Take().
template <class T>
class ThreadSpare {
  public:
    static T Take() { return std::exchange(Slot(), T{}); }
    static void Give(T&& value) { Slot() = std::move(value); }

  private:
    static T& Slot() {
        thread_local T slot;
        return slot;
    }
};

}  // namespace engine
