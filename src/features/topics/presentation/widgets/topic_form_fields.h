#pragma once

#include <QAbstractButton>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

// The pieces the topic forms share (the scan sheet's configuration, the edit dialog, the
// new-topic page): the label over a field, the field's look, and the colour row.

// 13 px, semi-bold, in the secondary text colour.
QLabel *topicFormFieldLabel(const QString &text);
// On the light surface with the cards' border, rounded 10, 14 px text.
void styleTopicFormField(QWidget *field);

// A tappable row with a 28 × 28 swatch of the colour text and the text in capitals; a
// text that is not #RRGGBB shows its swatch in the primary colour.
class TopicColorRow : public QAbstractButton
{
    Q_OBJECT

public:
    TopicColorRow(std::function<void()> onTap, QWidget *parent = nullptr);

    void setColorText(const QString &text);
    QString colorText() const { return m_text; }
    // The text shown beside the swatch.
    QString label() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
