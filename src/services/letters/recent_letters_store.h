#pragma once

#include "services/preferences/recent_ids_store.h"

// The letters the user opened last, newest first, for the letters room's recently viewed
// row; the letter reader records every letter it opens. Kept per user under the key
// "recent_letters" (a JSON array of letter ids), twelve at most once recorded.
class RecentLettersStore : public RecentIdsStore
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxIds = 12;
    static inline const QString kKey = QStringLiteral("recent_letters");

    static RecentLettersStore &instance();
    // Left out, `prefs` is the app's store, looked up at each use.
    explicit RecentLettersStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
