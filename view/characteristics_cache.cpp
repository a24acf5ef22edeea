// The cache's computation runs on Qt's global thread pool over copies of the plan and the
// objectives (the engine keeps no state of its own); its watcher delivers the result on the
// interface thread, where it is kept only if it is still the one asked for.
#include "view/characteristics_cache.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "document/plan_characteristics.h"
#include "document/plot9_doc.h"

namespace view {

CharacteristicsCache::CharacteristicsCache(QObject* parent) : QObject(parent) {}

CharacteristicsCache::~CharacteristicsCache() = default;

const CharacteristicsState* CharacteristicsCache::StateFor(const doc::CPlot9Doc& d) {
    std::optional<engine::SamplingPlan> plan = doc::InstalledSamplingPlan(d);
    if (!plan) {
        return nullptr;
    }
    Key key{std::move(*plan), doc::DocumentObjectives(d)};
    if (!m_key || !(*m_key == key)) {
        Start(key);
    }
    return &m_state;
}

bool CharacteristicsCache::IsComputing() const {
    return m_key && m_state.State == CharacteristicsState::Status::Computing;
}

void CharacteristicsCache::Start(const Key& key) {
    m_key = key;
    m_state = CharacteristicsState{};
    ++m_computations;
    // The watcher is this object's child: gone with the window, it hands nothing back.
    auto* watcher = new QFutureWatcher<engine::PlanCharacteristics>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, key] {
        if (m_key && *m_key == key) {
            m_state.State = CharacteristicsState::Status::Ready;
            m_state.Points = watcher->result();
            emit Ready();
        }
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([plan = key.Plan, objectives = key.Objectives] {
        return engine::ComputePlanCharacteristics(plan, objectives);
    }));
}

}  // namespace view
