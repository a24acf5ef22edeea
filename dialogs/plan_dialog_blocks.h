// The two blocks the four plan dialogs share: the advanced lot settings ("Advanced", switched on
// and off by "Advanced options") and the group/pool block (filled for a groups/pools plan,
// emptied and disabled for a classical one).
#pragma once

#include <QGroupBox>
#include <QStringList>

#include "document/field_checks_plans.h"
#include "engine/count_law.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace dialogs {

// "Advanced" (1145): lot kind 1004, lot size 1041, what the plan counts 1146 (non-conforming
// items or nonconformities, label 1147), truncation 1006 (when the dialog has one), defect
// removal 1010, with their labels 1141 to 1144.
class AdvancedBlock : public QGroupBox {
    Q_OBJECT
  public:
    // truncationItems empty: no truncation list (the progressive plan dialog).
    AdvancedBlock(const QString& removalLabel, const QStringList& truncationItems, QWidget* parent);

    // The record's values: list selections and "%d" of the lot size.
    void ShowValues(int lotKind, int lotSize, int truncation, int defectRemoval);
    // The document's count kind; a groups/pools plan counts items only (the list is then fixed).
    void ShowCount(engine::CountKind count, bool groupPool);
    // Binds the "Advanced options" box once: checking or unchecking it, however it is done,
    // enables or disables the settings and changes nothing else.
    void BindOptions(QCheckBox* options);
    // The opening state: checked when shown, otherwise the settings disabled.
    void ApplyShown(bool shown);
    void SetSettingsEnabled(bool enabled);

    // The settings as read on OK, disabled or not.
    doc::LotFields Read() const;

    QWidget* FirstControl() const;
    QWidget* LastControl() const;

  private:
    QComboBox* m_lotKind = nullptr;
    QComboBox* m_count = nullptr;
    bool m_countFixed = false;
    QLineEdit* m_lotSize = nullptr;
    QComboBox* m_truncation = nullptr;
    QComboBox* m_removal = nullptr;
    QList<QWidget*> m_switched;  // the controls "Advanced options" switches
    QCheckBox* m_options = nullptr;
};

// "Group/pool" (1131): group size 1125, false positive 1117, false negative 1118 (percent).
class GroupBlock : public QGroupBox {
    Q_OBJECT
  public:
    explicit GroupBlock(QWidget* parent);

    // Groups/pools: the record's values ("%d", "%2.5f"); classical: empty and disabled.
    void Open(bool groupPool, int groupSize, double falsePositive, double falseNegative);
    doc::GroupFields Read() const;

    QWidget* FirstControl() const;
    QWidget* LastControl() const;

  private:
    QLineEdit* m_groupSize = nullptr;
    QLineEdit* m_falsePositive = nullptr;
    QLineEdit* m_falseNegative = nullptr;
    QLabel* m_falsePositiveLabel = nullptr;
    QLabel* m_falseNegativeLabel = nullptr;
    QList<QWidget*> m_controls;
};

// The "Advanced options" box (1140).
QCheckBox* NewAdvancedOptions(QWidget* parent);

}  // namespace dialogs
