// The characteristic points of a chart window's installed plan: computed on a worker thread once
// per installed plan and objectives, kept until either changes, and handed back to the
// interface thread, which alone reads them for drawing. The window is never kept waiting.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <optional>

#include "document/scheme_record.h"
#include "engine/characteristic_points.h"
#include "view/characteristics_panel.h"

namespace doc {
class CPlot9Doc;
}

namespace view {

// Characteristic points take a thread pool of their own: a heavy plan's, however long, never
// holds back the computations a user waits for. The application owns it and waits for its
// threads (abandoned computations stop at their next lot quality) when it ends.
QThreadPool& CharacteristicsPool();

class CharacteristicsCache final : public QObject {
    Q_OBJECT

  public:
    explicit CharacteristicsCache(QObject* parent = nullptr);
    ~CharacteristicsCache() override;

    // What the chart shows for the document as it is now: the points of its installed plan and
    // objectives once computed, Computing until then. Asking for a plan or objectives other
    // than the last ones starts their computation and abandons one still running for earlier
    // ones (at its next lot quality), as the cache's end does. Null when no plan is installed.
    const CharacteristicsState* StateFor(const doc::CPlot9Doc& d);

    // True while the points last asked for are being computed (or wait for a release).
    bool IsComputing() const;

    // While held (as often as released), points handed back are kept aside and the state stays
    // Computing; the last release applies them.
    void Hold();
    void Release();
    // The number of computations started so far.
    int ComputationCount() const { return m_computations; }

  signals:
    // The points last asked for are ready: the chart should be drawn again.
    void Ready();

  private:
    struct Key {
        engine::SamplingPlan Plan;
        engine::QualityObjectives Objectives;
        std::optional<doc::SchemeRecord> Scheme;  // its curve plotted left out
        bool operator==(const Key&) const = default;
    };
    void Start(const Key& key);

    std::optional<Key> m_key;
    CharacteristicsState m_state;
    // Set to abandon the computation running for m_key.
    std::shared_ptr<std::atomic<bool>> m_abandon;
    int m_holds = 0;
    struct Points {
        engine::PlanCharacteristics Plan;
        std::optional<standards::SchemeCharacteristics> Scheme;
    };
    std::optional<Points> m_held;  // handed back for m_key while held
    int m_computations = 0;
};

}  // namespace view
