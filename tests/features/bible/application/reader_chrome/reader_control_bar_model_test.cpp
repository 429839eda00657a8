/*
 * Checks the function that turns the reader's state into what its control bar shows: the listen
 * button or pill, the lexicon letter, the mode pill and the asides. The model is a value worked
 * out from the inputs passed in, so the tests change a few inputs and call again. Models can be
 * compared as a whole, which is how one test shows that nothing changed.
 */
#include "features/bible/application/reader_chrome/reader_control_bar_model.h"

#include <gtest/gtest.h>

namespace {

// The common start: a John 3 track in a translation with audio. bibleLoaded keeps its default, so
// no pill appears until a test sets it.
ReaderControlBarInputs john3()
{
    ReaderControlBarInputs inputs;
    inputs.bookId = QStringLiteral("john");
    inputs.translationHasAudio = true;
    inputs.trackTitle = QStringLiteral("John");
    inputs.trackChapter = 3;
    return inputs;
}

} // namespace

TEST(ReaderControlBarModelTest, TheListenControlFollowsTheTrackTheQueueAndTheVerse)
{
    ReaderControlBarInputs inputs = john3();
    ReaderControlBarModel model = readerControlBarModel(inputs);
    EXPECT_TRUE(model.listenOffered);
    EXPECT_FALSE(model.listenPillLabel) << "the play button while nothing of the Bible is loaded";
    EXPECT_FALSE(model.asidesHidden);

    inputs.bibleLoaded = true;
    EXPECT_EQ(readerControlBarModel(inputs).listenPillLabel, "John 3");
    inputs.verse = 16;
    EXPECT_EQ(readerControlBarModel(inputs).listenPillLabel, "John 3:16");
    // The queue index counts on from the track's chapter: 3 + 1 gives John 4. The verse is cleared
    // so that the label names the chapter alone.
    inputs.queueIndex = 1;
    inputs.verse.reset();
    EXPECT_EQ(readerControlBarModel(inputs).listenPillLabel, "John 4");
    EXPECT_TRUE(readerControlBarModel(inputs).asidesHidden);

    // A translation without audio (or not yet known): no listen control, yet the asides
    // still step aside for the Bible track.
    inputs.translationHasAudio = false;
    model = readerControlBarModel(inputs);
    EXPECT_FALSE(model.listenOffered);
    EXPECT_FALSE(model.listenPillLabel);
    EXPECT_TRUE(model.asidesHidden);
    EXPECT_FALSE(model.listenLast());
}

TEST(ReaderControlBarModelTest, APositionReportThatKeepsTheVerseGivesTheSameModel)
{
    ReaderControlBarInputs inputs = john3();
    inputs.bibleLoaded = true;
    inputs.verse = 16;
    const ReaderControlBarModel before = readerControlBarModel(inputs);
    EXPECT_EQ(readerControlBarModel(inputs), before);
    // Verse 17 turns the pill's label from John 3:16 into John 3:17, and that is enough to make
    // the models differ.
    inputs.verse = 17;
    EXPECT_NE(readerControlBarModel(inputs), before);
}

TEST(ReaderControlBarModelTest, PiecesByBookAndWindow)
{
    struct Case
    {
        const char *bookId;
        bool desktop;
        bool insights;
        const char *letter;
        bool modePill;
        int asides;
    };
    // The letter follows the testament: genesis and malachi get the Hebrew alef, john and
    // revelation the Greek alpha. The mode pill is offered in the rows without the desktop shell.
    // There is one aside, and a second when insights are offered, so john gets 2 and revelation 1.
    const Case cases[] = {
        {"genesis", false, false, "א", true, 1},
        {"john", false, true, "α", true, 2},
        {"revelation", true, false, "α", false, 1},
        {"malachi", true, true, "א", false, 2},
    };
    for (const Case &c : cases) {
        // The track stays at John 3 even when the book changes, so the letter has to come from
        // bookId and not from the track.
        ReaderControlBarInputs inputs = john3();
        inputs.bookId = QString::fromUtf8(c.bookId);
        inputs.desktopShell = c.desktop;
        inputs.insightsOffered = c.insights;
        const ReaderControlBarModel model = readerControlBarModel(inputs);
        EXPECT_EQ(model.lexiconLetter, QString::fromUtf8(c.letter)) << c.bookId;
        EXPECT_EQ(model.modePillOffered, c.modePill) << c.bookId;
        EXPECT_EQ(model.asideCount(), c.asides) << c.bookId;
    }
}
