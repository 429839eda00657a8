// The author-share card, the comparison card with its empty state and the collocation view:
// their taps and tooltips on fixtures, and grabs over the generated lemma index, finder
// index and tagged text in the light and the dark palette.

#include "constants/bible_books.h"
#include "constants/bible_theme_palettes.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/presentation/widgets/lexeme_author_share_card.h"
#include "features/lexicon/presentation/widgets/lexeme_collocation_view.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_pressable.h"

#include "lexicon_view_test_support.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Puts the chart widgets through two kinds of check. The first four tests build small fixtures,
// show a widget in a window, click at rectangles that the widget itself reports, and compare
// callback ids and tooltip texts exactly. The last test takes its figures from the generated
// assets through chartData(), which loads them once and records in `ready` whether that worked,
// and it saves images under both palettes. The palette is global state, so that test puts it back
// when it ends. The helpers here supply the comparison rows and the book names that the card needs
// for its tooltips.
ComparisonRow cardRow(const QString &id, const QMap<QString, int> &counts)
{
    LexemeCorpus corpus;
    corpus.id = "TAGNT";
    corpus.order = {"matthew", "romans", "revelation"};
    corpus.books = {{"matthew", 1000}, {"romans", 2000}, {"revelation", 500}};
    // The total is kept by hand as the sum of the three book sizes: 1000 + 2000 + 500. Changing a
    // book size means changing this too.
    corpus.totalWords = 3500;
    LexemeRecord record{id, 0, 0, counts, {}};
    // The record's total is summed from its per-book counts, so the two cannot disagree: 10 in
    // Romans and 2 in Revelation give 12.
    for (const int count : counts) {
        record.count += count;
    }
    const LexemeStats stats = LexemeStats::from(corpus, record);
    // The author share is derived from the same stats object as the rates, so the wide bars and
    // the narrow shares describe the same counts.
    return ComparisonRow{id, id.toLower(), stats, AuthorShare::from(stats)};
}

QList<QPair<QString, QString>> cardBookNames()
{
    QList<QPair<QString, QString>> names;
    for (const BibleBookEntry &book : bibleBookTable()) {
        names.append({book.id, book.englishName});
    }
    return names;
}

// The generated indexes, read once for the grabs.
struct ChartData
{
    // Both early returns leave `ready` false, which the grab test reads as a reason to skip and
    // not to fail.
    ChartData()
    {
        // Static because `books` below is static too and keeps being built on this object's
        // address; a local source would be gone once the constructor returned.
        static FileAssetSource assets({TestSupport::generatedAssetRoot()});
        if (!assets.exists(LexemeIndex::kAssetPath) || !assets.exists(LexiconFinderIndex::kAssetPath)) {
            return;
        }
        index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &assets));
        finder = parseFinderIndex(AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &assets));
        static LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
        LexiconConcordanceDeps deps;
        deps.books = &books;
        LexiconConcordance concordance(std::move(deps));
        const LexemeCorpus *greek = index.greek();
        if (!greek) {
            return;
        }
        // The occurrences of G3056 are read over the whole Greek book order with no limit on their
        // number, since the collocates are counted from them. The task gets up to 60 seconds
        // because it reads the tagged books.
        const QList<LexemeOccurrence> logos = TestSupport::runTask(
            concordance.load({greek->id, "G3056", greek->order, "kjv", 0, std::nullopt, false}), std::chrono::seconds(60));
        collocates = LexemeCollocation::build(finder, logos, "G3056");
        // Set last, so a true value means that both indexes, the Greek corpus and the collocates
        // are in place.
        ready = true;
    }

    bool ready = false;
    LexemeIndex index;
    LexiconFinderIndex finder;
    CollocationField collocates;
};

// The static is built on the first call, so a run that leaves out the grab test never pays for the
// loading.
const ChartData &chartData()
{
    static ChartData data;
    return data;
}

} // namespace

// Runs the same inputs at a wide and a narrow window. The two string lists live outside the loop
// and gather the clicks of both passes.
TEST(LexemeComparisonCard, TheLabelOpensTheCrossRemovesAndBarsAnswerWithTooltips)
{
    QStringList opened;
    QStringList removed;
    LexemeComparisonCard::Inputs inputs;
    // Both rows peak at the same rate: 10 in the 2000 words of Romans and 5 in the 1000 of Matthew
    // are each 5.0 per 1,000. Revelation's 2 in 500 gives 4.0, which stays below the peak.
    inputs.comparison.rows = {cardRow("G0026", {{"romans", 10}, {"revelation", 2}}), cardRow("G0025", {{"matthew", 5}})};
    inputs.bookNames = cardBookNames();
    inputs.currentId = "G0026";
    inputs.onOpenWord = [&](const QString &id) { opened.append(id); };
    inputs.onRemoveWord = [&](const QString &id) { removed.append(id); };
    // One width on either side of the 760 limit at which the card changes its layout.
    for (const int windowWidth : {900, 700}) {
        QWidget window;
        auto *card = new LexemeComparisonCard(inputs);
        LexiconViewTestSupport::placeOnCardSurface(window, card);
        window.resize(windowWidth, 600);
        window.show();
        TestSupport::pumpFrame();
        EXPECT_EQ(card->narrow(), windowWidth < 760);
        // The rectangles are in the card's coordinates while the click goes to the window, hence
        // the mapping. The label is taken from row 1 and the cross from row 0, so a mix-up of rows
        // or of callbacks would show in the lists below.
        TestSupport::click(&window, card->mapTo(&window, card->labelRect(1).center()));
        TestSupport::click(&window, card->mapTo(&window, card->removeRect(0).center()));
        if (!card->narrow()) {
            // The second of three books is Romans, the shared peak at full height.
            const QRectF band = card->bandRect(0);
            // With three books in the band, half its width is the middle of the second slot. Two
            // pixels above the bottom would hit even a low bar.
            EXPECT_EQ(card->tooltipAt(QPointF(band.width() / 2, band.bottom() - 2)), "Romans · 5.0 per 1,000 words (10)");
            // A sixth of the width is the middle of the first slot, and row 0 has no count for
            // Matthew.
            EXPECT_EQ(card->tooltipAt(QPointF(band.width() / 6, band.bottom() - 2)), "") << "Matthew has no bar";
            EXPECT_EQ(card->footerText(), "All rows share one scale, so the heights are directly comparable. Peak: 5.0 per 1,000 words.");
        } else {
            // Row 1 has all 5 of its occurrences in one author group, so a single segment fills
            // the band and its centre must hit it.
            const QRectF band = card->bandRect(1);
            EXPECT_EQ(card->tooltipAt(band.center()), "Gospels & Acts · 100% (5)");
        }
    }
    // One click per window width, so two entries in each list.
    EXPECT_EQ(opened, QStringList({"G0025", "G0025"}));
    EXPECT_EQ(removed, QStringList({"G0026", "G0026"}));
}

// Covers the empty state with suggestions and without them.
TEST(LexemeComparisonEmpty, ASuggestionChipPinsItsWord)
{
    QStringList picked;
    LexemeChip agapao;
    agapao.strong = "G0025";
    agapao.lemma = "ἀγαπάω";
    agapao.transliteration = "agapaō";
    agapao.gloss = "to love";
    agapao.count = 143;
    // This chip leaves its transliteration and gloss empty, and it is the one tapped below, so
    // missing texts must not stop it from answering.
    LexemeChip phileo;
    phileo.strong = "G5368";
    phileo.lemma = "φιλέω";
    phileo.count = 25;
    LexemeComparisonEmpty empty("ἀγάπη", {agapao, phileo}, [&](const QString &id) { picked.append(id); });
    empty.resize(600, 300);
    empty.show();
    TestSupport::pumpFrame();
    ASSERT_EQ(empty.chips().size(), 2);
    // The sizes are read after a frame has been pumped, when the layout has run.
    EXPECT_LE(empty.chips().at(0)->width(), 210);
    EXPECT_GE(empty.chips().at(0)->height(), 40);
    TestSupport::tapCentre(empty.chips().at(1));
    EXPECT_EQ(picked, QStringList({"G5368"}));

    // With no suggestions the body text tells the reader how to pin a word from elsewhere. No
    // callback is needed, as there is no chip to tap.
    LexemeComparisonEmpty bare("ἀγάπη", {}, {});
    EXPECT_TRUE(bare.chips().isEmpty());
    EXPECT_TRUE(bare.bodyText().startsWith("Open another word and tap Compare on it"));
}

// Checks that a segment's tooltip does not depend on its label being drawn.
TEST(LexemeAuthorShareCard, ASegmentTooThinForItsLabelStillAnswersWithItsTooltip)
{
    // The counts are 97 and 3 out of 100. In a window 320 pixels wide, 3% is less than 10 pixels,
    // too little for the word "Revelation".
    const AuthorShare share{
        {AuthorGroupStat{{"Gospels & Acts", {}, 0}, 97, 60000, 100}, AuthorGroupStat{{"Revelation", {}, 4}, 3, 10000, 100}}};
    QWidget window;
    auto *card = new LexemeAuthorShareCard(share);
    LexiconViewTestSupport::placeOnCardSurface(window, card);
    window.resize(320, 400);
    window.show();
    TestSupport::pumpFrame();
    ASSERT_EQ(card->segments().size(), 2);
    EXPECT_FALSE(card->segments().at(1).labelShown);
    // The segment's span gives just the horizontal extent, so the height of the tap point comes
    // from the bar's rectangle.
    const LexemeChartViews::Span thin = card->segments().at(1).span;
    EXPECT_EQ(card->tooltipAt(QPointF(thin.left + thin.width / 2, card->barRect().center().y())), "Revelation · 3 of 100 (3%)");
    EXPECT_TRUE(card->legendShown());
    // The height the card ended up with must be the one it asks for at its width, legend included.
    EXPECT_EQ(card->height(), card->heightForWidth(card->width()));

    LexemeAuthorShareCard none{AuthorShare{}};
    EXPECT_EQ(none.heightForWidth(400), 0) << "no attested group, nothing shown";
}

// Taps a filled view, then checks the message of one built from an empty field.
TEST(LexemeCollocationView, ARowTapHandsOverItsIdAndNoCollocatesSaysSo)
{
    QStringList tapped;
    // The second row has no transliteration or gloss, and its lemma is just its id, the barest row
    // the view has to draw.
    const CollocationField field(
        {{"G2316", "θεός", "theos", "God", MorphPos::noun, 100}, {"G9998", "G9998", "", "", MorphPos::verb, 1}}, 2);
    QWidget window;
    auto *view = new LexemeCollocationView(field, [&](const QString &id) { tapped.append(id); });
    LexiconViewTestSupport::placeOnCardSurface(window, view);
    window.resize(400, 300);
    window.show();
    TestSupport::pumpFrame();
    // The points lie 2 pixels inside the top right corner of row 1 and the top left corner of row
    // 0, so the row must respond out to its edges. Tapping the second row first shows that the id
    // comes from the row hit and not from the order of taps.
    TestSupport::click(&window, view->mapTo(&window, view->rowRect(1).topRight() + QPointF(-2, 2)));
    TestSupport::click(&window, view->mapTo(&window, view->rowRect(0).topLeft() + QPointF(2, 2)));
    EXPECT_EQ(tapped, QStringList({"G9998", "G2316"}));
    EXPECT_EQ(view->emptyLabel(), nullptr);

    LexemeCollocationView empty(CollocationField{}, {});
    ASSERT_NE(empty.emptyLabel(), nullptr);
    EXPECT_EQ(empty.emptyLabel()->text(), "No collocates — this word never shares a clause with another noun, verb or adjective.");
}

// Apart from a few checks on the loaded data, the result is the saved images. Without the
// generated indexes the test is skipped.
TEST(LexemeChartCards, GrabsOverTheGeneratedIndexesInBothPalettes)
{
    const ChartData &data = chartData();
    if (!data.ready) {
        GTEST_SKIP() << "the lexicon indexes were not generated";
    }
    // greek() is not null here, because `ready` stays false without a Greek corpus.
    const LexemeStats logos = LexemeStats::from(*data.index.greek(), *data.index.greek()->record("G3056"));
    const LexemeComparison love = LexemeComparison::build(data.finder, data.index, {"G0026", "G0025", "G5368"});
    ASSERT_EQ(love.rows.size(), 3);
    EXPECT_FALSE(data.collocates.isEmpty());
    QList<LexemeChip> suggestions;
    for (const char *id : {"G0025", "G5368"}) {
        const FinderLemma *lemma = data.finder.lemma(id);
        // A suggestion whose lemma is not in the finder index ends the test here, before the
        // pointer is read.
        ASSERT_TRUE(lemma) << id;
        LexemeChip chip;
        chip.strong = lemma->id;
        chip.lemma = lemma->lemma;
        chip.transliteration = lemma->translit;
        chip.gloss = lemma->gloss;
        chip.count = lemma->count;
        suggestions.append(chip);
    }
    // Shows one widget in a window of its own and saves it, cropped to 12 pixels below the
    // widget's bottom edge, so the unused rest of the 900 pixels stays out of the image.
    const auto grab = [](QWidget *view, int width, const QString &name) {
        QWidget window;
        LexiconViewTestSupport::placeOnCardSurface(window, view);
        window.resize(width, 900);
        window.show();
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(window.grab(QRect(0, 0, width, view->geometry().bottom() + 12)).toImage(), name);
    };
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // Applied before the widgets are constructed, so that colours read during construction
        // already belong to this palette.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const int width : {1000, 420}) {
            grab(new LexemeAuthorShareCard(AuthorShare::from(logos)), width,
                QStringLiteral("lexeme-author-share-G3056-%1-%2").arg(width).arg(palette));
        }
        for (const int width : {1000, 600}) {
            // The file name splits at 760, the same limit the card's narrow layout is tested
            // against: 1000 is saved as "wide" and 600 as "narrow".
            grab(new LexemeComparisonCard({love, cardBookNames(), "G0026", {}, {}}), width,
                QStringLiteral("lexeme-comparison-love-%1-%2").arg(width < 760 ? "narrow" : "wide").arg(palette));
        }
        grab(new LexemeComparisonEmpty("ἀγάπη", suggestions, {}), 600, QStringLiteral("lexeme-comparison-empty-") + palette);
        grab(new LexemeCollocationView(data.collocates, {}), 600, QStringLiteral("lexeme-collocation-G3056-") + palette);
    }
    // The palette is shared by the whole process, so tests that run later must not inherit the
    // dark one.
    AppColors::resetToInitial();
}
