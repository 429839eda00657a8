#pragma once

#include "services/desktop_update/installed_app_release.h"

#include <QWidget>

// The installed version at the foot of the desktop rail: "Version 0.1.0 (111)", or
// "v0.1.0" centred where the rail is collapsed below 110 logical pixels. A text too long
// for the width fades out at its end; the tooltip gives the full name.
class DesktopVersionLabel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCollapsedBelow = 110;

    explicit DesktopVersionLabel(QWidget *parent = nullptr);
    DesktopVersionLabel(InstalledAppRelease release, QWidget *parent = nullptr);

    // The text shown at the current width.
    QString shownText() const;
    bool isCollapsed() const { return width() < kCollapsedBelow; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    InstalledAppRelease m_release;
};
