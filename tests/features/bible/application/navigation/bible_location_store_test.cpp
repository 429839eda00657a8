/*
 * Tests the store that remembers where the reader is: book and chapter from the reading progress,
 * a scroll offset per chapter, and a verse. Offsets are held in memory and reach the preferences
 * only through flush() or the throttled flushSettled(), so the tests look at the recorded writes
 * as well as at the answers. The storage key depends on the signed-in user, and the fake clock
 * drives the throttle.
 */
#include "features/bible/application/navigation/bible_location_store.h"

#include "recording_preference_store.h"
#include "services/reading/reading_progress_service.h"
#include "services/session/user_session.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kSignedOutKey = QStringLiteral("bible_scroll_offset_user_1");

class BibleLocationStoreTest : public ::testing::Test
{
protected:
    ~BibleLocationStoreTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    void readAt(const QString &bookId, int chapter) { progress.save(bookId, chapter, QStringLiteral("kjv")); }

    // An absent key gives nullopt, so a missing offset stays distinct from stored text.
    std::optional<Json> storedOffset(const QString &key = kSignedOutKey) const
    {
        const auto text = prefs.getString(key);
        return text ? std::optional<Json>(parseJson(*text)) : std::nullopt;
    }

    FakeClock clock;
    RecordingPreferenceStore prefs;
    ReadingProgressService progress{ReadingProgressServiceDeps{&prefs, &clock}};
    // Declared after the preferences, clock and progress service it points to, so they exist
    // before it and outlive it.
    BibleLocationStore store{BibleLocationStoreDeps{&prefs, &clock, &progress}};
};

} // namespace

TEST_F(BibleLocationStoreTest, InitializeTakesTheReadingPositionAndTheStoredOffsetUnderItsOwnChapter)
{
    const struct
    {
        const char *name;
        std::optional<QString> stored;
        double john3;
    } cases[] = {
        {"nothing stored", std::nullopt, 0},
        {"another chapter's offset", R"({"bookId":"john","chapter":3,"offset":412.5})", 412.5},
        {"offset of 0", R"({"bookId":"john","chapter":3,"offset":0})", 0},
        {"negative offset", R"({"bookId":"john","chapter":3,"offset":-4})", 0},
        {"missing key", R"({"bookId":"john","offset":40})", 0},
        {"wrong type", R"({"bookId":"john","chapter":"3","offset":40})", 0},
        {"not json", "{", 0},
        {"empty", "", 0},
    };
    // The reading position differs from the chapter of the stored offsets, so each case shows that
    // an offset answers for john 3 and does not leak into romans 8.
    readAt("romans", 8);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's text, since the preferences and the store live through the
        // whole loop.
        prefs.remove(kSignedOutKey);
        if (c.stored) {
            prefs.setString(kSignedOutKey, *c.stored);
        }
        store.initialize();
        EXPECT_EQ(store.bookId(), "romans");
        EXPECT_EQ(store.chapter(), 8);
        EXPECT_EQ(store.offsetFor("john", 3), c.john3);
        EXPECT_EQ(store.offsetFor("romans", 8), 0);
    }

    // Without a reading position there is no location and no offset.
    prefs.remove(QStringLiteral("reading_progress_user_1"));
    prefs.setString(kSignedOutKey, R"({"bookId":"john","chapter":3,"offset":412.5})");
    store.initialize();
    EXPECT_FALSE(store.bookId());
    EXPECT_EQ(store.offsetFor("john", 3), 0);
}

TEST_F(BibleLocationStoreTest, OnlyTheLastSavedOffsetIsWrittenAndSettledWritesAreThrottled)
{
    store.initialize();
    store.saveOffset("john", 3, 120);
    // Both offsets stay readable in memory, but the single stored entry holds the last one, john
    // 4. Nothing is written before flush().
    store.saveOffset("john", 4, 300.5);
    EXPECT_FALSE(prefs.contains(kSignedOutKey));
    EXPECT_EQ(store.offsetFor("john", 3), 120);
    store.flush();
    EXPECT_EQ(storedOffset(), (Json{{"bookId", "john"}, {"chapter", 4}, {"offset", 300.5}}));
    // With the record emptied, the second flush shows that an offset already written is not
    // written again.
    prefs.writes.clear();
    store.flush();
    EXPECT_TRUE(prefs.writes.isEmpty());

    // Within 3 s of the last write the offset stays pending.
    clock.advance(1s);
    store.saveOffset("john", 5, 10);
    store.flushSettled();
    // 1 s plus 1999 ms is 2999 ms since the last write, one short of the limit. The next
    // millisecond makes it 3000 and the pending offset goes out.
    clock.advance(1999ms);
    store.flushSettled();
    EXPECT_TRUE(prefs.writes.isEmpty());
    clock.advance(1ms);
    store.flushSettled();
    EXPECT_EQ(storedOffset(), (Json{{"bookId", "john"}, {"chapter", 5}, {"offset", 10}}));
}

TEST_F(BibleLocationStoreTest, AnOffsetSavedBeforeAChangeOfUserIsNotWrittenForTheNextUser)
{
    store.initialize();
    store.saveOffset("john", 3, 120);
    // The lifecycle flush can run between the switch and the store's next initialize.
    UserSession::setFromSupabaseUserId(QStringLiteral("b0b"));
    store.flush();
    EXPECT_TRUE(prefs.writes.isEmpty());
    // Signing the first user out of the way and back does not revive the offset: the flush made
    // under the other user has already dropped it.
    UserSession::setFromSupabaseUserId(std::nullopt);
    store.flush();
    EXPECT_TRUE(prefs.writes.isEmpty());

    // Saved under the new user, it goes to the new user's key.
    UserSession::setFromSupabaseUserId(QStringLiteral("b0b"));
    store.initialize();
    store.saveOffset("john", 3, 64);
    store.flush();
    EXPECT_EQ(storedOffset(QStringLiteral("bible_scroll_offset_user_b0b")), (Json{{"bookId", "john"}, {"chapter", 3}, {"offset", 64}}));
    EXPECT_FALSE(prefs.contains(kSignedOutKey));
}

TEST_F(BibleLocationStoreTest, TheRememberedVerseAnswersOnlyInItsChapter)
{
    readAt("john", 3);
    store.initialize();
    store.rememberVerse("john", 3, 16);
    EXPECT_EQ(store.verse(), 16);
    // Moving to chapter 4 only hides the verse. It is kept with its own chapter and answers again
    // on return, until clearVerse() forgets it.
    store.setLocation("john", 4);
    EXPECT_FALSE(store.verse());
    store.setLocation("john", 3);
    EXPECT_EQ(store.verse(), 16);
    store.clearVerse();
    EXPECT_FALSE(store.verse());
}
