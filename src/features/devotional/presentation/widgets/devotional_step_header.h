#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class ElidedTextLabel;
class QLabel;

// The kicker ("READ") and the step's label over a step's content in the session; with a
// trailing view the two stand in a row before it. Texts follow the devotional text family
// in scope at construction.
class DevotionalStepHeader : public QWidget
{
    Q_OBJECT

public:
    DevotionalStepHeader(
        const QString &label, QWidget *trailing = nullptr, std::optional<QString> kicker = std::nullopt, QWidget *parent = nullptr);

    QString kickerText() const;
    QString labelText() const { return m_labelText; }

private:
    QLabel *m_kicker;
    ElidedTextLabel *m_label;
    QString m_labelText;
};
