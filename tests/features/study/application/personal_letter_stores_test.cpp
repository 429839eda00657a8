// The user's letter links and letter topics are read as records from their per-user keys,
// and a value that does not decode keeps what came before the fault.

#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"

#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

// Both stores are built on the preferences alone, and the values are written before initialize,
// which is what reads them.
TEST(PersonalLetterStores, ReadTheirRecordsAndKeepADamagedValueAside)
{
    MemoryPreferenceStore prefs;
    prefs.setString(QStringLiteral("personal_letter_refs_v1_user_1"), QStringLiteral(R"([
        {"id":"r1","letterId":"l1","bookId":"ROM","chapterStart":8,"verseStart":28,"chapterEnd":8,"verseEnd":30,"createdAt":"2026-03-04T05:06:07.890"},
        {"id":"r2","letterId":"l1","bookId":"ROM","chapterStart":8,"verseStart":28,"chapterEnd":8,"verseEnd":"30","createdAt":"2026-03-04T05:06:07"},
        {"id":"r3","letterId":"l2","bookId":"GAL","chapterStart":2,"verseStart":1,"chapterEnd":2,"verseEnd":2,"createdAt":"2026-03-04T05:06:07"}])"));
    prefs.setString(QStringLiteral("personal_letter_topics_v1_user_1"), QStringLiteral(R"([
        {"id":"t1","letterId":"l1","sectionId":"s1","topicId":"grace","createdAt":"2026-03-04T05:06:07"}])"));

    PersonalLetterRefsStore refs(&prefs);
    runTask(refs.initialize());
    // The middle record holds its verseEnd as the text "30" instead of a number. The one link left
    // ends at verse 30, so it is not r3, which is well formed but ends at verse 2.
    ASSERT_EQ(refs.refs().size(), 1);
    EXPECT_EQ(refs.refs()[0].verseEnd, 30);
    // The copy's key is the list's own key with a suffix, so it stays with the same user.
    EXPECT_TRUE(prefs.contains(QStringLiteral("personal_letter_refs_v1_user_1_damaged_v1")));

    PersonalLetterTopicsStore topics(&prefs);
    runTask(topics.initialize());
    ASSERT_EQ(topics.topics().size(), 1);
    EXPECT_EQ(topics.topics()[0].topicId, QStringLiteral("grace"));
    // The stored tag has no section label, which loads as an empty optional and is no damage.
    EXPECT_FALSE(topics.topics()[0].sectionLabel);

    prefs.remove(QStringLiteral("personal_letter_topics_v1_user_1"));
    runTask(topics.reload());
    // A reload replaces the list in memory: with the key gone the earlier tag must go too.
    EXPECT_TRUE(topics.topics().isEmpty());
}
