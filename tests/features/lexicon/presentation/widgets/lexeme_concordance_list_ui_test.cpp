// The concordance list's taps and its footer, and grabs of ἀγάπη's and אֱלֹהִים's first
// fifteen verses over the generated tagged text.

#include "constants/bible_books.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/painted_row_list.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Tests the concordance list in three steps: taps and the footer on two fixture verses, the reuse
// of rows when the occurrences change, and saved images of real verses. The fixtures pass straight
// into the list's inputs, while the last test loads its occurrences through LexiconConcordance
// from the generated tagged books. The footer follows from two numbers, the total handed in and
// the occurrences shown. Callbacks write into local lists and counters, which the checks then
// compare.
QList<LexemeOccurrence> listFixtureOccurrences()
{
    const auto verse = [](int number, const QString &text) {
        LexemeToken word;
        word.text = QStringLiteral("ἀγάπη");
        word.morph = QStringLiteral("N-NSF");
        LexemeToken other;
        other.text = QStringLiteral("ἐστίν\\.");
        return LexemeOccurrence{QStringLiteral("1-john"), 4, number, {word, other}, {0}, text};
    };
    return {verse(7, QStringLiteral("Beloved, let us love one another")), verse(8, QStringLiteral("God is love."))};
}

QList<QPair<QString, QString>> listBookNames()
{
    QList<QPair<QString, QString>> names;
    for (const BibleBookEntry &book : bibleBookTable()) {
        names.append({book.id, book.englishName});
    }
    return names;
}

} // namespace

// The list does not change itself when its callbacks run, so the same widget can be tapped several
// times and its callbacks counted.
TEST(LexemeConcordanceList, ARowTapOpensItsVerseAndShowMoreCallsOncePerPress)
{
    int showMore = 0;
    QList<LexemeOccurrence> opened;
    LexemeConcordanceList::Inputs inputs;
    inputs.occurrences = listFixtureOccurrences();
    inputs.depth = LexiconDepth::scholar;
    inputs.bookNames = listBookNames();
    // The copy ties "love feast" to 1 John 4:8, which is the second fixture verse. That reference
    // is how the second row gets its sense gloss.
    inputs.copy = LexemeCopyEntry{"love", "", {{"love", true, {}}, {"love feast", false, {"1 John 4:8"}}}};
    // Two of three verses are shown, which leaves the "1 more verse" of the footer.
    inputs.total = 3;
    inputs.onShowMore = [&] { ++showMore; };
    inputs.onOpen = [&](const LexemeOccurrence &occurrence) { opened.append(occurrence); };
    QWidget window;
    auto *list = new LexemeConcordanceList(inputs);
    LexiconViewTestSupport::placeOnCardSurface(window, list);
    window.resize(600, 700);
    window.show();
    TestSupport::pumpFrame();

    ASSERT_EQ(list->rows().size(), 2);
    EXPECT_EQ(list->rows().at(1).senseGloss, "love feast");
    EXPECT_EQ(list->remainingText(), "1 more verse");
    // Anywhere on the second row, its far corner too.
    const QRectF second = list->rowRect(1);
    // Four pixels inside the bottom right corner, well away from the text's start.
    TestSupport::click(&window, list->mapTo(&window, second.bottomRight() - QPointF(4, 4)));
    TestSupport::pumpFrame();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().verse, 8);

    ASSERT_NE(list->showMoreButton(), nullptr);
    // The callback here adds no verses, so the button stays and a second tap must count again.
    TestSupport::tapCentre(list->showMoreButton());
    TestSupport::tapCentre(list->showMoreButton());
    TestSupport::pumpFrame();
    EXPECT_EQ(showMore, 2);
    EXPECT_EQ(opened.size(), 1) << "Show more opens no verse";
    TestSupport::saveGrab(window.grab().toImage(), QStringLiteral("lexeme-concordance-fixture-sense-chip"));

    // All shown, or a total below what is shown: no footer.
    for (const std::optional<int> total : {std::optional<int>(), std::optional<int>(2), std::optional<int>(1)}) {
        inputs.total = total;
        LexemeConcordanceList whole(inputs);
        EXPECT_EQ(whole.showMoreButton(), nullptr);
        EXPECT_EQ(whole.remainingText(), "");
    }
    // Nothing at all: nothing shown.
    LexemeConcordanceList empty(LexemeConcordanceList::Inputs{});
    empty.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(empty.sizeHint().height(), 0);
}

// Follows rows by pointer through a longer list, a filter and the way back, to show that they are
// reused and not built anew.
TEST(LexemeConcordanceList, AGrownWindowLaysOutOnlyItsNewVersesAndAFilterTakenBackKeepsTheRows)
{
    const QList<LexemeOccurrence> two = listFixtureOccurrences();
    // Copied from verse 7, so it differs from it in nothing but number and text.
    LexemeOccurrence third = two.first();
    third.verse = 16;
    third.text = QStringLiteral("Herein is love");
    LexemeConcordanceList::Inputs inputs;
    inputs.occurrences = two;
    inputs.bookNames = listBookNames();
    QList<int> opened;
    inputs.onOpen = [&](const LexemeOccurrence &occurrence) { opened.append(occurrence.verse); };
    LexemeConcordanceList list(inputs);
    // No layout holds this list, so it gets its own preferred height by hand.
    list.resize(500, list.heightForWidth(500));
    list.show();
    TestSupport::pumpFrame();
    PaintedRowList *rows = list.list();
    // These two pointers are compared later. An equal pointer means that the row object itself was
    // kept.
    ReaderRow *seventh = rows->row(0);
    ReaderRow *eighth = rows->row(1);

    // The counter runs on from earlier layouts, so what counts is the difference from here.
    const int before = rows->rowLayouts();
    list.setOccurrences(two + QList<LexemeOccurrence>{third}, 3);
    // Asking for the height brings the rows' layout up to date before the counter is read, without
    // waiting for a frame.
    rows->heightForWidth(rows->width());
    EXPECT_EQ(rows->rowLayouts() - before, 1) << "the two verses shown keep their layouts";
    EXPECT_EQ(rows->row(0), seventh);
    EXPECT_EQ(list.rows().last().heading, QStringLiteral("1 John 4:16"));

    // A filter to one verse, then taken back: the rows come back as they were.
    list.setOccurrences({two.at(1)}, std::nullopt);
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->row(0), eighth);
    // The same verse is tapped at position 0 now and at position 1 after the filter is gone, so a
    // callback tied to a stale position would report the wrong number.
    TestSupport::tapAt(rows, rows->rowRect(0).center());
    list.setOccurrences(two + QList<LexemeOccurrence>{third}, 3);
    EXPECT_EQ(rows->row(0), seventh);
    EXPECT_EQ(rows->row(1), eighth);
    TestSupport::tapAt(rows, rows->rowRect(1).center());
    EXPECT_EQ(opened, QList<int>({8, 8})) << "a row opens the verse it shows now";
    EXPECT_EQ(list.remainingText(), QString());
}

// Runs the same steps for a Greek and a Hebrew word, and is skipped when the lemma index was not
// generated.
TEST(LexemeConcordanceList, GrabsOfAgapesAndElohimsFirstFifteenVerses)
{
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(LexemeIndex::kAssetPath)) {
        GTEST_SKIP() << "the lemma index was not generated";
    }
    const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
    // Static like the asset source it points to, and shared by both words.
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
    for (const char *strong : {"G0026", "H0430"}) {
        const bool hebrew = QLatin1String(strong).startsWith('H');
        const LexemeCorpus *corpus = index.corpusFor(strong);
        ASSERT_TRUE(corpus);
        LexiconConcordanceDeps deps;
        deps.books = &books;
        // The lambda captures nothing, because the asset source is static. The Bible service
        // inside it is built on the first call and then serves both words.
        deps.chapterScripture = [](QString bookId, int chapter, QString translationId) {
            static BibleJsonService bibles(BibleJsonService::Deps{&assets});
            return bibles.getChapterScripture(std::move(bookId), chapter, std::move(translationId));
        };
        LexiconConcordance concordance(std::move(deps));
        // Here the limit is 15, and the size check below expects exactly that many verses.
        const QList<LexemeOccurrence> rows
            = TestSupport::runTask(concordance.load({corpus->id, strong, corpus->order, "kjv", 0, 15, true}), std::chrono::seconds(60));
        ASSERT_EQ(rows.size(), 15) << strong;
        LexemeConcordanceList::Inputs inputs;
        inputs.occurrences = rows;
        inputs.depth = LexiconDepth::scholar;
        inputs.bookNames = listBookNames();
        inputs.rightToLeft = hebrew;
        // The total comes from the index and not from the loaded rows, so the remaining count must
        // be the word's verse count less the fifteen shown.
        inputs.total = corpus->record(strong)->verseCount;
        QWidget window;
        auto *list = new LexemeConcordanceList(inputs);
        LexiconViewTestSupport::placeOnCardSurface(window, list);
        window.resize(720, 2400);
        window.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(list->remaining(), corpus->record(strong)->verseCount - 15) << strong;
        EXPECT_FALSE(list->rows().first().parseLine.isEmpty()) << strong;
        EXPECT_FALSE(list->rows().first().emphasis.isEmpty()) << strong;
        TestSupport::pumpFrame();
        // Checked after another frame, so that the list has settled at the height it asks for
        // before the image is cropped to it.
        EXPECT_EQ(list->height(), list->heightForWidth(list->width())) << strong;
        TestSupport::saveGrab(window.grab(QRect(0, 0, 720, list->geometry().bottom() + 12)).toImage(),
            QStringLiteral("lexeme-concordance-%1-scholar").arg(strong));
    }
}
