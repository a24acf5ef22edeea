// Lot qualities on the calling thread first, then, once the work proves long, on helper threads
// that take the next quality as they come free while the calling thread follows their progress.
#include "document/quality_spread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace doc {

namespace {

// The cores this process may run on (those it is bound to, where the system says), 0 when
// unknown.
unsigned UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

unsigned SpreadHelperCount() {
    const unsigned cores = UsableCores();
    return cores > 1 ? std::min(cores, kMostHelpers) : 0;
}

namespace {

// The qualities from `first` on, on helper threads; false when keepGoing stopped them.
class Spread {
  public:
    Spread(int first, int count, const std::function<void(int)>& evaluate)
        : m_count(count), m_evaluate(evaluate), m_next(first), m_finished(first) {}

    bool Run(unsigned helpers, const std::function<bool(int)>& keepGoing) {
        std::vector<std::thread> threads;
        // However Run is left (a monitor may throw), the helpers are told to stop and joined.
        struct JoinOnExit {
            Spread& spread;
            std::vector<std::thread>& threads;
            ~JoinOnExit() { Join(); }
            void Join() {
                spread.m_stop = true;
                for (std::thread& t : threads) {
                    if (t.joinable()) {
                        t.join();
                    }
                }
            }
        } joinOnExit{*this, threads};
        threads.reserve(helpers);
        try {
            for (unsigned h = 0; h < helpers; ++h) {
                threads.emplace_back([this] { Work(); });
            }
        } catch (const std::system_error&) {
            // No more threads to be had: the ones started do the work, or this one alone.
        }
        if (threads.empty()) {
            Work();
        }
        bool going = true;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            int reported = m_finished;
            while (m_finished < m_count && !m_failure) {
                m_changed.wait(lock, [&] { return m_finished != reported || m_failure; });
                if (m_failure) {
                    break;
                }
                reported = m_finished;
                lock.unlock();
                going = reported == m_count || keepGoing(reported);
                lock.lock();
                if (!going) {
                    m_stop = true;
                    break;
                }
            }
        }
        joinOnExit.Join();  // every helper is done: the failure, if any, is set for good
        if (m_failure) {
            std::rethrow_exception(m_failure);
        }
        return going;
    }

  private:
    void Work() {
        for (;;) {
            if (m_stop.load()) {
                return;
            }
            const int i = m_next.fetch_add(1);
            if (i >= m_count) {
                return;
            }
            try {
                m_evaluate(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_failure) {
                    m_failure = std::current_exception();
                }
                m_stop = true;
                m_changed.notify_one();
                return;
            }
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                ++m_finished;
            }
            m_changed.notify_one();
        }
    }

    const int m_count;
    const std::function<void(int)>& m_evaluate;
    std::atomic<int> m_next;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_finished;                // guarded by m_mutex
    std::exception_ptr m_failure;  // guarded by m_mutex
};

// The calling thread's part: runs of qualities (of one unless runs) until spreadAfter has
// passed, then the rest on helpers.
bool Evaluate(int count, const std::function<void(int, int)>& evaluateRun, bool runs,
              const std::function<bool(int)>& keepGoing,
              std::chrono::steady_clock::duration spreadAfter) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const unsigned helpers = SpreadHelperCount();
    int run = 1;
    for (int done = 0; done < count;) {
        if (!keepGoing(done)) {
            return false;
        }
        const Clock::time_point now = Clock::now();
        if (helpers > 0 && count - done > 1 && now - start >= spreadAfter) {
            const std::function<void(int)> evaluate = [&evaluateRun](int i) { evaluateRun(i, 1); };
            if (!Spread(done, count, evaluate).Run(helpers, keepGoing)) {
                return false;
            }
            break;
        }
        const int n = std::min(run, count - done);
        evaluateRun(done, n);
        done += n;
        if (runs) {
            const Clock::duration perQuality = (Clock::now() - now) / n;
            const auto fits = perQuality.count() > 0 ? kRunBudget / perQuality : kLongestRun;
            run =
                static_cast<int>(std::clamp<decltype(fits)>(fits, 1, std::min(2 * n, kLongestRun)));
        }
    }
    return keepGoing(count);
}

}  // namespace

bool EvaluateSpread(int count, const std::function<void(int)>& evaluate,
                    const std::function<bool(int)>& keepGoing,
                    std::chrono::steady_clock::duration spreadAfter) {
    const std::function<void(int, int)> evaluateRun = [&evaluate](int first, int) {
        evaluate(first);
    };
    return Evaluate(count, evaluateRun, false, keepGoing, spreadAfter);
}

bool EvaluateSpreadInRuns(int count, const std::function<void(int, int)>& evaluateRun,
                          const std::function<bool(int)>& keepGoing,
                          std::chrono::steady_clock::duration spreadAfter) {
    return Evaluate(count, evaluateRun, true, keepGoing, spreadAfter);
}

}  // namespace doc
