// A topic page's state: its starting values, the same again (but the hymn catalogue) for another topic id, and the
// storage watches that reload letters and hymns while it lives and never after.

#include "features/topics/application/topic_detail_state.h"

#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"

#include <gtest/gtest.h>

namespace {

void expectStart(const TopicDetailState &state, bool catalogueKept = false)
{
    EXPECT_TRUE(state.letters.isEmpty());
    EXPECT_TRUE(state.portraits.isEmpty());
    EXPECT_TRUE(state.letterScriptureRefs.isEmpty());
    EXPECT_TRUE(state.hymns.isEmpty());
    EXPECT_EQ(state.hymnCatalogue.has_value(), catalogueKept);
    EXPECT_EQ(state.scripture, TopicScriptureSources{});
    EXPECT_FALSE(state.scanResult.has_value());
    EXPECT_EQ(state.scanStamp, -1);
    EXPECT_TRUE(state.scanLetters.isEmpty());
    EXPECT_TRUE(state.scanHymns.isEmpty());
    EXPECT_EQ(state.selectedTab, TopicRelatedTab::letters);
    EXPECT_EQ(state.shownCards, 25);
    EXPECT_TRUE(state.pagingArmed);
}

TEST(TopicDetailStateTest, StartsEmptyAndStartsOverForAnotherTopic)
{
    TopicDetailState state(QStringLiteral("grace"));
    expectStart(state);
    state.letters.append(TopicLetterSummary{});
    state.hymnCatalogue = HymnLibrary{};
    state.scripture.suggested.append(TopicVerseRef{});
    state.scanStamp = 42;
    state.selectedTab = TopicRelatedTab::hymns;
    state.shownCards = 50;
    state.pagingArmed = false;
    state.setTopicId(QStringLiteral("grace"));
    EXPECT_EQ(state.shownCards, 50);
    state.setTopicId(QStringLiteral("faith"));
    EXPECT_EQ(state.topicId(), "faith");
    // The catalogue holds every hymn, so another topic does not load it again.
    expectStart(state, true);
}

TEST(TopicDetailStateTest, StorageChangesReloadWhileTheStateLivesOnly)
{
    HymnStorageService hymnStorage;
    LetterStorageService letterStorage;
    int hymnReloads = 0;
    int letterReloads = 0;
    {
        TopicDetailState state(QStringLiteral("grace"));
        state.watch(&letterStorage, &hymnStorage, {[&] { ++letterReloads; }, [&] { ++hymnReloads; }});
        Q_EMIT hymnStorage.changed();
        Q_EMIT letterStorage.changed();
        Q_EMIT letterStorage.changed();
        EXPECT_EQ(hymnReloads, 1);
        EXPECT_EQ(letterReloads, 2);
    }
    Q_EMIT hymnStorage.changed();
    Q_EMIT letterStorage.changed();
    EXPECT_EQ(hymnReloads, 1);
    EXPECT_EQ(letterReloads, 2);
}

} // namespace
