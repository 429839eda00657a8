// The Commentary Coverage card: its notes, the century bars, the roster in place of the
// matrix, names through the directory (also before it arrives), and where rows open.

#include "features/insights/presentation/widgets/commentary_coverage_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/commentary_affinity_matrix.h"
#include "features/insights/presentation/widgets/insights_text_button.h"
#include "services/assets/asset_source.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/press_bounce.h"
#include "utils/errors.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// "psalms": three commentators over three chapters (a matrix); "seven": seven commentators
// in two chapters (too little to compare: the roster), two of them undated; "undated": only
// undated ones; "none": no commentary; "broken" fails.
Task<BookInsightsIndex::Ptr> coverageIndex(QString bookId)
{
    // The function is a coroutine, so this throw is carried by the returned task and surfaces when
    // the task is awaited, not at the call. That makes "broken" a failed load, which the card must
    // tell apart from a book that loads but has no commentary.
    if (bookId == QLatin1String("broken")) {
        throw StateError(QStringLiteral("no index"));
    }
    BookCommentary commentary;
    // There is no branch for "none". An id that matches no branch leaves the commentary empty, so
    // the index still loads, with a total of 0.
    if (bookId == QLatin1String("psalms")) {
        // The masks hold one bit per listed author, the lowest bit for the first. Over the three
        // verses below, mhcc is set twice (chapters 1 and 2), tdavid three times and scofield
        // once. The matrix test expects its bands in the order of those verse counts, although
        // mhcc has by far the most entries, so changing a mask can reorder the bands.
        commentary.byAuthor = {{"mhcc", 1234}, {"tdavid", 50}, {"scofield", 10}};
        commentary.authorBits[1] = {{1, 0b011}};
        commentary.authorBits[2] = {{1, 0b111}};
        commentary.authorBits[23] = {{1, 0b010}};
    } else if (bookId == QLatin1String("seven")) {
        // The roster is expected in this list order, not by entry count: scribe leads with 1
        // entry, ahead of mhcc with 1,234. The order also decides which two commentators are
        // hidden behind the toggle.
        commentary.byAuthor
            = {{"scribe", 1}, {"clement", 100}, {"mhcc", 1234}, {"anon", 5}, {"desert-hermit", 7}, {"tdavid", 3}, {"scofield", 2}};
        commentary.authorBits[1] = {{1, 0b1111111}};
        commentary.authorBits[2] = {{1, 0b1}};
    } else if (bookId == QLatin1String("undated")) {
        commentary.byAuthor = {{"anon", 5}, {"desert-hermit", 2}};
        commentary.authorBits[1] = {{1, 0b11}};
    }
    // The total is the number of commentators, not of their entries: 3 for "psalms", whose entries
    // add up to 1,294.
    commentary.total = int(commentary.byAuthor.size());
    co_return std::make_shared<const BookInsightsIndex>(BookInsightsIndex::Links(), commentary);
}

// A negative century is before Christ and 0 means undated. Only the number of books matters to the
// rows, as in "3 of 66 books", so the book ids are fillers and need not exist in the canon.
Commentator coveragePerson(const char *id, const char *name, int century, int books)
{
    Commentator person;
    person.id = QString::fromLatin1(id);
    person.name = QString::fromLatin1(name);
    person.century = century;
    for (int i = 0; i < books; ++i) {
        person.books.append({QStringLiteral("book-%1").arg(i), 1});
    }
    return person;
}

std::shared_ptr<const CommentatorDirectory> coverageDirectory()
{
    // "desert-hermit" has no record here. Its row therefore covers the fallback for an id the
    // directory lacks, while "anon" covers a known person without a century.
    return std::make_shared<const CommentatorDirectory>(
        QList<Commentator>{coveragePerson("scribe", "An Old Scribe", -2, 0), coveragePerson("clement", "Clement of Rome", 1, 3),
            coveragePerson("mhcc", "Matthew Henry", 18, 12), coveragePerson("anon", "Anonymous", 0, 2),
            coveragePerson("tdavid", "Charles Spurgeon", 19, 1), coveragePerson("scofield", "C. I. Scofield", 20, 0)});
}

struct CoverageCardPage
{
    // The book's display name is fixed to "Psalms" whatever id is passed, which is why the note
    // for "none" speaks of Psalms.
    CoverageCardPage(const QString &book, bool withDirectory = true, std::optional<int> chapter = std::nullopt)
    {
        // The card starts the directory: it reads the test's empty assets, never the built-in file.
        CommentatorDirectory::setAssetsForTesting(&assets);
        directory.start();
        if (withDirectory) {
            directory.setValue(coverageDirectory());
        }
        InsightsProvidersDeps deps;
        deps.loadIndex = &coverageIndex;
        deps.commentators = &directory;
        providers = std::make_unique<InsightsProviders>(deps);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(12, 12, 12, 12);
        card = new CommentaryCoverageCard(
            providers.get(), InsightsScope{book, chapter}, QStringLiteral("Psalms"), QStringLiteral("150 chapters"), &router);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(460, 720);
        page.show();
        // Bars mean the index held commentary and a note means it was empty or failed, so either
        // one ends the wait. The matrix may come later than the bars and needs a wait of its own.
        // A timeout is not reported here; it shows up in the checks of the test that built the
        // page.
        TestSupport::waitFor([this] { return card->bars() || card->noteText(); }, 10s);
        QCoreApplication::processEvents();
    }

    // The assets are registered through a static call while they belong to this object, so the
    // pointer is cleared before the members are destroyed. Otherwise the next directory to load
    // could read a dead source.
    ~CoverageCardPage() { CommentatorDirectory::setAssetsForTesting(nullptr); }

    QStringList rosterNames() const
    {
        // The roster must already be shown, since its pointer is not checked. Only the rows on
        // display are returned, so a folded roster of seven gives five names.
        QStringList names;
        for (const _RosterRow *row : card->roster()->rows()) {
            names << row->name();
        }
        return names;
    }

    // Members are destroyed in reverse order. The page, which owns the card, goes first, while the
    // router, providers, directory and assets the card was given pointers to are still alive.
    FakeAssetSource assets;
    CommentatorDirectoryProvider directory;
    std::unique_ptr<InsightsProviders> providers;
    StackRouter router{QStringLiteral("/insights/psalms")};
    TestSupport::PalettePage page;
    CommentaryCoverageCard *card = nullptr;
};

} // namespace

TEST(CommentaryCoverageCard, SaysWhenThereIsNoCommentaryOrNoIndex)
{
    for (const auto &[book, note] :
        {std::pair{"none", "No hosted commentary covers Psalms yet."}, std::pair{"broken", "Commentary index missing."}}) {
        // Each book gets a fresh page, so nothing loaded for the first can hide the failure of the
        // second. Caption, footnote and hint are expected in both cases, while the headings go
        // away with the sections.
        CoverageCardPage shown(QString::fromLatin1(book));
        EXPECT_EQ(shown.card->noteText(), QString::fromLatin1(note)) << book;
        EXPECT_TRUE(shown.card->headings().isEmpty()) << book;
        EXPECT_EQ(shown.card->texts().caption, "150 chapters");
        EXPECT_EQ(shown.card->texts().footnote, "Hosted commentaries only");
        EXPECT_EQ(shown.card->texts().hint, "Tap a commentator");
    }
}

TEST(CommentaryCoverageCard, BarsCountEntriesByCenturyAndTheRosterStandsInForAMatrix)
{
    CoverageCardPage shown(QStringLiteral("seven"));
    EXPECT_EQ(shown.card->title(), "Commentary Coverage");
    EXPECT_EQ(shown.card->headings(), QStringList({"When they wrote", "Who reads with whom"}));
    _CenturyBars *bars = shown.card->bars();
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->note(), std::nullopt);
    // Before Christ first; the scribe's one entry against 1,234 still gets 3 pixels.
    EXPECT_EQ(bars->labels(), QStringList({"2 BC", "1c", "18c", "19c", "20c"}));
    const QList<double> heights = bars->barHeights();
    ASSERT_EQ(heights.size(), 5);
    EXPECT_EQ(heights.at(0), 3);
    // The tallest bar is 46 pixels and the others scale to it: 100 entries against 1,234 give
    // about 3.73. The scribe's bar would be about 0.04 pixels high without the minimum.
    EXPECT_NEAR(heights.at(1), 46.0 * 100 / 1234, 1e-9);
    EXPECT_EQ(heights.at(2), 46);
    // The two undated are "anon", whose century is 0, and "desert-hermit", who is not in the
    // directory. Neither gets a bar, so the explanation has to account for them.
    EXPECT_TRUE(bars->explanation().endsWith(QStringLiteral("how many commentators. 2 undated."))) << ss(bars->explanation());

    // Two chapters are too few to compare: five of the seven, then the rest on request.
    EXPECT_EQ(shown.card->matrix(), nullptr);
    ASSERT_NE(shown.card->roster(), nullptr);
    EXPECT_EQ(shown.rosterNames(), QStringList({"An Old Scribe", "Clement of Rome", "Matthew Henry", "Anonymous", "Desert Hermit"}));
    const QList<_RosterRow *> &rows = shown.card->roster()->rows();
    EXPECT_EQ(rows.at(1)->detail(), "1st c. \u00b7 3 of 66 books");
    EXPECT_EQ(rows.at(2)->count(), "1,234");
    EXPECT_EQ(rows.at(0)->detail(), "") << "no books indexed";
    EXPECT_EQ(rows.at(3)->detail(), "2 of 66 books") << "undated: no century";
    EXPECT_EQ(rows.at(4)->detail(), "") << "not in the directory";
    EXPECT_EQ(rows.at(4)->count(), "7");
    EXPECT_EQ(rows.at(4)->pressable()->accessibleName(), "Desert Hermit. Open their page.");
    // Seven commentators less the five shown leave the 2 named on the button.
    ASSERT_NE(shown.card->roster()->toggle(), nullptr);
    EXPECT_EQ(shown.card->roster()->toggle()->text(), "Show 2 more");
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("commentary-coverage-roster"));
    TestSupport::tapCentre(shown.card->roster()->toggle());
    QCoreApplication::processEvents();
    // After the tap the rows are read from the card again, not through the reference taken above,
    // because unfolding changes the list.
    EXPECT_EQ(shown.card->roster()->rows().size(), 7);
    EXPECT_EQ(shown.card->roster()->toggle()->text(), "Show fewer");

    // Row 2 is Matthew Henry. The route uses his id, not his name, and carries the book along as a
    // query.
    TestSupport::tapCentre(shown.card->roster()->rows().at(2)->pressable());
    EXPECT_EQ(shown.router.location(), "/theologian/mhcc?book=seven");
}

TEST(CommentaryCoverageCard, UndatedCommentatorsGiveANoteInPlaceOfTheBars)
{
    CoverageCardPage shown(QStringLiteral("undated"));
    // The bars widget exists even when it has nothing to draw. It shows its own note, so the
    // section and its heading stay, unlike the card-wide note for a book without commentary.
    ASSERT_NE(shown.card->bars(), nullptr);
    EXPECT_EQ(shown.card->bars()->note(), "No dated commentators on this book.");
    EXPECT_EQ(shown.card->headings(), QStringList({"When they wrote", "Who reads with whom"}));
    EXPECT_EQ(shown.rosterNames(), QStringList({"Anonymous", "Desert Hermit"}));
}

TEST(CommentaryCoverageCard, ShowsTheMatrixOnceTheAffinityHoldsAndNamesAfterTheDirectory)
{
    // No directory yet: ids title-cased, and every commentator undated.
    CoverageCardPage shown(QStringLiteral("psalms"), false);
    // The fixture returns as soon as the bars exist, so the matrix is awaited separately.
    ASSERT_TRUE(TestSupport::waitFor([&] { return shown.card->matrix() != nullptr; }, 10s));
    EXPECT_EQ(shown.card->bars()->note(), "No dated commentators on this book.");
    EXPECT_EQ(shown.card->matrix()->bandNames(), QStringList({"Tdavid", "Mhcc", "Scofield"}));

    // The directory arrives after the card has been built. Names and bars must both follow from
    // this one change, without a new card: the undated note gives way to three dated bars, and the
    // order of the bands stays the same.
    shown.directory.setValue(coverageDirectory());
    QCoreApplication::processEvents();
    ASSERT_NE(shown.card->matrix(), nullptr);
    EXPECT_EQ(shown.card->matrix()->bandNames(), QStringList({"Charles Spurgeon", "Matthew Henry", "C. I. Scofield"}));
    EXPECT_EQ(shown.card->bars()->labels(), QStringList({"18c", "19c", "20c"}));
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("commentary-coverage-matrix"));
    // Band 1 is Matthew Henry, the second in verse coverage.
    TestSupport::tapCentre(shown.card->matrix()->bands().at(1));
    EXPECT_EQ(shown.router.location(), "/theologian/mhcc?book=psalms");

    // A chapter with one commented verse has nothing to compare.
    CoverageCardPage chapter(QStringLiteral("psalms"), true, 23);
    // Chapter 23 has one verse with one commentator, so the same book that earns a matrix as a
    // whole falls back to the roster at this scope.
    ASSERT_TRUE(TestSupport::waitFor([&] { return chapter.card->roster() != nullptr; }, 10s));
    EXPECT_EQ(chapter.card->matrix(), nullptr);
}
