// The switching rules' box of the standard plan dialog: reduced inspection on or off, the
// discontinuation rule and its limit, and the first lots followed, read as the scheme's
// settings for "Scheme performance".
#pragma once

#include <QGroupBox>
#include <QString>
#include <optional>

#include "standards/scheme_curves.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace dialogs {

class SchemeRulesBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit SchemeRulesBox(QWidget* parent = nullptr);

    // Shows the settings.
    void Show(const standards::SchemeSettings& settings);
    // The settings the fields give, or none with the message and the field to focus.
    std::optional<standards::SchemeSettings> Settings(QString& message, QWidget*& field) const;

  private:
    QCheckBox* m_reduced = nullptr;
    QComboBox* m_rule = nullptr;
    QLineEdit* m_limit = nullptr;
    QLineEdit* m_lots = nullptr;
};

}  // namespace dialogs
