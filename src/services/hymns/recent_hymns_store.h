#pragma once

#include "services/preferences/recent_ids_store.h"

// The hymns the user opened most recently, newest first, at most 12, per user
// ("recent_hymns", a JSON list of ids), read again at every `initialize`. The playback
// launcher records every hymn it starts; the hymns screen shows the list.
class RecentHymnsStore : public RecentIdsStore
{
    Q_OBJECT

public:
    static constexpr qsizetype kCapacity = 12;
    static inline const QString kKey = QStringLiteral("recent_hymns");

    static RecentHymnsStore &instance();
    // Left out, `prefs` is the app's store, looked up at each use.
    explicit RecentHymnsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
