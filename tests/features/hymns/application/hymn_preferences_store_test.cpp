/*
 * Checks how the score zoom and the preferred sheet face are held, stored and announced, and how
 * the face switch is laid out. Changes made through the store are compared with the values under
 * its preference keys and with the number of change signals. A second store on the same
 * preferences stands for the next start of the app; it takes up stored values only when initialize
 * is called. Two ranges apply to the zoom: 0.6 to 3 when set, 0.6 to 1 when read back.
 */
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
    // Clamping comes before the comparison: 9.0 becomes 3.0 and is announced, then 3.2 also
    // becomes 3.0 and is no change, so the count stays at 2.
    for (const Step &step : std::vector<Step>{{1.0, 1.0, 0}, {1.5, 1.5, 1}, {9.0, 3.0, 2}, {3.2, 3.0, 2}, {0.1, 0.6, 3}, {0.6, 0.6, 3}}) {
        store.setScoreZoom(step.asked);
        EXPECT_EQ(store.scoreZoom(), step.zoom) << step.asked;
        EXPECT_EQ(changed.count(), step.notifications) << step.asked;
    }
    EXPECT_EQ(prefs.getDouble(QStringLiteral("hymn_score_zoom")), 0.6);

    // Another store on the same preferences reads it back; an out-of-range value is clamped
    // (to 1 at most: a larger zoom lasts only while a score is full screen).
    HymnPreferencesStore reopened(prefs);
    reopened.initialize();
    EXPECT_EQ(reopened.scoreZoom(), 0.6);
    // Written past the store, since its own setter would have clamped the value first.
    prefs.setDouble(QStringLiteral("hymn_score_zoom"), 12.0);
    reopened.initialize();
    EXPECT_EQ(reopened.scoreZoom(), 1.0);
    prefs.setDouble(QStringLiteral("hymn_score_zoom"), 0.2);
    reopened.initialize();
    EXPECT_EQ(reopened.scoreZoom(), 0.6);
}

// The current store keeps a zoom of 2.5 while a reopened one starts at 1. The face is stored as a
// name, and a name that matches no face reads as no preference.
TEST(HymnPreferencesStore, AFullScreenZoomComesBackAtMostOneAndTheSheetFaceIsKeptByName)
{
    MemoryPreferenceStore prefs;
    HymnPreferencesStore store(prefs);
    store.setScoreZoom(2.5);
    EXPECT_EQ(store.scoreZoom(), 2.5) << "kept while it lasts";
    HymnPreferencesStore reopened(prefs);
    reopened.initialize();
    EXPECT_EQ(reopened.scoreZoom(), 1.0);

    EXPECT_EQ(store.preferredSheetView(), std::nullopt);
    QSignalSpy changed(&store, &HymnPreferencesStore::changed);
    store.setPreferredSheetView(HymnSheetView::Notes);
    store.setPreferredSheetView(HymnSheetView::Notes);
    // Setting the same face twice announces it once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(prefs.getString(QStringLiteral("hymn_sheet_view_v2")), "notes");
    reopened.initialize();
    EXPECT_EQ(reopened.preferredSheetView(), HymnSheetView::Notes);
    prefs.setString(QStringLiteral("hymn_sheet_view_v2"), QStringLiteral("gallery"));
    reopened.initialize();
    EXPECT_EQ(reopened.preferredSheetView(), std::nullopt);
}

TEST(HymnSheetView, NamesLabelsAndTheSwitchThumb)
{
    QStringList names;
    QStringList labels;
    for (const HymnSheetView view : HymnSheetViews::all()) {
        names.append(HymnSheetViews::name(view));
        labels.append(HymnSheetViews::label(view));
        // Each name must lead back to its own face, since the name is what gets stored.
        EXPECT_EQ(HymnSheetViews::fromName(HymnSheetViews::name(view)), view);
    }
    EXPECT_EQ(names, QStringList({"sheet", "notes", "lyrics", "portrait"}));
    EXPECT_EQ(labels, QStringList({"Sheet", "Notes", "Lyrics", "Portrait"}));
    EXPECT_EQ(HymnSheetViews::listKey({HymnSheetView::Sheet, HymnSheetView::Lyrics}), "sheet lyrics");

    // Three segments of a 306 px switch 48 high: 100 px each, 3 px in, in the 32 px pill.
    EXPECT_EQ(hymnSheetViewThumbRect(1, 3, 8, 306, 48, false), QRectF(103, 11, 100, 26));
    // The position may lie between two segments: 3 + 0.5 × 100 puts the thumb at 53.
    EXPECT_EQ(hymnSheetViewThumbRect(0.5, 3, 8, 306, 48, false), QRectF(53, 11, 100, 26)) << "sliding";
    // Mirrored, the first segment is the rightmost: 3 + 2 × 100 = 203.
    EXPECT_EQ(hymnSheetViewThumbRect(0, 3, 8, 306, 48, true), QRectF(203, 11, 100, 26)) << "mirrored";
    EXPECT_EQ(hymnSheetViewThumbRect(0, 1, 0, 106, 32, false), QRectF(3, 3, 100, 26)) << "one view still has a thumb";
}

// On loading, the signal is sent once in each case, even when the zoom stays at its default.
// Setting a value that clamps to the current one does nothing at all.
TEST(HymnPreferencesStore, TheStoredValuesAtStartAndWhatAChangeWritesAndAnnounces)
{
    struct Start
    {
        std::optional<double> stored;
        double zoom;
    };
    for (const Start &start : std::vector<Start>{{std::nullopt, 1.0}, {2.5, 1.0}, {0.4, 0.6}, {0.8, 0.8}}) {
        MemoryPreferenceStore prefs;
        if (start.stored) {
            prefs.setDouble(QStringLiteral("hymn_score_zoom"), *start.stored);
        }
        HymnPreferencesStore store(prefs);
        QSignalSpy changed(&store, &HymnPreferencesStore::changed);
        store.initialize();
        EXPECT_EQ(store.scoreZoom(), start.zoom) << start.stored.value_or(-1);
        EXPECT_EQ(changed.count(), 1) << "announced also when nothing was stored";
    }

    MemoryPreferenceStore prefs;
    HymnPreferencesStore store(prefs);
    store.setScoreZoom(5.0);
    EXPECT_EQ(prefs.getDouble(QStringLiteral("hymn_score_zoom")), 3.0);
    // The key is removed so that a needless second write would show; the store itself still holds
    // 3.0.
    prefs.remove(QStringLiteral("hymn_score_zoom"));
    QSignalSpy changed(&store, &HymnPreferencesStore::changed);
    store.setScoreZoom(5.0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(prefs.contains(QStringLiteral("hymn_score_zoom"))) << "already 3.0: neither stored nor announced";

    // The sheet switches faces on the announcement; the choice is written after it.
    std::optional<QString> storedWhenAnnounced = QStringLiteral("<not announced>");
    // Reads the preference at the moment of the signal. The marker it starts with tells a signal
    // that found nothing stored from no signal at all.
    QObject::connect(
        &store, &HymnPreferencesStore::changed, [&] { storedWhenAnnounced = prefs.getString(QStringLiteral("hymn_sheet_view_v2")); });
    store.setPreferredSheetView(HymnSheetView::Lyrics);
    EXPECT_EQ(storedWhenAnnounced, std::nullopt);
    EXPECT_EQ(prefs.getString(QStringLiteral("hymn_sheet_view_v2")), QStringLiteral("lyrics"));
    prefs.setString(QStringLiteral("hymn_sheet_view_v2"), QString());
    HymnPreferencesStore reopened(prefs);
    reopened.initialize();
    EXPECT_EQ(reopened.preferredSheetView(), std::nullopt) << "an empty stored face is none";
}
