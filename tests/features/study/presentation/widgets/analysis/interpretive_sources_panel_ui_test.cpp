// The sources panel: loading then its groups, the wide layout's columns, reloading for
// another verse but not for another width, a failing source, the empty sentence, and a
// row that opens its detail.

#include "features/study/presentation/widgets/analysis/interpretive_sources_panel.h"
#include "shared/platform/motion_policy.h"
#include "utils/errors.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QCoroFuture>
#include <QFutureInterface>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Five sources whose cross references wait until the test answers them.
struct SourcesPanelFakes
{
    // Questions not yet answered, oldest first. answer() takes from the front, so the order of
    // loading decides which verse an answer belongs to.
    QList<QFutureInterface<QList<CrossReference>>> pending;
    QStringList asked;
    // Read when the confessions are asked for, not when deps() is called, so it has to be set
    // before the panel is shown.
    bool failConfessions = false;

    // The functions hold a pointer to this object. It must outlive the panel and stay where it is,
    // which is why the tests declare the fakes first.
    InterpretiveSourcesDeps deps()
    {
        InterpretiveSourcesDeps deps;
        // The parameters are taken by value because the body is a coroutine: after it suspends, a
        // reference to the caller's argument could be left dangling.
        deps.crossReferences = [this](QString bookId, int chapter, int verse) -> Task<QList<CrossReference>> {
            // Noted before the wait, so a test can check the question as soon as show() or
            // setInput() returns.
            asked.append(QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse));
            QFutureInterface<QList<CrossReference>> answer;
            answer.reportStarted();
            // Copies of a QFutureInterface share one state. Finishing the copy in the list
            // therefore wakes the coroutine that waits on this one.
            pending.append(answer);
            co_return co_await qCoro(answer.future()).waitForFinished();
        };
        deps.confessions = [this](QString, int, int) -> Task<QList<ConfessionDocumentMatch>> {
            if (failConfessions) {
                // The co_return below makes this a coroutine, so the error is carried by the task
                // to whoever awaits it and does not come out of the call itself.
                throw StateError(QStringLiteral("confession documents did not load"));
            }
            ConfessionDocumentMatch match;
            match.document.meta.title = QStringLiteral("Westminster Confession");
            ConfessionSection section;
            section.title = QStringLiteral("Of Providence");
            section.text = QStringLiteral("God the great Creator of all things doth uphold, direct, dispose, and govern all creatures.");
            match.sections = {section};
            co_return QList<ConfessionDocumentMatch>{match};
        };
        // An empty library gives no group, so a full load shows four groups, not five.
        deps.letters = []() -> Task<LetterLibrary> { co_return LetterLibrary{}; };
        // Commentaries and hymns are returned directly, without a task. They are ready at once,
        // yet the panel holds them back until the load ends.
        deps.commentaries = [](const QString &book, int, int verse) {
            CommentaryEntry entry;
            entry.author = QStringLiteral("Matthew Henry");
            entry.work = QStringLiteral("Concise Commentary");
            entry.text = QStringLiteral("All things work together for good to them that love God (%1, verse %2).").arg(book).arg(verse);
            return QList<CommentaryEntry>{entry};
        };
        deps.hymns = [](const QString &, int, int) {
            HymnLookupResult hymn;
            hymn.hymn.title = QStringLiteral("How Firm a Foundation");
            return QList<HymnLookupResult>{hymn};
        };
        return deps;
    }

    // Answers the oldest open question with count references, Ephesians 1:11, 1:12 and so on.
    // There must be one open, since takeFirst() may not be called on an empty list.
    void answer(int count)
    {
        QList<CrossReference> references;
        for (int i = 0; i < count; ++i) {
            CrossReference reference;
            reference.targetBook = QStringLiteral("ephesians");
            reference.targetChapter = 1;
            reference.targetVerseStart = 11 + i;
            reference.targetVerseEnd = 11 + i;
            references.append(reference);
        }
        QFutureInterface<QList<CrossReference>> next = pending.takeFirst();
        next.reportResult(references);
        next.reportFinished();
        // The waiting coroutine goes on through the event loop, and one wake-up may lead to
        // another. Several frames let the whole chain end before the test looks.
        for (int i = 0; i < 5; ++i) {
            TestSupport::pumpFrame();
        }
    }
};

const InterpretiveSourcesInput kSourcesRomans828{QStringLiteral("Romans"), QStringLiteral("romans"), 8, 28, false};

} // namespace

TEST(InterpretiveSources, LoadsOnShowAndLaysItsGroupsOutNarrowOrWide)
{
    SourcesPanelFakes fakes;
    InterpretiveSources panel(fakes.deps(), kSourcesRomans828);
    // The constructor asks nothing; the load starts with show().
    EXPECT_TRUE(fakes.asked.isEmpty()) << "nothing loads before the panel shows";
    panel.resize(900, 900);
    panel.show();
    EXPECT_EQ(fakes.asked, QStringList{"romans 8:28"});
    EXPECT_TRUE(panel.isLoading());
    EXPECT_TRUE(panel.groupViews().isEmpty()) << "commentaries and hymns wait for the load";
    fakes.answer(12);
    EXPECT_FALSE(panel.isLoading());
    ASSERT_EQ(panel.groupViews().size(), 4); // no letters
    // A group shows at most 8 rows here and counts the rest: 12 − 8 = 4.
    EXPECT_EQ(panel.groupViews().at(0)->moreText(), QStringLiteral("+4 more"));
    EXPECT_EQ(panel.groupViews().at(0)->tiles().size(), 8);
    EXPECT_EQ(panel.groupViews().at(0)->tiles().at(0)->headerText(), QStringLiteral("Ephesians 1:11")) << "0 votes: no separator";
    EXPECT_EQ(panel.groupViews().at(1)->tiles().at(0)->headerText(), QStringLiteral("Matthew Henry  \u00B7  Concise Commentary"));
    // The columns are filled in the wide layout alone, so an empty left column marks the narrow
    // one.
    EXPECT_TRUE(panel.leftColumn().isEmpty());
    TestSupport::saveGrab(panel.grab().toImage(), QStringLiteral("interpretive_sources_narrow"));

    // Wide: no reload, the first and third group left.
    InterpretiveSourcesInput wide = kSourcesRomans828;
    wide.wide = true;
    panel.setInput(wide);
    // Just the width flag has changed, so the groups already loaded are laid out anew and the
    // count of loads stays at 1.
    EXPECT_EQ(panel.loads(), 1);
    EXPECT_FALSE(panel.isLoading());
    // The groups alternate between the columns: Scripture and Creeds, at 0 and 2, go left, and
    // Fathers & commentators, at 1, heads the right.
    ASSERT_EQ(panel.leftColumn().size(), 2);
    EXPECT_EQ(panel.leftColumn().at(0)->group().title, QStringLiteral("Scripture"));
    EXPECT_EQ(panel.leftColumn().at(1)->group().title, QStringLiteral("Creeds"));
    EXPECT_EQ(panel.rightColumn().at(0)->group().title, QStringLiteral("Fathers & commentators"));
    TestSupport::pumpFrame();
    TestSupport::saveGrab(panel.grab().toImage(), QStringLiteral("interpretive_sources_wide"));

    // Another verse of the chapter reloads; an answer for the older verse is dropped.
    InterpretiveSourcesInput next = wide;
    next.verse = 29;
    panel.setInput(next);
    EXPECT_EQ(panel.loads(), 2);
    EXPECT_TRUE(panel.isLoading());
    InterpretiveSourcesInput third = wide;
    third.verse = 30;
    panel.setInput(third);
    EXPECT_EQ(fakes.asked, (QStringList{"romans 8:28", "romans 8:29", "romans 8:30"}));
    // The question for verse 28 was answered above, so verse 29 is now at the front. Its answer
    // comes while verse 30 is wanted and must not end the loading.
    fakes.answer(1); // for verse 29: dropped
    EXPECT_TRUE(panel.isLoading());
    fakes.answer(2);
    EXPECT_FALSE(panel.isLoading());
    // Two rows are those of verse 30. One row would mean that the dropped answer for verse 29 had
    // got through.
    EXPECT_EQ(panel.groupViews().at(0)->tiles().size(), 2);
}

TEST(InterpretiveSources, AFailingSourceEndsTheLoadAndNothingFoundSaysSo)
{
    SourcesPanelFakes fakes;
    fakes.failConfessions = true;
    InterpretiveSources panel(fakes.deps(), kSourcesRomans828);
    panel.resize(420, 600);
    panel.show();
    // The references arrive but are empty, and the confessions have thrown. What remains are the
    // two sources that need no waiting, so one failure does not take the others with it.
    fakes.answer(0);
    EXPECT_FALSE(panel.isLoading());
    QStringList titles;
    for (const InterpretiveSourceGroupView *view : panel.groupViews()) {
        titles.append(view->group().title);
    }
    EXPECT_EQ(titles, (QStringList{"Fathers & commentators", "Hymns"}));

    // The other sources are left unset. The panel has to manage without them and come to the end
    // of its load with nothing to show.
    InterpretiveSourcesDeps none;
    none.crossReferences = [](QString, int, int) -> Task<QList<CrossReference>> { co_return QList<CrossReference>{}; };
    InterpretiveSources empty(none, kSourcesRomans828);
    empty.show();
    TestSupport::pumpFrame();
    EXPECT_FALSE(empty.isLoading());
    EXPECT_TRUE(empty.showsNothingFound());
}

TEST(InterpretiveSourceRowTile, OpensItsDetailWithTheChevronAndPlainRowsTakeNoTaps)
{
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    InterpretiveSourceRowTile tile(
        {QStringLiteral("Matthew Henry"), QStringLiteral("Concise Commentary"), QStringLiteral("A comment.")}, nullptr, &frames);
    tile.resize(360, 80);
    tile.show();
    EXPECT_TRUE(tile.isExpandable());
    EXPECT_FALSE(tile.isExpanded());
    tile.toggle();
    frames.advance(100ms);
    // After 100 ms the tile is partly open, which shows that it slides and does not jump.
    EXPECT_GT(tile.openness(), 0.0);
    EXPECT_LT(tile.openness(), 1.0);
    // 100 + 150 = 250 ms in all is enough to open it fully, and closing below is given the same
    // 250 ms.
    frames.advanceInFrames(150ms);
    EXPECT_DOUBLE_EQ(tile.openness(), 1.0);
    tile.toggle();
    frames.advanceInFrames(250ms);
    EXPECT_DOUBLE_EQ(tile.openness(), 0.0);

    InterpretiveSourceRowTile plain({QStringLiteral("Ephesians 1:11"), QString(), std::nullopt}, nullptr, &frames);
    EXPECT_FALSE(plain.isExpandable());
    // Without a detail the toggle has no effect, so the tile cannot end up open with nothing
    // inside.
    plain.toggle();
    EXPECT_FALSE(plain.isExpanded());
    // A detail of spaces alone counts as none, just like the missing one above.
    InterpretiveSourceRowTile blank({QStringLiteral("Anonymous"), QString(), QStringLiteral("   ")}, nullptr, &frames);
    EXPECT_FALSE(blank.isExpandable());
}
