/*
 * Carries the window's size, position and maximized state from one run to the next through the
 * preference store. At startup initDesktopWindow loads the stored JSON, has fit place the
 * rectangle on a connected screen, applies it and installs a PlacementKeeper. From then on the
 * keeper watches the window's events and writes changes back under the same key. Missing or
 * unreadable data counts as no placement, and the window then opens centred at the default size.
 */
#include "shared/desktop/desktop_window_setup.h"

#include "services/desktop/desktop_window.h"
#include "services/preferences/preference_store.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// Saves the placement a moment after the user stops moving or resizing, and at close,
// so that an exit that skips the close (a self-update, a signal) still keeps it.
class PlacementKeeper final : public QObject
{
public:
    PlacementKeeper(QWidget &window, PreferenceStore &preferences)
        : QObject(&window)
        , m_window(window)
        , m_preferences(&preferences)
    {
        // Each start() restarts the single shot, so a drag that sends many move events saves once,
        // 500 ms after the last.
        m_debounce.setSingleShot(true);
        m_debounce.setInterval(500);
        connect(&m_debounce, &QTimer::timeout, this, [this] { runGuarded([this] { save(); }, QStringLiteral("DesktopWindow")); });
        connect(m_preferences, &QObject::destroyed, this, [this] { m_preferences = nullptr; });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                if (m_window.isVisible()) {
                    m_debounce.start();
                }
                break;
            case QEvent::Close:
                // Saved at once rather than through the timer: the filter runs before the window
                // handles the close, while it is still visible and save() accepts it.
                runGuarded([this] { save(); }, QStringLiteral("DesktopWindow"));
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void save()
    {
        // A hidden or minimised window keeps the placement stored before, also when the timer
        // fires after the close.
        if (!m_preferences || !m_window.isVisible() || m_window.isMinimized()) {
            return;
        }
        // Full screen is stored as maximized. Both states keep the normal geometry, so that
        // leaving them after a restart gives back the earlier size, not a screen-filling one.
        const bool maximized = m_window.isMaximized() || m_window.isFullScreen();
        DesktopWindowPlacement{maximized ? m_window.normalGeometry() : m_window.geometry(), maximized}.save(*m_preferences);
    }

    QWidget &m_window;
    QPointer<PreferenceStore> m_preferences;
    QTimer m_debounce;
};

} // namespace

std::optional<DesktopWindowPlacement> DesktopWindowPlacement::load(const PreferenceStore &preferences)
{
    const auto text = preferences.getString(kPreferenceKey);
    if (!text) {
        return std::nullopt;
    }
    try {
        const Json value = parseJsonObject(*text);
        const QRect rect(int(JsonRead::requiredInt(value, "x")), int(JsonRead::requiredInt(value, "y")),
            int(JsonRead::requiredInt(value, "width")), int(JsonRead::requiredInt(value, "height")));
        // A zero or negative width or height makes the rectangle invalid.
        if (!rect.isValid()) {
            return std::nullopt;
        }
        return DesktopWindowPlacement{rect, JsonRead::boolOr(value, "maximized", false)};
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopWindow] stored placement unreadable: ") + errorMessage(error));
        return std::nullopt;
    }
}

void DesktopWindowPlacement::save(PreferenceStore &preferences) const
{
    const Json value{
        {"x", geometry.x()}, {"y", geometry.y()}, {"width", geometry.width()}, {"height", geometry.height()}, {"maximized", maximized}};
    const QString text = toJsonString(value);
    if (preferences.getString(kPreferenceKey) != text) {
        preferences.setString(kPreferenceKey, text);
    }
}

QRect DesktopWindowPlacement::fit(const std::optional<QRect> &saved, const QList<QRect> &screens)
{
    if (screens.isEmpty()) {
        return saved.value_or(QRect(QPoint(0, 0), kDefaultSize));
    }
    QRect screen = screens.first();
    if (saved) {
        // Starting at 0 with a strict comparison keeps the first screen when nothing overlaps, and
        // the earlier one on a tie. Example: x 1500, width 1000 over two 1920-wide screens side by
        // side overlaps 420 and 580 columns, so the second wins and x is later clamped to 1920.
        qint64 best = 0;
        for (const QRect &candidate : screens) {
            const QRect overlap = candidate.intersected(*saved);
            const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
            if (area > best) {
                best = area;
                screen = candidate;
            }
        }
    }
    const QSize wanted = saved ? saved->size() : kDefaultSize;
    // A screen smaller than the minimum wins over the minimum: the window must fit.
    const QSize size(std::min(std::max(wanted.width(), kMinimumSize.width()), screen.width()),
        std::min(std::max(wanted.height(), kMinimumSize.height()), screen.height()));
    QPoint topLeft = saved ? saved->topLeft()
                           : QPoint(screen.x() + (screen.width() - size.width()) / 2, screen.y() + (screen.height() - size.height()) / 2);
    // The size is already capped to the screen, so the upper bound is never below the lower one,
    // as std::clamp requires.
    topLeft.setX(std::clamp(topLeft.x(), screen.left(), screen.x() + screen.width() - size.width()));
    topLeft.setY(std::clamp(topLeft.y(), screen.top(), screen.y() + screen.height() - size.height()));
    return QRect(topLeft, size);
}

void initDesktopWindow(QWidget &window, DesktopWindowHost &host, PreferenceStore &preferences)
{
    const auto placement = DesktopWindowPlacement::load(preferences);
    QList<QRect> screens;
    // The primary screen goes first because fit falls back on the first entry.
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screens.append(primary->availableGeometry());
    }
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) {
            screens.append(screen->availableGeometry());
        }
    }
    window.setMinimumSize(
        DesktopWindowPlacement::kMinimumSize.boundedTo(screens.isEmpty() ? DesktopWindowPlacement::kMinimumSize : screens.first().size()));
    window.setGeometry(DesktopWindowPlacement::fit(placement ? std::optional<QRect>(placement->geometry) : std::nullopt, screens));
    // Set after the geometry, which stays behind as the size to return to when the user
    // un-maximizes.
    if (placement && placement->maximized) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    }
    // The window owns the keeper as its QObject parent and deletes it.
    new PlacementKeeper(window, preferences);
    DesktopWindow::attach(&host);
}
