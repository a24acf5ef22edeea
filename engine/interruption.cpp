// The stop flag of the computing thread, one per thread so that computations on other threads
// run on untouched.
#include "engine/interruption.h"

namespace engine {

namespace detail {
thread_local const std::atomic<bool>* t_stopFlag = nullptr;
}

InterruptionScope::InterruptionScope(const std::atomic<bool>& stop) : m_outer(detail::t_stopFlag) {
    detail::t_stopFlag = &stop;
}

InterruptionScope::~InterruptionScope() {
    detail::t_stopFlag = m_outer;
}

}  // namespace engine
