// The cache's computation runs on a pool of its own over copies of the plan and the
// objectives (the engine keeps no state of its own) and a flag of its own that abandons it; its
// watcher delivers the result on the interface thread, where it is kept only if it is still the
// one asked for.
#include "view/characteristics_cache.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "document/plan_characteristics.h"
#include "document/plot9_doc.h"
#include "engine/interruption.h"

namespace view {

QThreadPool& CharacteristicsPool() {
    static QThreadPool* pool = new QThreadPool(QCoreApplication::instance());
    return *pool;
}

CharacteristicsCache::CharacteristicsCache(QObject* parent) : QObject(parent) {}

CharacteristicsCache::~CharacteristicsCache() {
    // A heavy plan's computation would otherwise keep a worker busy, and the program's exit
    // waiting, long after the window has gone.
    if (m_abandon) {
        m_abandon->store(true);
    }
}

const CharacteristicsState* CharacteristicsCache::StateFor(const doc::CPlot9Doc& d) {
    std::optional<engine::SamplingPlan> plan = doc::InstalledSamplingPlan(d);
    if (!plan) {
        return nullptr;
    }
    Key key{std::move(*plan), doc::DocumentObjectives(d), d.Scheme};
    if (key.Scheme) {
        key.Scheme->Curve = doc::SchemeCurve::None;
    }
    if (!m_key || !(*m_key == key)) {
        Start(key);
    }
    return &m_state;
}

bool CharacteristicsCache::IsComputing() const {
    return m_key && m_state.State == CharacteristicsState::Status::Computing;
}

void CharacteristicsCache::Hold() {
    ++m_holds;
}

void CharacteristicsCache::Release() {
    if (m_holds > 0 && --m_holds == 0 && m_held) {
        m_state.State = CharacteristicsState::Status::Ready;
        m_state.Points = m_held->Plan;
        m_state.Scheme = m_held->Scheme;
        m_held.reset();
        emit Ready();
    }
}

void CharacteristicsCache::Start(const Key& key) {
    if (m_abandon) {
        m_abandon->store(true);
    }
    m_abandon = std::make_shared<std::atomic<bool>>(false);
    m_key = key;
    m_state = CharacteristicsState{};
    m_held.reset();
    ++m_computations;
    // The watcher is this object's child: gone with the window, it hands nothing back.
    using Result = std::optional<Points>;
    auto* watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, key] {
        const Result result = watcher->result();
        if (result && m_key && *m_key == key) {
            if (m_holds > 0) {
                m_held = result;
            } else {
                m_state.State = CharacteristicsState::Status::Ready;
                m_state.Points = result->Plan;
                m_state.Scheme = result->Scheme;
                emit Ready();
            }
        }
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(
        &CharacteristicsPool(),
        [plan = key.Plan, objectives = key.Objectives, scheme = key.Scheme,
         abandon = m_abandon]() -> Result {
            std::optional<engine::PlanCharacteristics> points =
                engine::ComputePlanCharacteristicsWhileWanted(plan, objectives, *abandon);
            if (!points) {
                return std::nullopt;
            }
            Points both{*points, std::nullopt};
            if (scheme) {
                // The scheme's plans are computed by the same engine, stopped the same way.
                const engine::InterruptionScope scope(*abandon);
                try {
                    both.Scheme = doc::ComputeSchemeCharacteristicsOf(
                        *scheme, objectives, [&abandon] { return !abandon->load(); });
                } catch (const engine::Interrupted&) {
                    return std::nullopt;
                }
                if (!both.Scheme && abandon->load()) {
                    return std::nullopt;
                }
            }
            return both;
        }));
}

}  // namespace view
