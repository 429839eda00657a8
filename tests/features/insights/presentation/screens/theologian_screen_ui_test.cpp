// A commentator's page: the loading ring and the note of an unknown id, the cards of a
// commentator with and without coverage, where the coverage, depth and browse taps open
// the reader, the contemporaries' encoded links, and a rebuild that keeps the browser.

#include "features/insights/presentation/screens/theologian_screen.h"

#include "bootstrap/feature_views.h"
#include "features/commentary_summary/application/chapter_summary_service.h"
#include "features/insights/presentation/widgets/canon_coverage_strip.h"
#include "features/insights/presentation/widgets/theologian_views.h"
#include "services/ai/ai_generation_client.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/commentator_portrait.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/press_bounce.h"

#include "backend_test_fixture.h"
#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

using TestSupport::waitFor;

namespace {

// Drives a whole commentator page against an in-memory directory, canned canon coroutines and
// recorded callbacks, so each tap can be checked as data rather than as navigation. The fixture
// wires the services, a test fills the directory, builds a page, and waits for the coverage strip
// before reading cards, since the canon arrives through a Task. The list below is shared by the
// page and its browser, and its order fixes the strip's cell numbers: 0 is Psalms, 1 Matthew, 2
// Romans.
const QList<CanonBook> kTheologianPageCanon{{QStringLiteral("psalms"), QStringLiteral("Psalms"), 150},
    {QStringLiteral("matthew"), QStringLiteral("Matthew"), 28}, {QStringLiteral("romans"), QStringLiteral("Romans"), 16}};

Task<QList<CanonBook>> theologianPageCanon()
{
    co_return kTheologianPageCanon;
}

Task<std::optional<CommentaryCompactIndexPtr>> theologianNotInstalled(QString)
{
    // An empty optional stands for a commentary with no index on the device, so the browse card
    // gets an answer without any files or network.
    co_return std::nullopt;
}

Task<QList<CanonBook>> theologianBrowseCanon()
{
    co_return kTheologianPageCanon;
}

Commentator theologianPerson(const char *id, const char *name, int century, QList<std::pair<QString, int>> books = {}, int entries = 0,
    const char *category = "Puritans")
{
    // The defaults give a person with no coverage and no entries; a century of 0 means undated,
    // which the last test relies on.
    Commentator commentator;
    commentator.id = QString::fromUtf8(id);
    commentator.name = QString::fromUtf8(name);
    commentator.century = century;
    commentator.books = std::move(books);
    commentator.entries = entries;
    commentator.category = QString::fromUtf8(category);
    return commentator;
}

// One call to openBible, kept whole. The defaulted comparison lets a test match the full list of
// calls, so an extra, missing or reordered one fails.
struct theologianOpened
{
    QString book;
    int chapter;
    int verse;
    bool flash;
    bool operator==(const theologianOpened &) const = default;
};

class TheologianScreenTest : public BackendTest
{
protected:
    TheologianScreenTest()
    {
        // The chapters card is the chapter summaries' view, which start-up hands the page.
        installFeatureViews();
        // The AI client has to exist before the service, which is handed its raw pointer on the
        // next line.
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    }

    std::unique_ptr<TheologianScreen> screen(const QString &id, std::optional<QString> book = std::nullopt)
    {
        // The callbacks capture the fixture by pointer, so a page must be gone before the fixture
        // is. The tests hold it in a local unique_ptr, which sees to that.
        TheologianScreen::Deps deps;
        deps.directory = &directory;
        deps.canonBooks = [] { return theologianPageCanon(); };
        deps.browse = [] {
            return CommentatorBrowse(
                [](QString id) { return theologianNotInstalled(std::move(id)); }, [] { return theologianBrowseCanon(); });
        };
        deps.chapters.service = service.get();
        deps.chapters.navigator = &navigator;
        deps.push = [this](const QString &path) { pushed.append(path); };
        deps.openBible = [this](const QString &bookId, int chapter, int verse, bool flash) {
            opened.append({bookId, chapter, verse, flash});
        };
        auto made = std::make_unique<TheologianScreen>(id, std::move(book), nullptr, deps);
        made->resize(900, 1600);
        QCoreApplication::processEvents();
        return made;
    }

    // Replaces the whole directory with a new immutable snapshot. Calling it again while a page is
    // open plays the part of a library refresh.
    void setDirectory(const QList<Commentator> &authors) { directory.setValue(std::make_shared<const CommentatorDirectory>(authors)); }

    static QStringList titles(const TheologianScreen &page)
    {
        QStringList list;
        for (const InsightsCard *card : page.cards()) {
            list.append(card->title());
        }
        return list;
    }

    CommentatorDirectoryProvider directory;
    MemoryPreferenceStore prefs;
    // Declared after prefs and before the service: members die in reverse order, so the service
    // goes first and its pointers to both stay valid until then.
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<ChapterSummaryService> service;
    RecordingNavigator navigator;
    QStringList pushed;
    QList<theologianOpened> opened;
};

} // namespace

TEST_F(TheologianScreenTest, AnUnknownIdWaitsForTheDirectoryThenNamesTheId)
{
    for (const QString &id : {QStringLiteral("nope"), QString()}) {
        // Each pass needs its own provider. The fixture's would still hold the first pass's
        // directory on the second, and the loading state could not be seen.
        CommentatorDirectoryProvider fresh;
        // Only the directory and the canon are supplied. An id that is not found ends in a note
        // with no identity header, so the tap and browser callbacks are left out.
        TheologianScreen::Deps deps;
        deps.directory = &fresh;
        deps.canonBooks = [] { return theologianPageCanon(); };
        TheologianScreen page(id, std::nullopt, nullptr, deps);
        EXPECT_TRUE(page.showsLoading());
        EXPECT_TRUE(page.missingText().isEmpty());
        fresh.setValue(std::make_shared<const CommentatorDirectory>(QList<Commentator>{theologianPerson("mhcc", "Matthew Henry", 18)}));
        // No events are processed after setValue, so the page has to leave its loading state
        // within that call.
        EXPECT_FALSE(page.showsLoading());
        // The empty id takes the same route and leaves an empty pair of quotes in the sentence.
        EXPECT_EQ(page.missingText(), QStringLiteral("No commentator with the id \"") + id + QStringLiteral("\" is in the library."));
        EXPECT_EQ(page.identity(), nullptr);
    }
}

TEST_F(TheologianScreenTest, ACoveredCommentatorsCardsAndWhereEachTapOpensTheReader)
{
    // The two counts add up to the 1234 entries passed below, and Psalms holds the larger share,
    // which puts it first in the depth list.
    QList<std::pair<QString, int>> books{{QStringLiteral("psalms"), 1200}, {QStringLiteral("romans"), 34}};
    // The others sit at chosen distances from the 18th century: one in it, one two centuries
    // before, one a century after. The id with a space is there for the link encoding.
    setDirectory({theologianPerson("mhcc", "Matthew Henry", 18, books, 1234), theologianPerson("gill", "John Gill", 18, {}, 900),
        theologianPerson("calvin", "John Calvin", 16, {}, 50), theologianPerson("a b", "Slash/Name", 19)});
    auto page = screen(QStringLiteral("mhcc"), QStringLiteral("romans"));
    // The strip is null until the canon has been delivered; reading the cards without this wait
    // could dereference null.
    ASSERT_TRUE(waitFor([&] { return page->coverage() != nullptr; }));
    EXPECT_EQ(titles(*page),
        (QStringList{"Where they wrote", "Their largest books", "Browse their commentary", "Chapter summaries", "Alongside them"}));
    EXPECT_EQ(page->identity()->nameText(), "Matthew Henry");
    EXPECT_EQ(page->identity()->metaText(), QStringLiteral("Puritans · 18th century"));
    // The total is out of 66 even though the test canon has three books, while the half's header
    // below counts the books supplied: Romans out of Matthew and Romans gives 1 of 2.
    EXPECT_EQ(page->identity()->totalsText(), QStringLiteral("2 of 66 books · 1,234 commentary entries"));
    InsightsCard *where = page->card(QStringLiteral("Where they wrote"));
    EXPECT_EQ(where->texts().caption, "2 of 66");
    EXPECT_EQ(where->texts().footnote, "Stronger fill = more commentary in that book");
    EXPECT_EQ(where->texts().hint, "Tap a book");
    ASSERT_EQ(page->coverage()->halves().size(), 2);
    EXPECT_EQ(page->coverage()->halves()[1].header(), QStringLiteral("New Testament · 1 of 2"));
    EXPECT_TRUE(page->coverage()->accessibleCellSelected(2));
    EXPECT_EQ(page->browseCard()->controller().book(), "romans");
    EXPECT_EQ(page->card(QStringLiteral("Alongside them"))->texts().caption, "18th century");
    // The 16th-century author gets no chip, and a chip names its century only when that differs
    // from the page's own.
    EXPECT_EQ(page->contemporaries()->chipLabels(), (QStringList{QStringLiteral("John Gill"), QStringLiteral("Slash/Name · 19th c.")}));

    page->coverage()->pressAccessibleCell(2);
    page->coverage()->pressAccessibleCell(1); // Matthew: not covered
    // The presses above call the strip directly, but a real mouse click on a row needs a shown
    // window with its layout done.
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    PressableRow *psalms = page->depthList()->rows().first();
    QTest::mouseClick(psalms, Qt::LeftButton, {}, psalms->rect().center());
    // Two presses and one click leave two openings, in the order made: Matthew adds nothing, and
    // both land on 1:1 without the flash.
    EXPECT_EQ(opened, (QList<theologianOpened>{{"romans", 1, 1, false}, {"psalms", 1, 1, false}}));
    EXPECT_EQ(psalms->accessibleName(), QStringLiteral("Psalms, 1200 entries. Open the book."));

    // The second chip is the author whose id is "a b". The space must become %20 in the path, and
    // the page's current book travels along as the query.
    auto *chip = qobject_cast<QAbstractButton *>(page->contemporaries()->chips()[1]);
    ASSERT_NE(chip, nullptr);
    chip->click();
    EXPECT_EQ(pushed, (QStringList{QStringLiteral("/theologian/a%20b?book=romans")}));

    // A refreshed directory rebuilds the page but keeps the browser and its state.
    CommentatorBrowseCard *browser = page->browseCard();
    // Entries rise to 1300 while the books still add up to 1234, so the new total shows that the
    // header reads the entries field and not the sum.
    setDirectory({theologianPerson("mhcc", "Matthew Henry", 18, books, 1300)});
    QCoreApplication::processEvents();
    EXPECT_EQ(page->browseCard(), browser);
    EXPECT_EQ(page->identity()->totalsText(), QStringLiteral("2 of 66 books · 1,300 commentary entries"));
    // The new directory holds nobody but this commentator, so the chips give way to a note.
    EXPECT_EQ(page->contemporaries()->note(), "No other dated commentator is in the library.");
}

TEST_F(TheologianScreenTest, WithoutCoverageOrDateTheNotesStandInForTheCards)
{
    // A dated author is present as well, so the note about the missing date must come from this
    // commentator's own century and not from an empty library.
    setDirectory({theologianPerson("anon", "of the desert", 0), theologianPerson("gill", "John Gill", 18)});
    auto page = screen(QStringLiteral("anon"));
    // The strip is built even with nothing covered, so the same wait works here; it is the
    // largest-books card that drops out.
    ASSERT_TRUE(waitFor([&] { return page->coverage() != nullptr; }));
    EXPECT_EQ(titles(*page), (QStringList{"Where they wrote", "Browse their commentary", "Chapter summaries", "Alongside them"}));
    InsightsCard *where = page->card(QStringLiteral("Where they wrote"));
    EXPECT_EQ(where->texts().caption, "0 of 66");
    EXPECT_EQ(where->texts().footnote, "Coverage not indexed for this author");
    EXPECT_FALSE(where->texts().hint);
    EXPECT_TRUE(page->identity()->totalsText().isEmpty());
    EXPECT_EQ(page->card(QStringLiteral("Alongside them"))->texts().caption, QString());
    EXPECT_EQ(page->contemporaries()->note(), "The catalog has no date for this commentator.");
    // A name without a capitalised word yields no initials, and the portrait falls back to a
    // question mark.
    EXPECT_EQ(page->identity()->findChild<_Portrait *>()->portrait()->shownInitials(), "?");
    // Without a current book the path carries no query at all, unlike the chip's link in the test
    // above.
    EXPECT_EQ(TheologianScreen::pathFor(QStringLiteral("gill"), std::nullopt), "/theologian/gill");
}
