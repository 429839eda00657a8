/*
 * Watches a child widget's touch and trackpad events through an event filter and turns pinches
 * into font size changes. `eventFilter` translates the events for the tracker, which works back
 * through the hooks set in the constructor: they read and save the size in the reading store, tell
 * the drawer store and the shared pinch signal, and show or hide the badge. The badge repaints
 * itself from the store, so the gesture never passes it a size. `setStores` has to be called
 * before a pinch can change anything.
 */
#include "shared/widgets/pinch_font_size_gesture.h"

#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/pinch_font_size_tracker.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QTouchEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The floating pill that shows the current size. It lets the mouse through and follows the store's
// `changed` signal by itself; the QPointer lets it fall back to the default text if the store is
// deleted first.
class FontSizeBadge : public QWidget
{
public:
    FontSizeBadge(ReadingPreferencesStore *reading, QWidget *parent)
        : QWidget(parent)
        , m_reading(reading)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAccessibleName(text());
        if (m_reading) {
            connect(m_reading, &ReadingPreferencesStore::changed, this, [this] {
                // The text is painted by hand, so assistive tools learn of a new size only through
                // the accessible name.
                setAccessibleName(text());
                update();
            });
        }
    }

    QString text() const
    {
        const double size = m_reading ? m_reading->fontSize() : 17.0;
        // Rounded to whole points for display: 18.6 reads "19pt".
        return QStringLiteral("Font Size: ") + QString::number(std::lround(size)) + QStringLiteral("pt");
    }

    QFont badgeFont() const
    {
        QFont font = fontPx(13);
        font.setWeight(QFont::Bold);
        return font;
    }

    QSize sizeHint() const override
    {
        // Measured with a fixed sample text, not the current one, so the badge keeps its width
        // while the number changes. The 32 pads the pill's text; each 16 is the shadow room that
        // `paintEvent` takes off again.
        const QFontMetricsF metrics(badgeFont());
        // Room for the shadow around the pill.
        return QSize(int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Font Size: 36pt")))) + 32 + 16, 36 + 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Takes back the margins of `sizeHint`: of the 52 px height, 6 above and 10 below leave a
        // 36 px pill. The room is larger below because the shadow is shifted down.
        const QRectF pill = QRectF(rect()).adjusted(8, 6, -8, -10);
        // Four faint shapes, the largest first, overlap under the pill. All four cover the area
        // near its edge and only one reaches the rim, which makes the shadow fade outwards.
        for (int step = 4; step >= 1; --step) {
            QPainterPath shade;
            shade.addRoundedRect(
                pill.translated(0, 2).adjusted(-step, -step, step, step), pill.height() / 2 + step, pill.height() / 2 + step);
            painter.fillPath(shade, QColor(0, 0, 0, 10));
        }
        QPainterPath path;
        path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.fillPath(path, toQColor(AppColors::surface()));
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(path);
        painter.setFont(badgeFont());
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(pill, Qt::AlignCenter, text());
    }

private:
    QPointer<ReadingPreferencesStore> m_reading;
};

} // namespace

PinchFontSizeGesture::PinchFontSizeGesture(QWidget *child, double minimum, double maximum, QWidget *parent, Hold hold)
    : QWidget(parent)
    , m_child(child)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    // When wrapping, the layout takes the child over as a child widget. When watching, the child
    // stays where it is, and this layer must pass the mouse on to it.
    if (hold == Hold::wrap) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
    } else {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    PinchFontSizeTracker::Hooks hooks;
    hooks.fontSize = [this] { return m_reading ? m_reading->fontSize() : 17.0; };
    hooks.setFontSize = [this](double size) {
        if (m_reading) {
            // `std::clamp` needs the minimum to be no greater than the maximum, so the
            // constructor's bounds must come in that order.
            m_reading->setFontSize(std::clamp(size, m_minimum, m_maximum));
        }
    };
    hooks.revealBadge = [this] { revealBadge(); };
    hooks.scheduleHideBadge = [this] { scheduleHideBadge(); };
    hooks.badgeShown = [this] { return m_badge != nullptr; };
    hooks.pinchStarted = [this] {
        if (m_drawer) {
            m_drawer->startPinchGesture();
        }
        ReaderPinchSignal::instance().beginMultiTouch();
    };
    hooks.pinchEnded = [this] {
        if (m_drawer) {
            m_drawer->endPinchGesture();
        }
    };
    hooks.allReleased = [] { ReaderPinchSignal::instance().endMultiTouchAfterGestureResolution(); };
    m_tracker = std::make_unique<PinchFontSizeTracker>(std::move(hooks));

    // Made before the event filter goes in, because the badge hooks use the timer as soon as
    // events arrive.
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(kBadgeHideMs);
    connect(m_hideTimer, &QTimer::timeout, this, [this] { removeBadge(); });

    // Touches and native gestures land on the scroll area's viewport.
    QWidget *target = child;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(child)) {
        target = area->viewport();
    }
    // Without this attribute Qt does not deliver touch events to the widget, and the filter would
    // see only trackpad gestures.
    target->setAttribute(Qt::WA_AcceptTouchEvents);
    target->installEventFilter(this);
    if (target != child) {
        child->installEventFilter(this);
    }
}

PinchFontSizeGesture::~PinchFontSizeGesture()
{
    m_hideTimer->stop();
    removeBadge();
    // A pinch may still be running here. The drawer is released in any case, and the shared signal
    // is ended directly when fingers are down, because their release will no longer reach the
    // tracker.
    if (m_drawer) {
        m_drawer->endPinchGesture();
    }
    if (m_tracker->pointers() > 0) {
        ReaderPinchSignal::instance().endMultiTouch();
    }
}

void PinchFontSizeGesture::setStores(ReadingPreferencesStore *reading, DrawerAnimationStore *drawer)
{
    // Neither store is owned, and both are held as plain pointers: they must outlive this widget
    // or be set to null before they go. The destructor still calls the drawer.
    m_reading = reading;
    m_drawer = drawer;
}

QWidget *PinchFontSizeGesture::badge() const
{
    return m_badge;
}

bool PinchFontSizeGesture::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        for (const QEventPoint &point : touch->points()) {
            switch (point.state()) {
            case QEventPoint::Pressed:
                m_tracker->pointerDown(point.id(), point.position());
                break;
            case QEventPoint::Updated:
            case QEventPoint::Stationary:
                // Resting fingers are reported as moves too, so the tracker gets a position for
                // each finger that is down.
                m_tracker->pointerMove(point.id(), point.position());
                break;
            case QEventPoint::Released:
                m_tracker->pointerUp(point.id());
                break;
            default:
                break;
            }
        }
        break;
    }
    case QEvent::TouchCancel: {
        const auto *touch = static_cast<QTouchEvent *>(event);
        for (const QEventPoint &point : touch->points()) {
            // A cancelled sequence brings no release events, so its points are lifted here;
            // otherwise the tracker would go on counting them.
            m_tracker->pointerUp(point.id());
        }
        break;
    }
    case QEvent::NativeGesture: {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::BeginNativeGesture) {
            m_trackpadScale = 1.0;
            m_tracker->panZoomStart();
        } else if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // Each event carries an increment; the gesture's scale is their product.
            m_trackpadScale *= 1.0 + gesture->value();
            m_tracker->panZoomUpdate(m_trackpadScale);
        } else if (gesture->gestureType() == Qt::EndNativeGesture) {
            m_trackpadScale = 1.0;
            m_tracker->panZoomEnd();
        }
        break;
    }
    default:
        break;
    }
    // Never consumed: the child scrolls and selects as before.
    return QWidget::eventFilter(watched, event);
}

void PinchFontSizeGesture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBadge();
}

void PinchFontSizeGesture::revealBadge()
{
    // Stopped even when the badge is already up, so a new pinch within the hide delay keeps the
    // same badge instead of losing it midway.
    m_hideTimer->stop();
    if (m_badge) {
        return;
    }
    m_badge = new FontSizeBadge(m_reading, this);
    placeBadge();
    m_badge->show();
    m_badge->raise();
}

void PinchFontSizeGesture::scheduleHideBadge()
{
    m_hideTimer->start();
}

void PinchFontSizeGesture::removeBadge()
{
    if (m_badge) {
        m_badge->deleteLater();
        // Deletion waits for the event loop, so the badge is hidden at once. Clearing the pointer
        // lets the next pinch build a new one and keeps `placeBadge` off the old.
        m_badge->hide();
        m_badge = nullptr;
    }
}

void PinchFontSizeGesture::placeBadge()
{
    if (!m_badge) {
        return;
    }
    const QSize size = m_badge->sizeHint();
    // The 6 is the shadow room above the pill: the widget starts at 58, so the pill itself starts
    // at `kBadgeTop`, 64.
    m_badge->setGeometry((width() - size.width()) / 2, kBadgeTop - 6, size.width(), size.height());
}
