/*
 * Takes one BibleListenStore through switching listening and asking for chapters, counting its
 * changed signal along the way.
 */
#include "features/bible/application/audio/bible_listen_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(BibleListenStoreTest, ListeningForgetsTheAskedChapterWhenItStops)
{
    BibleListenStore store;
    QSignalSpy changed(&store, &BibleListenStore::changed);

    store.setListening(false);
    EXPECT_EQ(changed.count(), 0);

    store.listenTo(5);
    EXPECT_TRUE(store.isListening());
    EXPECT_EQ(store.requestedChapter(), 5);
    // Asking again for the same chapter still notifies.
    store.listenTo(5);
    EXPECT_EQ(changed.count(), 2);

    store.requestChapter(5);
    EXPECT_EQ(changed.count(), 2);
    store.requestChapter(6);
    EXPECT_EQ(store.requestedChapter(), 6);

    store.setListening(false);
    EXPECT_FALSE(store.isListening());
    EXPECT_EQ(store.requestedChapter(), std::nullopt);
    store.setListening(true);
    EXPECT_EQ(store.requestedChapter(), std::nullopt);
    // The five are both listenTo calls, the request for 6, switching off and switching on; the
    // first setListening(false) and the repeated request for 5 changed nothing.
    EXPECT_EQ(changed.count(), 5);
}
