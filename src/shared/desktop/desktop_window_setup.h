#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

class DesktopWindowHost;
class PreferenceStore;
class QWidget;

// Where the window was when it last closed, kept device-wide in logical pixels.
struct DesktopWindowPlacement
{
    QRect geometry;
    bool maximized = false;

    static inline const QString kPreferenceKey = QStringLiteral("desktop_window_geometry_v1");
    static constexpr QSize kMinimumSize{640, 480};
    static constexpr QSize kDefaultSize{1280, 800};

    static std::optional<DesktopWindowPlacement> load(const PreferenceStore &preferences);
    void save(PreferenceStore &preferences) const;

    // The saved rectangle moved and shrunk onto the screen it overlaps most (else the
    // first), never below the minimum size; without one, the default size centred on
    // the first screen.
    static QRect fit(const std::optional<QRect> &saved, const QList<QRect> &screens);
};

// Prepares the window before it is first shown: restores its last placement, keeps
// it up to date as the user moves and resizes it, and makes it the window that the
// desktop operations (close interceptor, destroy, focus) act on.
void initDesktopWindow(QWidget &window, DesktopWindowHost &host, PreferenceStore &preferences);
