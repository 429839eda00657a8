#pragma once

#include "shared/widgets/press_bounce.h"

#include <QString>

// A small text link that opens another page: an optional 18-pixel icon, the label (14
// px, bold) and a chevron, in the accent readable on the page, at least 44 px high. A tap
// pushes `location` above the page the link sits on, so going back returns to it. Where
// a page offers a way on to a related page that has no place of its own in the menus.
class PageLinkButton : public PressableBase
{
    Q_OBJECT

public:
    PageLinkButton(const QString &label, const QString &location, const QString &icon = QString(), QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString location() const { return m_location; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    QString m_label;
    QString m_location;
    QString m_icon;
    bool m_hovered = false;
};
