/*
 * Drives the object that finds the rectangles for the two selection handles, with a hand-run frame
 * loop in place of a real verse list. A bump or scroll update queues one resolution for the end of
 * the frame; it looks up the rectangles of the first and last token, builds a signature and writes
 * only when that signature changed. A write bumps again, so the tests run an extra frame to see it
 * settle. When the tokens can't be found, the old rectangles stay and the lookup is repeated in
 * the next frame.
 */
#include "features/bible/application/word_study/selection_handle_rects.h"

#include "features/bible/application/word_study/word_selection_fixture.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

const QString kHandleVerse = QStringLiteral("john:3:16");

QString id(int token)
{
    return buildWordInteractionId(kHandleVerse, token);
}

// The handles layer over a verse list: tokens sit at fixed places in the text and move
// up as the list scrolls; frames run by hand.
class ListStandIn : public SelectionHandleRectsHost
{
public:
    bool mounted() const override { return true; }
    bool layerLaidOut() const override { return laidOut; }
    std::optional<QRectF> viewportRect() const override { return QRectF(0, 0, 400, 600); }
    // Places are computed at the time of the call, so changing scroll moves the tokens with no
    // further step: at scroll 30 a token at y 300 is reported at 270.
    std::optional<QRectF> tokenRect(const QString &wordId) const override
    {
        if (scrolledOut.contains(wordId) || !textRects.contains(wordId)) {
            return std::nullopt;
        }
        return textRects.value(wordId).translated(0, -scroll);
    }
    void afterFrame(std::function<void()> callback) override { endOfFrame.append(std::move(callback)); }
    void onNextFrame(std::function<void()> callback) override { nextFrame.append(std::move(callback)); }
    void rebuildLayer() override { ++rebuilds; }

    // One frame: what waited for a frame to happen, then the callbacks queued for its end.
    void runFrame()
    {
        // The queue is emptied before its callbacks run, so one that queues itself again waits for
        // the next frame instead of joining this loop. endOfFrame is taken only afterwards, which
        // lets a retry from nextFrame queue its resolution and still get it in the same frame.
        const QList<std::function<void()>> waiting = std::exchange(nextFrame, {});
        for (const auto &run : waiting) {
            run();
        }
        const QList<std::function<void()>> queued = std::exchange(endOfFrame, {});
        for (const auto &run : queued) {
            run();
        }
    }

    bool laidOut = true;
    double scroll = 0;
    QHash<QString, QRectF> textRects;
    QSet<QString> scrolledOut;
    QList<std::function<void()>> endOfFrame;
    QList<std::function<void()>> nextFrame;
    int rebuilds = 0;
};

class SelectionHandleRectsTest : public ::testing::Test
{
protected:
    SelectionHandleRectsTest()
    {
        // For(0) God(2) so(4) loved(6) the(8) world(10) ,(11) that(13)
        VisibleVerseSelectionScope scope = verseScopeOf(QStringLiteral("john"), 3, 16, QStringLiteral("For God so loved the world, that"));
        viewport.place(scope.verseId, 0, int(scope.tokens.size()));
        // Token i starts at x = 20 * i, so expected values can be read off the index: token 8 is
        // at 160 and the comma, token 11, at 220.
        for (int i = 0; i < scope.tokens.size(); ++i) {
            list.textRects.insert(id(i), QRectF(20.0 * i, 300, 18, 20));
        }
        // Moved last, because the id and the tokens of the scope are still read above.
        model.setVerseScope(std::move(scope));
    }
    WordStudySelection word(int token) const
    {
        const VisibleVerseSelectionScope &scope = *model.verseScope(kHandleVerse);
        return WordSelectionModel::buildWordSelection(
            scope.bookId, scope.chapter, scope.tokens[token], token, scope.translationId, scope.verse, id(token));
    }

    RecordingSelectionHost selectionHost;
    TableViewport viewport;
    WordSelectionModel model{selectionHost, viewport};
    ListStandIn list;
    SelectionHandleRects rects{list, model};
};

TEST_F(SelectionHandleRectsTest, TheEndHandleStandsAfterClosingPunctuationOnlyForSeveralWords)
{
    const struct
    {
        int first;
        int last;
        int end;
    } cases[] = {
        {8, 10, 11}, // "the world," ends after the comma
        {10, 10, 10}, // one word stays on the word
        {4, 6, 6}, // a space is no end token
        {10, 13, 13}, // nothing after the verse's last word
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SelectionHandleRects::extendedEndTokenInteractionId(model, id(c.first), id(c.last)), id(c.end))
            << c.first << "-" << c.last;
    }
    // A verse that is no longer built: the last word.
    EXPECT_EQ(
        SelectionHandleRects::extendedEndTokenInteractionId(model, id(8), QStringLiteral("john:3:17|2")), QStringLiteral("john:3:17|2"));
}

TEST_F(SelectionHandleRectsTest, TheSignatureIsWrittenExactlyWithDashesForMissingValues)
{
    // Of a token rectangle only left and top enter the string; its size of 18 by 20 does not, so a
    // change of size alone leaves the signature as it was. The viewport adds four numbers.
    EXPECT_EQ(SelectionHandleRects::signatureOf(id(8), id(11), QRectF(160.5, 300, 18, 20), std::nullopt, QRectF(0, 0, 400, 600)),
        QStringLiteral("john:3:16|8|john:3:16|11|160.5,300|-|0,0,400,600"));
    EXPECT_EQ(SelectionHandleRects::signatureOf(id(8), id(8), std::nullopt, std::nullopt, std::nullopt),
        QStringLiteral("john:3:16|8|john:3:16|8|-|-|-"));
}

TEST_F(SelectionHandleRectsTest, ScrollingResolvesOncePerFrameAndSettlesOnAFixedPoint)
{
    model.replaceAllWordSelections({word(8), word(10)});
    rects.bump();
    list.runFrame();
    ASSERT_EQ(rects.startRect(), QRectF(160, 300, 18, 20));
    // The selection ends at token 10, but the handle takes the rectangle of the comma after it, 20
    // * 11 = 220.
    ASSERT_EQ(rects.endRect(), QRectF(220, 300, 18, 20));
    // The write bumped once; the next resolution finds the same signature and stops.
    list.runFrame();
    EXPECT_EQ(rects.resolutions(), 2);
    EXPECT_EQ(rects.writes(), 1);
    EXPECT_TRUE(list.endOfFrame.isEmpty());

    // Three scroll steps within one frame: one resolution, one write.
    const QString settled = rects.signature();
    // The first step queues the resolution and the other two find it queued. It runs after the
    // last step and so sees scroll 30 alone: y goes from 300 to 270.
    for (int step = 1; step <= 3; ++step) {
        list.scroll = 10.0 * step;
        rects.onScrollUpdate();
    }
    EXPECT_EQ(list.endOfFrame.size(), 1);
    list.runFrame();
    EXPECT_EQ(rects.resolutions(), 3);
    EXPECT_EQ(rects.writes(), 2);
    EXPECT_EQ(rects.startRect(), QRectF(160, 270, 18, 20));
    EXPECT_NE(rects.signature(), settled);
    list.runFrame();
    EXPECT_EQ(rects.resolutions(), 4);
    EXPECT_EQ(rects.writes(), 2);
    EXPECT_TRUE(list.endOfFrame.isEmpty());
}

TEST_F(SelectionHandleRectsTest, EndTokensScrolledOutKeepTheLastRectanglesAndRetryEachFrame)
{
    model.replaceAllWordSelections({word(8), word(10)});
    rects.bump();
    list.runFrame();
    list.runFrame();
    const QString signature = rects.signature();
    const int writes = rects.writes();

    // Token 11 is hidden here and not 10, since the end handle hangs on the comma.
    list.scrolledOut = {id(8), id(11)};
    list.scroll = 900;
    rects.onScrollUpdate();
    for (int frame = 0; frame < 3; ++frame) {
        const int before = rects.resolutions();
        list.runFrame();
        EXPECT_EQ(rects.resolutions(), before + 1) << frame;
        EXPECT_EQ(rects.startRect(), QRectF(160, 300, 18, 20)) << frame;
        EXPECT_EQ(rects.signature(), signature) << frame;
        // Waits for the next frame without asking for one.
        EXPECT_EQ(list.nextFrame.size(), 1) << frame;
    }
    EXPECT_EQ(rects.writes(), writes);

    // Back in view: written at their new place.
    list.scrolledOut.clear();
    list.scroll = 100;
    // The first frame writes y 300 - 100 = 200; the second resolves once more because of that
    // write and finds nothing new, hence one write in all.
    list.runFrame();
    list.runFrame();
    EXPECT_EQ(rects.startRect(), QRectF(160, 200, 18, 20));
    EXPECT_EQ(rects.writes(), writes + 1);
}

TEST_F(SelectionHandleRectsTest, NoSelectionOrNoLayoutWritesNothingNewAndAClearDropsTheRectangles)
{
    rects.bump();
    list.runFrame();
    EXPECT_EQ(rects.writes(), 0);
    EXPECT_FALSE(rects.startRect());

    model.replaceAllWordSelections({word(6)});
    list.laidOut = false;
    rects.bump();
    list.runFrame();
    EXPECT_FALSE(rects.startRect());
    list.laidOut = true;
    rects.bump();
    list.runFrame();
    ASSERT_EQ(rects.startRect(), rects.endRect());

    // Cleared selection: the handles go with an empty signature.
    model.clearSelections();
    rects.bump();
    list.runFrame();
    EXPECT_FALSE(rects.startRect());
    EXPECT_TRUE(rects.signature().isEmpty());

    model.replaceAllWordSelections({word(6)});
    rects.bump();
    list.runFrame();
    ASSERT_TRUE(rects.startRect());
    const int rebuilds = list.rebuilds;
    // Unlike the cleared selection above, which is noticed in the next resolution, clear drops
    // both rectangles at once and asks the host for one rebuild itself.
    rects.clear();
    EXPECT_FALSE(rects.startRect());
    EXPECT_FALSE(rects.endRect());
    EXPECT_TRUE(rects.signature().isEmpty());
    EXPECT_EQ(list.rebuilds, rebuilds + 1);
}

} // namespace
