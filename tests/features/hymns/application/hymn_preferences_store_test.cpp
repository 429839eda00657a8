#include "features/hymns/application/hymn_preferences_store.h"
#include "services/preferences/preference_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(HymnPreferencesStore, ScoreZoomIsClampedStoredAndAnnouncedOnlyWhenItChanges)
{
    MemoryPreferenceStore prefs;
    HymnPreferencesStore store(prefs);
    EXPECT_EQ(store.scoreZoom(), 1.0);
    QSignalSpy changed(&store, &HymnPreferencesStore::changed);

    struct Step
    {
        double asked;
        double zoom;
        int notifications;
    };
    for (const Step &step : std::vector<Step>{{1.0, 1.0, 0}, {1.5, 1.5, 1}, {9.0, 3.0, 2}, {3.2, 3.0, 2}, {0.1, 0.6, 3}, {0.6, 0.6, 3}}) {
        store.setScoreZoom(step.asked);
        EXPECT_EQ(store.scoreZoom(), step.zoom) << step.asked;
        EXPECT_EQ(changed.count(), step.notifications) << step.asked;
    }
    EXPECT_EQ(prefs.getDouble(QStringLiteral("hymn_score_zoom")), 0.6);

    // Another store on the same preferences reads it back; an out-of-range value is clamped.
    HymnPreferencesStore reopened(prefs);
    reopened.initialize();
    EXPECT_EQ(reopened.scoreZoom(), 0.6);
    prefs.setDouble(QStringLiteral("hymn_score_zoom"), 12.0);
    reopened.initialize();
    EXPECT_EQ(reopened.scoreZoom(), 3.0);
}
