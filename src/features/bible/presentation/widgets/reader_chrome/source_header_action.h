#pragma once

#include "shared/widgets/press_bounce.h"

class CircularProgress;

// A pill-shaped button of a verse sheet's header: a 20 px icon in the primary colour, or a
// 20 × 20 spinner while busy. The tooltip is also its accessible name.
class SourceHeaderAction : public PressableBase
{
    Q_OBJECT

public:
    SourceHeaderAction(QString icon, QString tooltip, std::function<void()> onTap, bool busy = false, QWidget *parent = nullptr);

    void set(QString icon, QString tooltip, bool busy);
    QString icon() const { return m_icon; }
    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override { return QSize(40, 36); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    QString m_icon;
    bool m_busy = false;
    bool m_hovered = false;
    CircularProgress *m_spinner = nullptr;
};
