// The switching rules' box: its controls and texts, and the fields read within the bounds the
// scheme's chain is built for.
#include "dialogs/scheme_rules_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

#include "dialogs/dialog_controls.h"
#include "document/field_checks.h"
#include "resources/standard_plan_ids.h"

namespace dialogs {

namespace {

// The rules in the list's order, which follows DiscontinuationRule from its second value.
const QStringList kRuleItems = {
    QStringLiteral("after K lots not accepted under tightened inspection"),
    QStringLiteral("after K consecutive lots under tightened inspection")};
// Ties a list row to its enum value: row 0 stands for AfterRejections, and the value is the row
// plus this offset. The rule handler, Show and Settings convert through it, so the list's texts
// and the enum must stay in the same order.
constexpr int kFirstListedRule = static_cast<int>(standards::DiscontinuationRule::AfterRejections);
constexpr int kLongestCount = 5;

// Gives the field's number when it lies within low and high, both included, and none otherwise. An
// empty field gives none too.
std::optional<int> WholeWithin(const QLineEdit* edit, int low, int high) {
    const std::string text = FieldText(edit);
    // The length is checked before the number is read: five characters hold at most 99999, so a
    // value that passes always fits the int returned below.
    if (text.empty() || text.size() > static_cast<std::size_t>(kLongestCount)) {
        return std::nullopt;
    }
    const long long value = doc::ReadWholeNumber(text);
    if (value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

SchemeRulesBox::SchemeRulesBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Switching rules"), parent) {
    SetControlId(this, res::kIdcSchemeRulesBox);
    m_reduced = new QCheckBox(QStringLiteral("&Reduced inspection after 10 accepted lots"), this);
    SetControlId(m_reduced, res::kIdcSchemeReducedInspection);
    m_rule = NewList(res::kIdcSchemeDiscontinuation, kRuleItems, this);
    m_limit = NewNumberEdit(res::kIdcSchemeDiscontinuationLimit, this, kLongestCount);
    m_lots = NewNumberEdit(res::kIdcSchemeHorizonLots, this, kLongestCount);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_reduced, 0, 0, 1, 2);
    grid->addWidget(NewLabel(QStringLiteral("&Discontinue :"), 0, m_rule, this), 1, 0);
    grid->addWidget(m_rule, 1, 1);
    grid->addWidget(NewLabel(QStringLiteral("&K :"), 0, m_limit, this), 2, 0);
    grid->addWidget(m_limit, 2, 1);
    grid->addWidget(NewLabel(QStringLiteral("&First lots followed :"), 0, m_lots, this), 3, 0);
    grid->addWidget(m_lots, 3, 1);
    // Filled before the rule's handler is connected, so the first fill cannot trigger the exchange
    // of defaults.
    Show({});
    // A limit left at one rule's default takes the other rule's default with it.
    connect(m_rule, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool afterLots =
            index + kFirstListedRule == static_cast<int>(standards::DiscontinuationRule::AfterLots);
        const int from = afterLots ? standards::kDefaultRejectionsToDiscontinue
                                   : standards::kDefaultLotsToDiscontinue;
        const int to = afterLots ? standards::kDefaultLotsToDiscontinue
                                 : standards::kDefaultRejectionsToDiscontinue;
        // Compares the text, so a default the user typed by hand counts as untouched and is
        // exchanged too; any other entry stays as it is when the rule changes.
        if (m_limit->text() == QString::number(from)) {
            m_limit->setText(QString::number(to));
        }
    });
}

// Serves both the constructor's defaults and the settings of a kept scheme.
void SchemeRulesBox::Show(const standards::SchemeSettings& settings) {
    m_reduced->setChecked(settings.Rules.ReducedInspection);
    const int rule = static_cast<int>(settings.Rules.Discontinuation) - kFirstListedRule;
    // A rule before the first listed one gives a negative row, which is raised to 0 and so shows
    // the first rule.
    m_rule->setCurrentIndex(std::max(rule, 0));
    // Set after the rule on purpose: selecting a rule can run the handler that rewrites the limit,
    // and the limit of the settings must be the one that stays.
    m_limit->setText(QString::number(settings.Rules.DiscontinuationLimit));
    m_lots->setText(QString::number(settings.HorizonLots));
}

// Checks K first, then the lots, so with both wrong only K is reported. Both message and field are
// set before each return without settings; on success they are left untouched, and the caller
// should look at them only when nothing is returned.
std::optional<standards::SchemeSettings> SchemeRulesBox::Settings(QString& message,
                                                                  QWidget*& field) const {
    standards::SchemeSettings settings;
    settings.Rules.ReducedInspection = m_reduced->isChecked();
    settings.Rules.Discontinuation =
        static_cast<standards::DiscontinuationRule>(m_rule->currentIndex() + kFirstListedRule);
    const std::optional<int> limit =
        WholeWithin(m_limit, 1, standards::kLargestDiscontinuationLimit);
    if (!limit) {
        message = QStringLiteral("K should be between 1 and %1")
                      .arg(standards::kLargestDiscontinuationLimit);
        field = m_limit;
        return std::nullopt;
    }
    const std::optional<int> lots = WholeWithin(m_lots, 1, standards::kLargestHorizonLots);
    if (!lots) {
        message = QStringLiteral("First lots followed should be between 1 and %1")
                      .arg(standards::kLargestHorizonLots);
        field = m_lots;
        return std::nullopt;
    }
    settings.Rules.DiscontinuationLimit = *limit;
    settings.HorizonLots = *lots;
    return settings;
}

}  // namespace dialogs
