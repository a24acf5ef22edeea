// The advanced lot settings and the group/pool block of the plan dialogs, with the opening and
// reading of their fields.
#include "dialogs/plan_dialog_blocks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/dialog_controls.h"
#include "document/plan_texts.h"
#include "resources/plan_dialog_ids.h"

namespace dialogs {

// Builds the two option blocks of the plan dialogs as group boxes and moves values between them
// and plain field records. A dialog constructs the blocks, fills them with ShowValues, ShowCount
// and Open, and binds its check box with BindOptions, after which the state of that box reaches
// the widgets through SetSettingsEnabled. Read hands the lot and group fields back with sizes and
// rates still as texts, so checking the numbers is left to the caller.
AdvancedBlock::AdvancedBlock(const QString& removalLabel, const QStringList& truncationItems,
                             QWidget* parent)
    : QGroupBox(QStringLiteral("Advanced"), parent) {
    SetControlId(this, res::kIdcAdvancedBox);
    // Created in the order of the layout, which is the tab order.
    m_lotKind = NewList(res::kIdcLotKind, ListItems(doc::kLotKindItems), this);
    m_lotSize = NewNumberEdit(res::kIdcLotSize, this);
    m_count = NewList(res::kIdcCountKind, ListItems(doc::kCountKindItems), this);
    // Without truncation items m_truncation stays null; the layout below, ShowValues and Read test
    // for that.
    if (!truncationItems.isEmpty()) {
        m_truncation = NewList(res::kIdcTruncation, truncationItems, this);
    }
    m_removal = NewList(res::kIdcRemoval, ListItems(doc::kDefectRemovalItems), this);
    QLabel* lotKindLabel =
        NewLabel(QStringLiteral("Plan concerns"), res::kIdcLotKindLabel, m_lotKind, this);
    QLabel* lotSizeLabel =
        NewLabel(QStringLiteral("of size"), res::kIdcLotSizeLabel, m_lotSize, this);
    QLabel* removal = NewLabel(removalLabel, res::kIdcRemovalLabel, m_removal, this);
    QLabel* countLabel =
        NewLabel(QStringLiteral("counting"), res::kIdcCountKindLabel, m_count, this);
    // The group box is in the list itself, so switching it off also greys the counting list and
    // its label. Those two are not listed: with m_count here, SetSettingsEnabled(true) would undo
    // the lock that ShowCount sets.
    m_switched = {m_lotKind, m_lotSize, m_removal, lotKindLabel, lotSizeLabel, removal, this};

    auto* grid = new QGridLayout(this);
    grid->addWidget(lotKindLabel, 0, 0);
    grid->addWidget(m_lotKind, 0, 1);
    grid->addWidget(lotSizeLabel, 0, 2, Qt::AlignRight);
    grid->addWidget(m_lotSize, 0, 3);
    grid->addWidget(countLabel, 0, 4, Qt::AlignRight);
    grid->addWidget(m_count, 0, 5);
    // The removal list lands on row 2 when there is a truncation list, otherwise on row 1.
    int row = 1;
    if (m_truncation != nullptr) {
        QLabel* truncationLabel = NewLabel(QStringLiteral("Truncating type :"),
                                           res::kIdcTruncationLabel, m_truncation, this);
        grid->addWidget(truncationLabel, row, 0);
        grid->addWidget(m_truncation, row, 1, 1, 3);
        m_switched << m_truncation << truncationLabel;
        ++row;
    }
    grid->addWidget(removal, row, 0);
    grid->addWidget(m_removal, row, 1);
    grid->setColumnStretch(3, 1);
}

void AdvancedBlock::ShowValues(int lotKind, int lotSize, int truncation, int defectRemoval) {
    Select(m_lotKind, lotKind);
    m_lotSize->setText(IntegerText(lotSize));
    if (m_truncation != nullptr) {
        Select(m_truncation, truncation);
    }
    Select(m_removal, defectRemoval);
}

void AdvancedBlock::BindOptions(QCheckBox* options) {
    m_options = options;
    // The state change, not the click: the keyboard, a screen reader's toggle action and the
    // program itself all change the state without a click.
    connect(options, &QCheckBox::toggled, this,
            [this](bool checked) { SetSettingsEnabled(checked); });
}

void AdvancedBlock::ApplyShown(bool shown) {
    if (m_options != nullptr) {
        m_options->setChecked(shown);
    }
    // setChecked emits toggled only when the state changes, so an unchecked box opened with shown
    // false would leave the settings enabled without this direct call. The call also serves a
    // block that has no bound box.
    SetSettingsEnabled(shown);
}

void AdvancedBlock::SetSettingsEnabled(bool enabled) {
    // The order of the list does not matter: Qt keeps a child's own flag while its parent is
    // disabled and applies it once the parent is enabled.
    for (QWidget* w : m_switched) {
        w->setEnabled(enabled);
    }
}

void AdvancedBlock::ShowCount(engine::CountKind count, bool groupPool) {
    m_countFixed = groupPool;
    // The enum value serves as the list row, so the order of doc::kCountKindItems has to match
    // engine::CountKind; Read relies on the same match for row 1.
    Select(m_count, groupPool ? 0 : static_cast<int>(count));
    // Disabled by itself, the list stays so whatever "Advanced options" does.
    m_count->setEnabled(!groupPool);
}

doc::LotFields AdvancedBlock::Read() const {
    doc::LotFields lot;
    // m_countFixed overrules the list, and a row other than 1, no selection included, reads as
    // items.
    lot.Count = Selection(m_count) == 1 && !m_countFixed ? engine::CountKind::Nonconformities
                                                         : engine::CountKind::Items;
    lot.LotKind = Selection(m_lotKind);
    lot.LotSize = FieldText(m_lotSize);
    // A dialog without the list reports row 0.
    lot.Truncation = m_truncation != nullptr ? Selection(m_truncation) : 0;
    lot.DefectRemoval = Selection(m_removal);
    return lot;
}

QWidget* AdvancedBlock::FirstControl() const {
    return m_lotKind;
}

// The removal list is created last, which makes it the end of the block's tab order; a control
// created after it would have to be returned here instead.
QWidget* AdvancedBlock::LastControl() const {
    return m_removal;
}

GroupBlock::GroupBlock(QWidget* parent) : QGroupBox(QStringLiteral("Group/pool"), parent) {
    SetControlId(this, res::kIdcGroupBox);
    m_groupSize = NewNumberEdit(res::kIdcGroupSize, this);
    m_falsePositive = NewTextEdit(res::kIdcFalsePositive, this);
    m_falseNegative = NewTextEdit(res::kIdcFalseNegative, this);
    QLabel* groupSizeLabel =
        NewLabel(QStringLiteral("Group size : "), res::kIdcGroupSizeLabel, m_groupSize, this);
    m_falsePositiveLabel = NewLabel(QStringLiteral("False positive (%) :"),
                                    res::kIdcFalsePositiveLabel, m_falsePositive, this);
    m_falseNegativeLabel = NewLabel(QStringLiteral("False negative (%) :"),
                                    res::kIdcFalseNegativeLabel, m_falseNegative, this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(groupSizeLabel, 0, 0);
    grid->addWidget(m_groupSize, 0, 1);
    grid->addWidget(m_falsePositiveLabel, 1, 0);
    grid->addWidget(m_falsePositive, 1, 1);
    grid->addWidget(m_falseNegativeLabel, 2, 0);
    grid->addWidget(m_falseNegative, 2, 1);
    m_controls = {groupSizeLabel, m_falsePositiveLabel, m_falseNegativeLabel, this,
                  m_groupSize,    m_falsePositive,      m_falseNegative};
}

void GroupBlock::Open(bool groupPool, int groupSize, double falsePositive, double falseNegative) {
    if (groupPool) {
        m_groupSize->setText(IntegerText(groupSize));
        m_falsePositive->setText(RateText(falsePositive));
        m_falseNegative->setText(RateText(falseNegative));
    } else {
        // Fields and labels are disabled one by one as well as the box, so enabling the box alone
        // would not bring them back.
        for (QWidget* w : m_controls) {
            w->setEnabled(false);
        }
        // Clearing drops the texts of an earlier opening, so Read does not deliver old group
        // values for a classical plan.
        m_groupSize->clear();
        m_falsePositive->clear();
        m_falseNegative->clear();
    }
    // "%s : " whatever the labels held before.
    m_falsePositiveLabel->setText(QStringLiteral("False positives : "));
    // Both labels lose the "(%)" given by the constructor, for either kind of plan.
    m_falseNegativeLabel->setText(QStringLiteral("False negatives : "));
}

doc::GroupFields GroupBlock::Read() const {
    return {FieldText(m_groupSize), FieldText(m_falsePositive), FieldText(m_falseNegative)};
}

QWidget* GroupBlock::FirstControl() const {
    return m_groupSize;
}

QWidget* GroupBlock::LastControl() const {
    return m_falseNegative;
}

QCheckBox* NewAdvancedOptions(QWidget* parent) {
    auto* box = new QCheckBox(QStringLiteral("Advanced options"), parent);
    SetControlId(box, res::kIdcAdvancedOptions);
    return box;
}

}  // namespace dialogs
