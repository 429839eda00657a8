// A commentator's chapters card and its rows: what a row says for each standing, the card's
// texts and bodies over the local backend (note, placeholder, rows, reload bar, failure with
// "Try again"), a chip changing the book, a tap that writes a summary, and grabs of the
// Treasury of David on the Psalms from the local run's canned standings.

#include "features/commentary_summary/presentation/widgets/commentator_chapter_row.h"
#include "features/commentary_summary/presentation/widgets/commentator_chapters_card.h"

#include "features/commentary_summary/application/chapter_summary_service.h"
#include "services/ai/ai_generation_client.h"
#include "services/assets/asset_source.h"
#include "services/bible_canon.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/insights_card.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "generated_seed.h"
#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Checks a commentator's chapter rows and the card that holds them, first with standings built by
// hand and then with a real service talking to the test backend. The fixture chains client,
// generation client and service, and each test scripts the replies before it makes a card or
// causes a new request. Control then runs from the card's model through the service to the reply
// and back into a rebuilt body, which the tests wait for before they read rows. Replies are
// delayed where a loading or reloading state has to be caught. The last test needs generated files
// and is skipped without them.
ChapterQuoteItem chapterRowItem(int verses, int words, bool ready = false, std::optional<QString> headline = std::nullopt)
{
    return ChapterQuoteItem{QStringLiteral("mhcc"), 3, verses, words, ready, std::move(headline)};
}

// The order of this list is what the card's chips must follow, whatever order a commentator's own
// books come in.
const QList<CanonBook> kCardCanon{
    {QStringLiteral("psalms"), QStringLiteral("Psalms"), 150},
    {QStringLiteral("romans"), QStringLiteral("Romans"), 16},
    {QStringLiteral("galatians"), QStringLiteral("Galatians"), 6},
};

Commentator cardCommentator(const QStringList &bookIds)
{
    Commentator henry;
    henry.id = QStringLiteral("mhcc");
    henry.name = QStringLiteral("Matthew Henry");
    for (const QString &id : bookIds) {
        henry.books.append({id, 12});
    }
    return henry;
}

// Verses and words are worked out from the chapter, so no two chapters share their counts: chapter
// 3 has 13 verses and 2400 words.
Json cardItem(int chapter, bool ready = false)
{
    return Json{{"commentator_id", "mhcc"}, {"chapter", chapter}, {"verses", 10 + chapter}, {"words", 800 * chapter}, {"ready", ready}};
}

// Stands in for an opener whose summary gets written: it reports the start, then finishes with
// true. The callback is taken by value so that the coroutine keeps its own copy for as long as it
// lives.
Task<bool> cardWroteAtOnce(std::function<void()> onStarted)
{
    onStarted();
    co_return true;
}

// Gives null when the body is a widget of another type, so a test asserts on the result before it
// reads from it.
template<typename T>
T *cardBodyAs(CommentatorChaptersCard &card)
{
    return qobject_cast<T *>(card.card()->body());
}

// Searches the widgets below the body, not the body itself, and needs the card to have a body
// already.
bool cardShowsLoading(CommentatorChaptersCard &card)
{
    return !card.card()->body()->findChildren<InsightsCardLoading *>().isEmpty();
}

} // namespace

TEST(CommentatorChapterRowTest, WhatARowSaysForEachStanding)
{
    // Each case pairs a standing with everything its row should show. The counts also pin the
    // rounding: 950 stays as it is, while 12345 is shown as 12,300. A ready summary is titled with
    // its headline if the backend sent one, otherwise with the book and chapter.
    const struct
    {
        const char *name;
        ChapterSummaryStanding standing;
        QString title;
        QString counts;
        QString status;
        Color colour;
        bool check;
    } cases[] = {
        {"one verse keeps the plural", {ChapterStanding::unwritten, chapterRowItem(1, 950), std::nullopt}, QStringLiteral("Romans 3"),
            QStringLiteral("1 verses · 950 words"), QStringLiteral("Summarize"), AppColors::textSecondary(), false},
        {"written without a headline", {ChapterStanding::ready, chapterRowItem(31, 2400, true), std::nullopt}, QStringLiteral("Romans 3"),
            QStringLiteral("31 verses · 2,400 words"), QStringLiteral("Ready"), AppColors::primary(), false},
        {"written with the backend's headline",
            {ChapterStanding::ready, chapterRowItem(31, 12345, true, QStringLiteral("All have sinned.")), std::nullopt},
            QStringLiteral("All have sinned."), QStringLiteral("31 verses · 12,300 words"), QStringLiteral("Ready"), AppColors::primary(),
            false},
        {"being written", {ChapterStanding::writing, chapterRowItem(31, 2400), std::nullopt}, QStringLiteral("Romans 3"),
            QStringLiteral("31 verses · 2,400 words"), QStringLiteral("Writing…"), AppColors::textSecondary(), false},
        {"nothing stands", {ChapterStanding::none, chapterRowItem(31, 2400), std::nullopt}, QStringLiteral("Romans 3"),
            QStringLiteral("31 verses · 2,400 words"), QString(), AppColors::textSecondary(), false},
    };
    for (const auto &c : cases) {
        // Puts the case's name into any failure message, since all cases share the same
        // assertions.
        SCOPED_TRACE(c.name);
        int taps = 0;
        CommentatorChapterRow row(c.standing.item.value(), c.standing, QStringLiteral("Romans"), [&taps] { ++taps; });
        // The row's height depends on its width, so it is asked for at the width used. The click
        // further down aims at half that height and would miss a row without a size.
        row.resize(420, row.heightForWidth(420));
        EXPECT_EQ(row.titleText(), c.title);
        EXPECT_EQ(row.countsText(), c.counts);
        EXPECT_EQ(row.statusText(), c.status);
        EXPECT_EQ(row.statusColor(), c.colour);
        EXPECT_EQ(row.showsCheck(), c.check);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&row);
        EXPECT_EQ(node->role(), QAccessible::Button);
        // The accessible name is the standing's own spoken text, built from the book and chapter
        // even when the row is titled with a headline.
        EXPECT_EQ(node->text(QAccessible::Name), c.standing.spoken(QStringLiteral("Romans 3")));
        // The row is a single button to assistive technology, with none of its texts exposed as
        // nodes of their own.
        EXPECT_EQ(node->childCount(), 0);
        // Every standing takes the tap, nothing too.
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(200, row.height() / 2));
        EXPECT_EQ(taps, 1);
    }

    // A summary on this device: its own headline, the check, the primary colour; a long
    // headline takes two lines at most and keeps the row's padding around them.
    ChapterSummary held;
    held.headline = QStringLiteral("Justification by faith alone, apart from the works of the law, for all who believe, Jew and Greek, "
                                   "since all have sinned and fall short of the glory of God.");
    // Two headlines compete here: "Old." from the backend's item and the long one from the summary
    // held on the device. The held one must win.
    const ChapterSummaryStanding onDevice{ChapterStanding::onDevice, chapterRowItem(31, 2400, true, QStringLiteral("Old.")), held};
    CommentatorChapterRow row(*onDevice.item, onDevice, QStringLiteral("Romans"), [] {});
    row.resize(360, row.heightForWidth(360));
    EXPECT_EQ(row.titleText(), held.headline);
    EXPECT_EQ(row.statusText(), QStringLiteral("On this device"));
    EXPECT_EQ(row.statusColor(), AppColors::primary());
    EXPECT_TRUE(row.showsCheck());
    // Asserted, not just expected, because the next line reads the second entry.
    ASSERT_EQ(row.titleLines().size(), 2);
    EXPECT_TRUE(row.titleLines()[1].endsWith(QStringLiteral("…")));
    // Has no headline, so its title is the short "Romans 3". It gives the one-line height that the
    // two-line row must exceed at the same width.
    CommentatorChapterRow oneLine(
        *onDevice.item, {ChapterStanding::ready, chapterRowItem(31, 2400, true), std::nullopt}, QStringLiteral("Romans"), [] {});
    EXPECT_GT(row.heightForWidth(360), oneLine.heightForWidth(360));
    EXPECT_GE(oneLine.heightForWidth(360), 34 + 20);
}

class CommentatorChaptersCardTest : public BackendTest
{
protected:
    // Sign-in comes before the clients are used. The service keeps pointers to the preferences,
    // the generation client, the backend client and the scheduler, so the generation client has to
    // be made first.
    CommentatorChaptersCardTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    }

    // The script is matched on the book id in the request body, so it answers for that book alone.
    // A delay holds the reply back long enough for a test to look at the card in between.
    void scriptBook(const char *book, const Json &items, int delayMs = 0)
    {
        Json script = consensusJsonScript(200, Json{{"book_id", book}, {"items", items}}, Json{{"body", {{"book_id", book}}}});
        script["reply"]["delay_ms"] = delayMs;
        emulator.scriptFunction(QStringLiteral("ai-generate"), script);
    }
    // The card gets plain pointers to the fixture's service and navigator. It must be destroyed
    // before them, which holds for cards kept in a test's own variables.
    std::unique_ptr<CommentatorChaptersCard> card(const Commentator &commentator, const QList<CanonBook> &books = kCardCanon,
        std::optional<QString> initial = std::nullopt, CommentatorChaptersModel::Opener opener = {})
    {
        CommentatorChaptersCard::Deps deps;
        deps.service = service.get();
        deps.navigator = &navigator;
        deps.opener = std::move(opener);
        auto made = std::make_unique<CommentatorChaptersCard>(commentator, books, std::move(initial), deps);
        made->resize(760, 600);
        return made;
    }
    // Waits in two steps, because the model stops loading before the card has rebuilt: first for
    // the model, up to five seconds, then for the placeholder to leave the body while events are
    // processed. A failed request also ends loading, so this returns true for it; false means time
    // ran out.
    static bool settles(CommentatorChaptersCard &c)
    {
        return TestSupport::waitFor([&] { return !c.model().loading(); }, 5s) && TestSupport::waitFor([&] {
            QCoreApplication::processEvents();
            return !cardShowsLoading(c);
        });
    }

    // Members are destroyed in reverse order, so the service goes before the generation client and
    // the preferences it points to.
    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<ChapterSummaryService> service;
    RecordingNavigator navigator;
};

TEST_F(CommentatorChaptersCardTest, TheCardsTextsAndBodiesFollowItsModel)
{
    // No covered book: the note and the footnote, no hint, no chips.
    auto unindexed = card(cardCommentator({}));
    ASSERT_NE(cardBodyAs<InsightsCardNote>(*unindexed), nullptr);
    EXPECT_EQ(cardBodyAs<InsightsCardNote>(*unindexed)->message(), QStringLiteral("Coverage not indexed for this author."));
    EXPECT_FALSE(unindexed->card()->texts().hint);
    EXPECT_TRUE(unindexed->card()->texts().footnote->startsWith(
        QStringLiteral("One page per chapter: their argument, their emphases, and their own words as evidence.")));
    EXPECT_TRUE(unindexed->bookChips().isEmpty());

    // Covered books: chips in canonical order, the query's chosen, the placeholder, then rows.
    scriptBook("galatians", Json::array({cardItem(5), cardItem(2, true)}));
    // The commentator lists Galatians before Romans, yet the chips come out as Romans, Galatians.
    // Psalms is in the canon but not among the covered books and gets no chip.
    auto henry = card(cardCommentator({QStringLiteral("galatians"), QStringLiteral("romans")}), kCardCanon, QStringLiteral("galatians"));
    henry->show();
    ASSERT_EQ(henry->bookChips().size(), 2);
    EXPECT_EQ(henry->bookChips()[0]->text(), QStringLiteral("Romans"));
    EXPECT_FALSE(henry->bookChips()[0]->isChecked());
    EXPECT_TRUE(henry->bookChips()[1]->isChecked());
    EXPECT_EQ(henry->chipStrip()->height(), 36);
    // Checked before any wait: the placeholder is there from the start, not only once a request
    // has been seen to take time.
    EXPECT_TRUE(cardShowsLoading(*henry));
    ASSERT_TRUE(settles(*henry));
    ASSERT_EQ(henry->rows().size(), 2);
    // The reply lists chapter 5 before chapter 2, so this shows that the rows are put in chapter
    // order.
    EXPECT_EQ(henry->rows()[0]->chapter(), 2);
    EXPECT_EQ(henry->rows()[0]->statusText(), QStringLiteral("Ready"));
    EXPECT_EQ(henry->rows()[1]->statusText(), QStringLiteral("Summarize"));
    EXPECT_EQ(henry->card()->shownCaption(), QStringLiteral("2 chapters"));
    EXPECT_EQ(henry->card()->texts().hint, QStringLiteral("Tap a chapter"));
    // The bar belongs to a reload over rows that are already there; a first load shows the
    // placeholder instead.
    EXPECT_EQ(henry->reloadBar(), nullptr);

    // A chip drops the rows at once and shows the placeholder until its book's reply.
    scriptBook("romans", Json::array({cardItem(1)}), 300);
    henry->bookChips()[0]->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(henry->rows().isEmpty());
    EXPECT_TRUE(cardShowsLoading(*henry));
    // The caption counts rows, so it goes away with them instead of keeping the previous book's "2
    // chapters".
    EXPECT_FALSE(henry->card()->texts().caption);
    ASSERT_TRUE(settles(*henry));
    ASSERT_EQ(henry->rows().size(), 1);
    EXPECT_TRUE(henry->bookChips()[0]->isChecked());
}

TEST_F(CommentatorChaptersCardTest, AFailureOffersTryAgainAndAWrittenSummaryReloadsUnderTheRows)
{
    emulator.scriptFunction(QStringLiteral("ai-generate"), consensusJsonScript(500, Json{{"error", "The summaries are resting."}}));
    int opened = 0;
    // An ordinary lambda that returns the coroutine's task. The count goes up during the call
    // itself, so it can be checked straight after the click, and the coroutine does not depend on
    // the lambda's captures.
    auto henry = card(cardCommentator({QStringLiteral("romans")}), kCardCanon, std::nullopt,
        [&opened](QString, QString, int, std::function<void()> onStarted) {
            ++opened;
            return cardWroteAtOnce(std::move(onStarted));
        });
    henry->show();
    ASSERT_TRUE(settles(*henry));
    ASSERT_NE(henry->tryAgainButton(), nullptr);
    // The message is the error text from the backend's reply, carried through to the card
    // unchanged.
    EXPECT_EQ(henry->card()->body()->findChild<InsightsCardNote *>()->message(), QStringLiteral("The summaries are resting."));

    // The failing script is removed before the retry, so that the new reply is the one the
    // button's request gets.
    emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
    scriptBook("romans", Json::array({cardItem(3)}));
    henry->tryAgainButton()->click();
    ASSERT_TRUE(settles(*henry));
    ASSERT_EQ(henry->rows().size(), 1);

    // A tap that writes the summary: the rows stay with the bar 8 px below them.
    emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
    // The same chapter, now marked ready, so the status at the end can only come from the second
    // reply. The 400 ms leave time to look at the bar while the reload is still under way.
    scriptBook("romans", Json::array({cardItem(3, true)}), 400);
    QTest::mouseClick(henry->rows()[0], Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(opened, 1);
    // Rebuilds at once instead of waiting for the event loop, so the reloading state is built well
    // within the reply's delay.
    henry->rebuildNow();
    ASSERT_EQ(henry->rows().size(), 1);
    ASSERT_NE(henry->reloadBar(), nullptr);
    EXPECT_EQ(henry->reloadBar()->height(), 2);
    // The new bar has to be laid out before its position means anything; the next line measures
    // the gap from the bottom edge of the row to the top of the bar.
    QCoreApplication::processEvents();
    EXPECT_EQ(henry->reloadBar()->y() - (henry->rows()[0]->y() + henry->rows()[0]->height()), 8);
    ASSERT_TRUE(settles(*henry));
    EXPECT_EQ(henry->reloadBar(), nullptr);
    EXPECT_EQ(henry->rows()[0]->statusText(), QStringLiteral("Ready"));
}

// The Treasury of David from the local run: every psalm it covers, with real counts;
// grabs loading, loaded and reloading at the page's width and a phone's.
TEST_F(CommentatorChaptersCardTest, TheTreasuryOfDavidOnThePsalmsFromTheLocalRun)
{
    QFile directoryFile(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/insights/commentators.json"));
    // The second condition does work as well as testing: it loads the canned replies into the
    // backend. It runs only if the directory file could be opened.
    if (!directoryFile.open(QIODevice::ReadOnly)
        || !TestSupport::seedFromGeneratedFile(emulator, QStringLiteral("canned_chapter_summaries"))) {
        GTEST_SKIP() << "the generated directory or canned chapter summaries are missing";
    }
    const CommentatorDirectory directory(parseCommentators(QString::fromUtf8(directoryFile.readAll())));
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    BibleCanon canon(BibleCanon::Deps{&assets});
    const QList<CanonBook> books = TestSupport::runTask(canon.books());
    const Commentator spurgeon = directory[QStringLiteral("tdavid")].value();

    for (const int width : {760, 400}) {
        SCOPED_TRACE(width);
        CommentatorChaptersCard::Deps deps;
        deps.service = service.get();
        deps.navigator = &navigator;
        TestSupport::PalettePage page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        // The page is the parent and deletes the card at the end of each pass, so the reference is
        // good for the whole loop body and each width starts with a new card.
        auto &treasury = *new CommentatorChaptersCard(spurgeon, books, QStringLiteral("psalms"), deps, &page);
        column->addWidget(&treasury);
        column->addStretch(1);
        page.resize(width, 520);
        page.show();
        QCoreApplication::processEvents();
        // Has to come before the wait below, which lasts until the placeholder has gone.
        TestSupport::grabBoth(&page, QStringLiteral("commentator-chapters-loading-%1").arg(width));

        ASSERT_TRUE(settles(treasury));
        ASSERT_EQ(treasury.bookChips().size(), 1);
        EXPECT_EQ(treasury.bookChips()[0]->text(), QStringLiteral("Psalms"));
        // A lower bound, not the full 150, so the test does not depend on every psalm having an
        // entry.
        EXPECT_GE(treasury.rows().size(), 140);
        EXPECT_EQ(treasury.card()->shownCaption(), QString::number(treasury.rows().size()) + QStringLiteral(" chapters"));
        // Looked up by chapter number, because a psalm without an entry would shift the positions
        // after it.
        CommentatorChapterRow *psalm23 = nullptr;
        for (CommentatorChapterRow *row : treasury.rows()) {
            if (row->chapter() == 23) {
                psalm23 = row;
            }
        }
        ASSERT_NE(psalm23, nullptr);
        EXPECT_EQ(psalm23->statusText(), QStringLiteral("Ready"));
        // A title other than the book and chapter means the row shows a headline from the canned
        // standings.
        EXPECT_NE(psalm23->titleText(), QStringLiteral("Psalms 23"));
        EXPECT_EQ(treasury.rows()[0]->statusText(), QStringLiteral("Summarize"));
        // The first rows; the whole card runs to thousands of pixels.
        page.resize(width, treasury.sizeHint().height() + 32);
        QCoreApplication::processEvents();
        TestSupport::saveGrab(page.grab(QRect(0, 0, width, 1100)).toImage(), QStringLiteral("commentator-chapters-loaded-%1").arg(width));

        // Loads the same book again while its rows are showing, which keeps them and adds the
        // reload bar. The rebuild follows at once so that the bar is there to be measured.
        treasury.model().load();
        treasury.rebuildNow();
        QCoreApplication::processEvents();
        ASSERT_NE(treasury.reloadBar(), nullptr);
        // The height is taken again now that the bar is part of the card; the 32 are the layout's
        // top and bottom margins of 16 each.
        page.resize(width, treasury.sizeHint().height() + 32);
        QCoreApplication::processEvents();
        // The bar's own y is relative to its direct parent, so it is mapped to the card, which is
        // the widget grabbed next. The picture starts 260 pixels above the bar and, at 380 high,
        // ends 120 below its top edge.
        const int barY = treasury.reloadBar()->mapTo(&treasury, QPoint()).y();
        TestSupport::saveGrab(treasury.grab(QRect(0, barY - 260, treasury.width(), 380)).toImage(),
            QStringLiteral("commentator-chapters-reloading-%1").arg(width));
        // Lets the reload finish while the card still exists, before the page is destroyed and the
        // next width begins.
        ASSERT_TRUE(settles(treasury));
    }
}
