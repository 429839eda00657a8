#pragma once

#include "shared/widgets/press_bounce.h"

#include <QString>

#include <functional>

// An equal-width labelled icon button of the reader's sheets: the icon above a short label.
class ReaderActionButton : public PressableBase
{
    Q_OBJECT

public:
    ReaderActionButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString icon() const { return m_icon; }
    // Runs the action as a tap would.
    void tap();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    QString m_icon;
    QString m_label;
    std::function<void()> m_action;
    bool m_hovered = false;
};
