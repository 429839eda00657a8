/*
 * Checks the addresses handed to a recording navigator when the reader is opened at a verse or for
 * a saved passage. The flash number comes from a counter shared by the whole process, so expected
 * values are worked out from its current state and not written as constants.
 */
#include "features/bible/application/navigation/bible_location_nav.h"

#include "data/local_bible_study_repository.h"
#include "recording_navigator.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Asking for the query uses up a number itself, so if it ends in 7 the next navigation gets 8.
// Call this right before the navigation it predicts.
int nextFlash()
{
    return verseLandingFlashQuery().section(QLatin1Char('='), -1).toInt() + 1;
}

} // namespace

TEST(BibleLocationNavTest, OpensTheReaderAtAVerseWithAFreshFlashEachTime)
{
    RecordingNavigator router;
    const int flash = nextFlash();
    openBibleAt(router, "john", 3, 16);
    openBibleAt(router, "john", 3, 16);
    // With the flash switched off no number is used up, which is why the fourth call gets flash +
    // 2 and not flash + 3.
    openBibleAt(router, "john", 3, 16, {std::nullopt, false, false});
    openBibleAt(router, "john", 3, 16, {QStringLiteral("commentaries"), true, true});
    EXPECT_EQ(router.locations,
        (QStringList{
            QStringLiteral("/bible?book=john&chapter=3&verse=16&flash=%1").arg(flash),
            QStringLiteral("/bible?book=john&chapter=3&verse=16&flash=%1").arg(flash + 1),
            QStringLiteral("/bible?book=john&chapter=3&verse=16"),
            QStringLiteral("/bible?book=john&chapter=3&verse=16&drawer=open&tab=commentaries&flash=%1").arg(flash + 2),
        }));
}

TEST(BibleLocationNavTest, APassageOpensAtItsFirstVerseAndAnUnknownOneNowhere)
{
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore study(BibleStudyStoreDeps{&repository, nullptr});
    BibleStudySnapshot snapshot;
    BiblePassage passage;
    passage.id = QStringLiteral("1-samuel_17_45-47");
    passage.reference = BibleReference{QStringLiteral("1 Samuel"), 17, 45, 47};
    snapshot.passages.append(passage);
    // The snapshot has to be saved before initialize(), which loads the passages the lookup
    // searches.
    repository.saveNow(snapshot);
    TestSupport::runTask(study.initialize());

    RecordingNavigator router;
    openBibleForPassage(router, study, QStringLiteral("john_3_16"));
    EXPECT_TRUE(router.locations.isEmpty());
    const int flash = nextFlash();
    openBibleForPassage(router, study, QStringLiteral("1-samuel_17_45-47"));
    EXPECT_EQ(router.locations, (QStringList{QStringLiteral("/bible?book=1-samuel&chapter=17&verse=45&flash=%1").arg(flash)}));
}
