#include "features/study/application/bible_study_store.h"

#include "data/local_bible_study_repository.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

TEST(BibleStudyStoreTest, MintedIdsStayApartWithinOneMillisecond)
{
    FakeClock clock;
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr, &clock});
    const QString ms = QString::number(clock.nowMs());
    EXPECT_EQ(store.mintId("mark"), "mark-" + ms);
    EXPECT_EQ(store.mintId("mark"), "mark-" + ms + "-2");
    EXPECT_EQ(store.mintId("note"), "note-" + ms + "-3");
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(store.mintId("mark"), "mark-" + QString::number(clock.nowMs()));
}

TEST(BibleStudyStoreTest, PassagesAreFoundByTheirId)
{
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository(&prefs);
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr});
    BibleStudySnapshot snapshot;
    BiblePassage passage;
    passage.id = QStringLiteral("john_3_16");
    snapshot.passages.append(passage);
    TestSupport::runTask(store.replaceData(snapshot));
    EXPECT_EQ(store.getPassageById("john_3_16"), passage);
    EXPECT_FALSE(store.getPassageById("john_3_17"));
}
