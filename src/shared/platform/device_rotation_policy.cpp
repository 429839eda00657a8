/*
 * Chooses the allowed orientations from the display or view size and the landscape unlock, and
 * passes them to a request callback. Changes in screens, view size, fold state or the unlock all
 * lead to update(), which recomputes the whole answer and calls out only when it differs from the
 * last one.
 */
#include "shared/platform/device_rotation_policy.h"

#include "shared/state/foldable_state.h"
#include "utils/async.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

PhoneLandscapeUnlocked &PhoneLandscapeUnlocked::instance()
{
    static PhoneLandscapeUnlocked notifier;
    return notifier;
}

void PhoneLandscapeUnlocked::setValue(bool value)
{
    // Setting the same value again emits nothing, so listeners run only on a real change.
    if (value == m_value) {
        return;
    }
    m_value = value;
    Q_EMIT changed();
}

std::optional<double> DisplayMetrics::shortestSide() const
{
    // A single display decides by its own size; with none or several, the view's size is used.
    const QSizeF size = displays.size() == 1 ? displays.first() : view;
    const double side = std::min(size.width(), size.height());
    // Written as a negation so that NaN is rejected along with zero and negative sides.
    if (!(side > 0)) {
        return std::nullopt;
    }
    return side;
}

DisplayMetrics DisplayMetrics::current(const QWidget *view)
{
    DisplayMetrics metrics;
    const QList<QScreen *> screens = QGuiApplication::screens();
    metrics.hasView = !screens.isEmpty();
    for (QScreen *screen : screens) {
        metrics.displays.append(QSizeF(screen->size()));
    }
    if (view) {
        metrics.view = QSizeF(view->size());
    }
    return metrics;
}

QList<DeviceOrientation> preferredDeviceOrientations(const DisplayMetrics &metrics, bool landscapeUnlocked)
{
    if (metrics.hasView) {
        const auto side = metrics.shortestSide();
        // An 800 by 1280 display has a shortest side of 800 and may turn all four ways. One of 390
        // by 844 falls through to the phone rules below, as does an unknown size.
        if (side && *side >= 600) {
            return {DeviceOrientation::portraitUp, DeviceOrientation::landscapeLeft, DeviceOrientation::portraitDown,
                DeviceOrientation::landscapeRight};
        }
    }
    if (landscapeUnlocked) {
        return {DeviceOrientation::portraitUp, DeviceOrientation::landscapeLeft, DeviceOrientation::landscapeRight};
    }
    return {DeviceOrientation::portraitUp};
}

DeviceRotationPolicy::DeviceRotationPolicy(QWidget *view, Request request, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_request(std::move(request))
{
    // Null when the application object is not a GUI one; screens then go unwatched, but the other
    // triggers are still connected.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app) {
        for (QScreen *screen : QGuiApplication::screens()) {
            watchScreen(screen);
        }
        connect(app, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
            // A screen added later needs its own connections, or its size changes would go
            // unnoticed.
            watchScreen(screen);
            update();
        });
        connect(app, &QGuiApplication::screenRemoved, this, &DeviceRotationPolicy::update);
    }
    connect(&PhoneLandscapeUnlocked::instance(), &PhoneLandscapeUnlocked::changed, this, &DeviceRotationPolicy::update);
    connect(&FoldableStateNotifier::instance(), &FoldableStateNotifier::changed, this, &DeviceRotationPolicy::update);
    if (view) {
        // The view's own size decides when several displays are known.
        view->installEventFilter(this);
    }
    // Makes the first request at construction, without waiting for a change.
    update();
}

bool DeviceRotationPolicy::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize) {
        update();
    }
    // The resize is only observed here; the base class's result lets it travel on to the view.
    return QObject::eventFilter(watched, event);
}

void DeviceRotationPolicy::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &DeviceRotationPolicy::update);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &DeviceRotationPolicy::update);
}

void DeviceRotationPolicy::update()
{
    runGuarded(
        [this] {
            const auto orientations
                = preferredDeviceOrientations(DisplayMetrics::current(m_view), PhoneLandscapeUnlocked::instance().value());
            if (m_lastRequested == orientations) {
                return;
            }
            // Stored before the call, so a request that throws is not repeated until the computed
            // list changes.
            m_lastRequested = orientations;
            if (m_request) {
                try {
                    m_request(orientations);
                } catch (...) {
                    // A platform that refuses the request keeps its own rotation rules.
                }
            }
        },
        QStringLiteral("DeviceRotationPolicy"));
}
