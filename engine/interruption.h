// Stopping a curve computation from within one lot quality: a caller that may no longer want
// the result (a chart window closing, the program ending) installs its stop flag on the
// computing thread, and the long loops of the curve functions (the counts of a single lot, the
// steps of a plan, the items of a progressive plan) check it and leave by throwing
// Interrupted, which the caller catches. Without a scope nothing is ever interrupted.
#pragma once

#include <atomic>

namespace engine {

// Thrown from inside a computation whose stop flag was raised.
struct Interrupted {};

// While alive, computations on this thread stop once `stop` holds true. Scopes nest: the
// innermost flag counts.
class InterruptionScope {
  public:
    explicit InterruptionScope(const std::atomic<bool>& stop);
    ~InterruptionScope();
    InterruptionScope(const InterruptionScope&) = delete;
    InterruptionScope& operator=(const InterruptionScope&) = delete;

  private:
    const std::atomic<bool>* m_outer;
};

namespace detail {
extern thread_local const std::atomic<bool>* t_stopFlag;
}

// Throws Interrupted when this thread's scope has been asked to stop; costs a load otherwise.
inline void CheckInterruption() {
    if (detail::t_stopFlag != nullptr && detail::t_stopFlag->load(std::memory_order_relaxed)) {
        throw Interrupted{};
    }
}

}  // namespace engine
