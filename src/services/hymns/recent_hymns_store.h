#pragma once

#include "services/preferences/per_user_json_store.h"

#include <QStringList>

// The hymns the user opened most recently, newest first, at most 12, per user
// ("recent_hymns", a JSON list of ids). The playback launcher records every hymn it
// starts; the hymns screen shows the list.
//
// Stand-in: the list, its load and `record`; the hymns screen that shows it comes with the
// hymn library.
class RecentHymnsStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    static constexpr int kCapacity = 12;
    static inline const QString kKey = QStringLiteral("recent_hymns");

    static RecentHymnsStore &instance();
    explicit RecentHymnsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    // Text elements of the stored list, in order; empty when it is absent or not a list.
    QStringList ids() const;
    // Moves the id to the front (loading the list first when it was not yet), keeps 12,
    // notifies and saves. An empty id changes nothing.
    QCoro::Task<> record(QString hymnId);
};
