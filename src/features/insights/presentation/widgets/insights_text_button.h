#pragma once

#include "shared/widgets/painted_pressable.h"
#include "utils/color.h"

#include <QString>

#include <functional>

// The insights cards' compact text button ("Show 5 more", "Show fewer", "About C. I.
// Scofield"): the label in one colour after an optional icon of 15, tinted while pressed,
// as wide as its content.
class InsightsTextButton : public PaintedPressable
{
    Q_OBJECT

public:
    InsightsTextButton(const QString &text, Color color, std::function<void()> onTap, QWidget *parent = nullptr);
    // With a Material icon ("menu_book", "person") before the label.
    InsightsTextButton(const QString &icon, const QString &text, Color color, std::function<void()> onTap, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QString icon() const { return m_icon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_text;
    Color m_color;
};
