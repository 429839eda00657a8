#pragma once

#include "services/audio/hymn_track.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QMetaObject>
#include <QString>

#include <optional>

class AppLifecycle;
class HymnAudioPlaybackStore;
class HymnDataService;

// The home-screen widget's side of "church.vellumar/hymn_widget_audio": methods without
// arguments, answered with a map or nothing; a missing channel or a failed call throws.
class HymnWidgetChannel
{
public:
    static inline const QString kName = QStringLiteral("church.vellumar/hymn_widget_audio");

    virtual ~HymnWidgetChannel() = default;
    virtual Task<std::optional<Json>> invoke(QString method) = 0;
};

struct HymnWidgetAudioHandoffDeps
{
    // None on the desktop, which has no home-screen widget: every take-over ends at its
    // first call.
    HymnWidgetChannel *channel = nullptr;
    // Left out: the app's hymn library and lifecycle.
    HymnDataService *library = nullptr;
    AppLifecycle *lifecycle = nullptr;
};

// Takes over a hymn that the home-screen widget was playing when the app comes to the
// front: asks the widget what plays, stops it, and plays the same hymn and instrument in
// the app-wide player from the widget's position. One take-over runs at a time; any
// failure ends it silently.
class HymnWidgetAudioHandoff
{
public:
    explicit HymnWidgetAudioHandoff(HymnAudioPlaybackStore *store, HymnWidgetAudioHandoffDeps deps = {});
    ~HymnWidgetAudioHandoff();
    HymnWidgetAudioHandoff(const HymnWidgetAudioHandoff &) = delete;
    HymnWidgetAudioHandoff &operator=(const HymnWidgetAudioHandoff &) = delete;

    // Follows the app's returns to the front, and takes over at once.
    void attach();
    void detach();
    bool attached() const { return m_attached; }
    HymnAudioPlaybackStore *store() const { return m_store; }
    bool isBusy() const { return m_busy; }

    // One take-over; returns at once while one runs.
    Task<> takeOver();
    // The hand-off track of a hymn: its hymnals' last piano and organ recordings; none
    // when it has neither.
    Task<std::optional<HymnTrack>> resolveTrack(QString hymnId, QString instrument);

private:
    Task<> runTakeOver();

    HymnAudioPlaybackStore *m_store;
    HymnWidgetAudioHandoffDeps m_deps;
    QMetaObject::Connection m_lifecycle;
    bool m_attached = false;
    bool m_busy = false;
    // Cleared when the hand-off goes, for a take-over still under way.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
