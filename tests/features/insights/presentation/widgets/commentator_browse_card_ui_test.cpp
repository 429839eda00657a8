// The commentator browser's card over an installed commentary (pickers, grids, notes,
// pager, footnotes, uncovered books inert), both spellings of the Song and the portrait's
// initials.

#include "features/insights/presentation/widgets/commentator_browse_card.h"

#include "shared/widgets/commentator_portrait.h"
#include "shared/widgets/insights_card.h"
#include "utils/json.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

using TestSupport::waitFor;

namespace {

QList<CanonBook> browseCanonOfSize(int size)
{
    // Only the position in the list matters to the section split, so fillers follow the four named
    // books. "romans" therefore lands in the first 39 here, unlike in a real canon.
    static const char *const ids[] = {"genesis", "exodus", "romans", "jude"};
    QList<CanonBook> books;
    for (int i = 0; i < size; ++i) {
        if (i < 4) {
            books.append({QString::fromUtf8(ids[i]), QString::fromUtf8(ids[i]).toUpper(), 10});
        } else {
            books.append({QStringLiteral("book-%1").arg(i), QStringLiteral("Book %1").arg(i), 10});
        }
    }
    return books;
}

const QList<CanonBook> kBrowseCanon{{QStringLiteral("psalms"), QStringLiteral("Psalms"), 150},
    {QStringLiteral("romans"), QStringLiteral("Romans"), 16}, {QStringLiteral("jude"), QStringLiteral("Jude"), 1}};

Task<QList<CanonBook>> browseCanonTask()
{
    co_return kBrowseCanon;
}

// The index is taken by value, so the coroutine keeps its own copy and does not depend on the
// caller's variable while it is suspended.
Task<std::optional<CommentaryCompactIndexPtr>> browseInstalledTask(std::optional<CommentaryCompactIndexPtr> index)
{
    co_return index;
}

// The entries are pasted into the wrapper as they stand, so they must be a complete JSON object:
// book, chapter, verse, then a list of texts. Books are keyed by display name, such as "Romans",
// while the commentator's own list uses ids such as "romans".
CommentaryCompactIndexPtr browseIndexOf(const char *entries)
{
    return std::make_shared<const CommentaryCompactIndex>(CommentaryCompactIndex::fromJson(
        Json::parse(std::string(R"({"meta":{"category":"Puritans","author":"Matthew Henry"},"entries":)") + entries + "}")));
}

Commentator browseHenry(QList<std::pair<QString, int>> books)
{
    Commentator commentator;
    commentator.id = QStringLiteral("mhcc");
    commentator.name = QStringLiteral("Matthew Henry");
    commentator.books = std::move(books);
    return commentator;
}

// A card over `index` (none: not installed, and no backend, so the offline sentence).
std::unique_ptr<CommentatorBrowseCard> browseBrowseCard(Commentator commentator, std::optional<CommentaryCompactIndexPtr> index,
    QList<CanonBook> books = kBrowseCanon, QList<CommentatorEntry> *opened = nullptr)
{
    // The open callback keeps the raw `opened` pointer, so the list has to outlive the card. The
    // last argument is a factory that captures the index by copy, so it can be called after this
    // function has returned.
    auto card = std::make_unique<CommentatorBrowseCard>(
        std::move(commentator), std::move(books), std::nullopt,
        [opened](const CommentatorEntry &entry) {
            if (opened) {
                opened->append(entry);
            }
        },
        nullptr,
        [index] { return CommentatorBrowse([index](QString) { return browseInstalledTask(index); }, [] { return browseCanonTask(); }); });
    card->resize(700, 900);
    return card;
}

bool browseSettled(CommentatorBrowseCard &card)
{
    // Each poll delivers pending events and rebuilds at once, so when loading ends the widgets can
    // be read without waiting for a scheduled rebuild. False means the wait ran out, so callers
    // assert the result before touching the results.
    return waitFor([&] {
        QCoreApplication::processEvents();
        card.rebuildNow();
        return !card.controller().loading();
    });
}

} // namespace

TEST(CommentatorBrowseCardTest, ACommentatorWithoutBooksShowsTheEmptyPickersAndNote)
{
    // With no books there is nothing to load, so one rebuild is enough. The missing installation
    // does not show either: the note about the commentator's books wins over the offline sentence.
    auto card = browseBrowseCard(browseHenry({}), std::nullopt);
    card->rebuildNow();
    EXPECT_EQ(card->bookName(), "Commentary");
    EXPECT_EQ(card->chapterField()->value(), QStringLiteral("—"));
    EXPECT_EQ(card->verseField()->value(), "All");
    // Without a book there are no chapters or verses to offer, so both fields stay visible but
    // take no action.
    EXPECT_FALSE(card->chapterField()->hasAction());
    EXPECT_FALSE(card->verseField()->hasAction());
    EXPECT_EQ(card->results()->note(), "No books indexed for this commentator.");
    EXPECT_EQ(card->card()->texts().footnote, "Pick a book they wrote on, then a chapter");
    EXPECT_FALSE(card->card()->texts().caption);
    EXPECT_FALSE(card->card()->texts().hint);
}

TEST(CommentatorBrowseCardTest, OneEntryHasNoPagerAndSevenPageThroughNextAndPrevious)
{
    auto one
        = browseBrowseCard(browseHenry({{QStringLiteral("jude"), 1}}), browseIndexOf(R"({"Jude":{"1":{"4":[{"t":"Ungodly men."}]}}})"));
    ASSERT_TRUE(browseSettled(*one));
    EXPECT_EQ(one->card()->texts().caption, "1 entry");
    EXPECT_EQ(one->card()->texts().hint, "Tap to read");
    EXPECT_EQ(one->card()->texts().footnote, "Reading the downloaded commentary");
    EXPECT_EQ(one->results()->rows().size(), 1);
    // A single entry fits on one page, so the pager is left out altogether instead of being shown
    // disabled.
    EXPECT_TRUE(one->results()->pagerText().isEmpty());
    EXPECT_EQ(one->results()->previousButton(), nullptr);

    QList<CommentatorEntry> opened;
    // The five verses hold 2, 1, 2, 1 and 1 entries, seven in all. Pages are cut by entry and not
    // by verse: a, b, c, then d, e, f, then g.
    auto seven = browseBrowseCard(browseHenry({{QStringLiteral("romans"), 7}}), browseIndexOf(R"({"Romans":{"8":{
        "1":[{"t":"a"},{"t":"b"}],"2":[{"t":"c"}],"3":[{"t":"d"},{"t":"e"}],"4":[{"t":"f"}],"5":[{"t":"g"}]}}})"),
        kBrowseCanon, &opened);
    ASSERT_TRUE(browseSettled(*seven));
    EXPECT_EQ(seven->card()->texts().caption, "7 entries");
    EXPECT_EQ(seven->results()->pagerText(), QStringLiteral("1–3 of 7"));
    EXPECT_FALSE(seven->results()->previousButton()->isEnabled());
    // The last page holds one entry, so its label is "7 of 7" and not a range.
    for (const QString &expected : {QStringLiteral("4–6 of 7"), QStringLiteral("7 of 7")}) {
        seven->results()->nextButton()->click();
        seven->rebuildNow();
        EXPECT_EQ(seven->results()->pagerText(), expected);
    }
    // At the last page the next button is disabled but still present, as the previous button was
    // on the first.
    EXPECT_FALSE(seven->results()->nextButton()->isEnabled());
    EXPECT_TRUE(seven->results()->previousButton()->isEnabled());
    seven->results()->previousButton()->click();
    seven->rebuildNow();
    EXPECT_EQ(seven->results()->pagerText(), QStringLiteral("4–6 of 7"));

    seven->show();
    // The paging above used click(), which works on a hidden widget. The row gets a real mouse
    // event at its centre, so the window is shown and exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(seven.get()));
    CommentatorBrowseRow *row = seven->results()->rows().first();
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    ASSERT_EQ(opened.size(), 1);
    // The pager stands on the second page, whose first entry is d, the first text of verse 3.
    EXPECT_EQ(opened[0].reference(), "Romans 8:3");
}

TEST(CommentatorBrowseCardTest, GridsCloseEachOtherAndAVerseChipFiltersUntilAllClearsIt)
{
    // The commentator claims one entry in Psalms, but the installed index holds only Romans. The
    // card trusts the index for the results, hence the note about no entries.
    auto card = browseBrowseCard(browseHenry({{QStringLiteral("psalms"), 1}, {QStringLiteral("romans"), 4}}),
        browseIndexOf(R"({"Romans":{"8":{"1":[{"t":"a"}],"4":[{"t":"b"},{"t":"c"}]},"9":{"2":[{"t":"d"}]}}})"));
    ASSERT_TRUE(browseSettled(*card));
    // Psalms comes first in the directory's order; Romans is picked through the books grid.
    EXPECT_EQ(card->bookName(), "Psalms");
    EXPECT_EQ(card->results()->note(), "No entries in Psalms.");
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    // Every click is followed by a rebuild, which can replace widgets. The grids and fields are
    // therefore fetched from the card again for each step.
    const auto click = [&](QWidget *widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        card->rebuildNow();
    };
    click(card->booksToggle());
    ASSERT_NE(card->bookPicker(), nullptr);
    BookAbbreviationGrid *grid = card->bookPicker()->grids().first();
    const int romans = grid->indexOf(QStringLiteral("romans"));
    const int jude = grid->indexOf(QStringLiteral("jude"));
    // Jude is in the canon but not among this commentator's books. The cell is disabled, and the
    // direct tap below checks that the tap handler refuses it as well.
    EXPECT_TRUE(!grid->isCellEnabled(jude));
    grid->tapCell(jude);
    card->rebuildNow();
    EXPECT_TRUE(card->booksOpen()) << "an uncovered book takes no tap";
    grid->tapCell(romans);
    // Picking a book starts another load, so the card has to settle again before its fields are
    // read. It then opens on chapter 8, the first chapter with entries.
    ASSERT_TRUE(browseSettled(*card));
    EXPECT_FALSE(card->booksOpen());
    EXPECT_EQ(card->bookName(), "Romans");
    EXPECT_EQ(card->chapterField()->value(), "8");

    click(card->verseField());
    EXPECT_TRUE(card->versesOpen());
    ASSERT_NE(card->verseGrid(), nullptr);
    // Only verses with entries are offered, behind "All" in cell 0. Cell 2 is therefore verse 4,
    // not verse 2.
    EXPECT_EQ(card->verseGrid()->labels(), (QStringList{"All", "1", "4"}));
    EXPECT_EQ(card->verseGrid()->chosen(), 0);
    // The verse grid is still open here, and opening the chapter grid must close it. The books
    // toggle then does the same to the chapter grid, so at most one is open.
    click(card->chapterField());
    EXPECT_TRUE(card->chaptersOpen());
    EXPECT_FALSE(card->versesOpen());
    click(card->booksToggle());
    EXPECT_TRUE(card->booksOpen());
    EXPECT_FALSE(card->chaptersOpen());

    // The books grid is open at this point; a second click on its own toggle closes it before the
    // verse grid is opened.
    click(card->booksToggle());
    click(card->verseField());
    card->verseGrid()->tapCell(2);
    card->rebuildNow();
    EXPECT_FALSE(card->versesOpen());
    EXPECT_EQ(card->verseField()->value(), "4");
    // Verse 4 has the two texts b and c. Clearing the filter gives three, because a joins them; d
    // belongs to chapter 9 and is not counted.
    EXPECT_EQ(card->card()->texts().caption, "2 entries");
    click(card->verseField());
    card->verseGrid()->tapCell(0);
    card->rebuildNow();
    EXPECT_EQ(card->verseField()->value(), "All");
    EXPECT_EQ(card->card()->texts().caption, "3 entries");
    EXPECT_FALSE(card->versesOpen());
}

TEST(CommentatorBrowseCardTest, TheBookPickerSplitsAfterThirtyNineAndFoldsEachHalf)
{
    const struct
    {
        int books;
        QStringList titles;
    } cases[] = {{39, {"Old Testament"}}, {66, {"Old Testament", "New Testament"}}};
    for (const auto &c : cases) {
        // A canon of exactly 39 books must not produce an empty second section, while 66 gives
        // two. Both sections start unfolded, so there is one grid per header.
        CommentatorBrowseBooks picker(browseCanonOfSize(c.books), browseHenry({{QStringLiteral("romans"), 1}}), std::nullopt, {});
        QStringList titles;
        for (PickerSectionHeader *header : picker.headers()) {
            titles.append(header->title());
        }
        EXPECT_EQ(titles, c.titles);
        ASSERT_EQ(picker.grids().size(), c.titles.size());
        EXPECT_EQ(picker.grids().first()->books().size(), 39);
    }
    CommentatorBrowseBooks picker(browseCanonOfSize(66), browseHenry({}), std::nullopt, {});
    picker.resize(600, 800);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    PickerSectionHeader *old = picker.headers().first();
    QTest::mouseClick(old, Qt::LeftButton, {}, old->rect().center());
    // A folded section's widgets may be waiting for deferred deletion, which plain event
    // processing outside an event loop does not carry out. Posting those deletions through by hand
    // leaves only live widgets, and the header is then read afresh instead of through `old`.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(picker.headers().size(), 2);
    EXPECT_FALSE(picker.headers().first()->expanded());
    ASSERT_EQ(picker.grids().size(), 1);
    // The first grid left is the second section's: 66 less 39 is 27 books. The folded section
    // keeps its header, so it can be opened again.
    EXPECT_EQ(picker.grids().first()->books().size(), 27);
}

TEST(BookAbbreviationGridTest, BothSongSpellingsReadSS)
{
    // The abbreviation follows from the id alone here: the second call passes no name and must
    // give the same result.
    EXPECT_EQ(BookAbbreviationGrid::abbreviationOf(QStringLiteral("song-of-songs"), QStringLiteral("Song")), "SS");
    EXPECT_EQ(BookAbbreviationGrid::abbreviationOf(QStringLiteral("song-of-solomon"), QString()), "SS");
}

TEST(CommentatorPortraitInitialsTest, CapitalisedWordsOnlyAndAmpersandsSplit)
{
    const struct
    {
        const char *name;
        const char *initials;
    } cases[] = {{"Ana of the Hills", "AH"}, {"Chrysostom", "C"}, {"of the hills", "?"}, {"A & B", "AB"}, {"", "?"}};
    // "Ana of the Hills" skips the two lowercase words and gives AH. A name without a capitalised
    // word, and an empty name, both fall back to a question mark, so the portrait is never blank.
    for (const auto &c : cases) {
        EXPECT_EQ(CommentatorPortrait::initials(QString::fromUtf8(c.name)), QString::fromUtf8(c.initials)) << c.name;
    }
}
