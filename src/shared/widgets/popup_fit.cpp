/*
 * Corrects popup windows from outside, through event filters, so the popups need no subclass. One
 * filter on the application notes which window a tooltip was asked for in and moves the tip into
 * it; another, owned by its popup, renews the popup's mask.
 */
#include "shared/widgets/popup_fit.h"

#include <QApplication>
#include <QEvent>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kEdgeGap = 4;

class ToolTipPlacement final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        // This event comes before the tip is shown, so the window is known by the time the tip
        // needs placing.
        case QEvent::ToolTip:
            if (auto *widget = qobject_cast<QWidget *>(watched)) {
                m_window = widget->window();
            }
            break;
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            // Qt's tooltip class is private, so it can only be recognised by name.
            if (watched->inherits("QTipLabel")) {
                place(static_cast<QWidget *>(watched));
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place(QWidget *tip)
    {
        if (!m_window || !m_window->isVisible() || m_window == tip) {
            return;
        }
        const QRect bounds
            = QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()).adjusted(kEdgeGap, kEdgeGap, -kEdgeGap, -kEdgeGap);
        const QRect shown = tip->geometry();
        // With bounds from 104 to 495, a tip 120 wide at 450 moves to 376 and ends at 495. A tip
        // wider than the bounds keeps its left edge visible, as the outer max wins.
        const int x = std::max(bounds.left(), std::min(shown.left(), bounds.right() + 1 - shown.width()));
        const int y = std::max(bounds.top(), std::min(shown.top(), bounds.bottom() + 1 - shown.height()));
        // Moving sends another Move event through this filter; the second pass finds the tip in
        // place and stops.
        if (x != shown.left() || y != shown.top()) {
            tip->move(x, y);
        }
    }

    QPointer<QWidget> m_window;
};

class RoundedClip final : public QObject
{
public:
    RoundedClip(QWidget *popup, double radius)
        : QObject(popup)
        , m_radius(radius)
    {
        popup->installEventFilter(this);
        apply(popup);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            apply(static_cast<QWidget *>(watched));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply(QWidget *popup) const
    {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(popup->rect()), m_radius, m_radius);
        popup->setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }

    double m_radius;
};

} // namespace

void keepToolTipsInsideWindows()
{
    static QPointer<ToolTipPlacement> installed;
    if (installed || !qApp) {
        return;
    }
    installed = new ToolTipPlacement(qApp);
    qApp->installEventFilter(installed);
}

void clipPopupToRoundedShape(QWidget *popup, double radius)
{
    if (popup) {
        new RoundedClip(popup, radius);
    }
}
