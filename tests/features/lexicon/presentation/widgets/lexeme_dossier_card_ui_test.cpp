// The dossier card, the lexicon's switches, the filter bar and the method note.

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "features/lexicon/presentation/widgets/lexicon_filter_bar.h"
#include "features/lexicon/presentation/widgets/lexicon_method_note.h"
#include "features/lexicon/presentation/widgets/lexicon_speak_button.h"
#include "features/lexicon/presentation/widgets/lexicon_toggles.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Checks the dossier card and the small controls around it by building each with fixed inputs,
// showing it where geometry or taps matter, and reading labels, positions and callback values. The
// card tests go through a page struct that lays the card out in a window of a given width and
// counts its pin callbacks. The word itself is made here: the first letter of its number picks
// Hebrew or Greek texts, and statistics are added on request. The toggles and the filter bar
// report to local lists, where the order of entries matters.
LexemeDossier dossierCardWord(const char *strong, bool stats)
{
    LexiconEntryRecord entry;
    entry.lemma = QString::fromUtf8(strong[0] == 'H' ? "אֱלֹהִים" : "ἀγάπη");
    entry.gloss = QStringLiteral("love");
    entry.transliteration = QString::fromUtf8(strong[0] == 'H' ? "ʾĕlōhîm" : "agapē");
    LexemeDossier dossier{QString::fromLatin1(strong), entry, std::nullopt};
    if (stats) {
        // A one-book index in which the lemma's total of 7 matches its count in John. It knows
        // G0026 alone, and the lookup below is fixed to that number, so statistics suit just that
        // word.
        const LexemeIndex index = LexemeIndex::parse(R"({"corpora": {"TAGNT": {"books": {"john": 1000}, "order": ["john"], "totalWords": 1000,
            "lemmas": {"G0026": {"b": {"john": 7}, "f": [["ἀγάπην", 4]], "n": 7}}}}})");
        dossier.stats = LexemeStats::from(*index.greek(), *index.greek()->record(QStringLiteral("G0026")));
    }
    return dossier;
}

// The card in a window of `width`.
struct DossierCardPage
{
    // The page is shown and a frame pumped before the constructor returns, so callers can read
    // positions straight away.
    DossierCardPage(int width, LexemeCopyEntry *copy, bool stats, const char *strong = "G0026", LexiconDepth depth = LexiconDepth::scholar,
        bool pinned = false, bool canPin = true)
    {
        page.resize(width, 600);
        auto *column = new QVBoxLayout(&page);
        // The callback holds `this`, so the struct must stay where it was built; a copy or a move
        // would leave the counter behind.
        card = new LexemeDossierCard(dossierCardWord(strong, stats), depth, pinned, canPin,
            copy ? std::optional<LexemeCopyEntry>(*copy) : std::nullopt, [this] { ++toggles; });
        column->addWidget(card);
        // The stretch takes the spare height, which keeps the card at its own height at the top of
        // the page.
        column->addStretch(1);
        page.show();
        pumpFrame();
    }

    TestSupport::PalettePage page;
    // Not owned here: adding the card to the layout makes it a child of `page`, which deletes it.
    LexemeDossierCard *card = nullptr;
    int toggles = 0;
};

} // namespace

// Tests both sides of the limit and then that the limit is measured on the window.
TEST(LexemeDossierCard, TheFigureSitsBesideTheTextFromAWindowOf720)
{
    for (const int width : {719, 720}) {
        DossierCardPage page(width, nullptr, true);
        EXPECT_EQ(page.card->sideBySide(), width >= 720) << width;
        ASSERT_NE(page.card->heroFigure(), nullptr);
        EXPECT_TRUE(page.card->heroFigure()->isVisibleTo(&page.page));
        // Both positions are mapped to the page, since coordinates within different parents could
        // not be compared.
        const QPoint hero = page.card->heroFigure()->mapTo(&page.page, QPoint());
        const QPoint meta = page.card->metaLabel()->mapTo(&page.page, QPoint());
        if (width >= 720) {
            // The margin of 100 rules out a figure that is merely indented below the text.
            EXPECT_GT(hero.x(), meta.x() + 100);
        } else {
            EXPECT_GT(hero.y(), meta.y());
        }
    }
    // The window, not the card: a narrow card in a wide window keeps the side-by-side layout.
    TestSupport::PalettePage wide;
    wide.resize(1200, 600);
    // The card is a child of the page without a layout, so it can be held at 500 pixels, below the
    // limit, while its window is 1200 wide.
    auto *card = new LexemeDossierCard(dossierCardWord("G0026", true), LexiconDepth::scholar, false, true, std::nullopt, {}, &wide);
    card->setGeometry(0, 0, 500, 400);
    wide.show();
    pumpFrame();
    EXPECT_TRUE(card->sideBySide());
}

// The copy entry replaces the gloss as description and adds a usage text. Without it the gloss is
// shown in italics and there is no usage label at all.
TEST(LexemeDossierCard, ACopyEntryWinsOverTheGlossAndNoStatisticsShowNoFigure)
{
    LexemeCopyEntry copy{QStringLiteral("self-giving love"), QStringLiteral("The love God shows."), {}};
    DossierCardPage withCopy(800, &copy, false);
    EXPECT_EQ(withCopy.card->descriptionLabel()->text(), QStringLiteral("self-giving love"));
    EXPECT_EQ(withCopy.card->usageLabel()->text(), QStringLiteral("The love God shows."));
    EXPECT_EQ(withCopy.card->heroFigure(), nullptr);
    // The tag drops the leading zeros, so G0026 appears as G26.
    EXPECT_EQ(withCopy.card->tagTexts(), QStringList({"G26"}));

    DossierCardPage glossOnly(390, nullptr, false);
    EXPECT_EQ(glossOnly.card->descriptionLabel()->text(), QStringLiteral("love"));
    EXPECT_TRUE(glossOnly.card->descriptionLabel()->font().italic());
    EXPECT_EQ(glossOnly.card->usageLabel(), nullptr);
}

// The transliteration stays left to right even for a Hebrew word, so the direction is set per
// label and not on the whole card.
TEST(LexemeDossierCard, AHebrewHeadwordRunsRightToLeftAndTheDepthDecidesWhatLeads)
{
    DossierCardPage hebrew(800, nullptr, false, "H0430");
    EXPECT_EQ(hebrew.card->headwordLabel()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(hebrew.card->transliterationLabel()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(hebrew.card->metaLabel()->text(), QStringLiteral("Hebrew"));

    DossierCardPage scholar(800, nullptr, false, "G0026", LexiconDepth::scholar);
    DossierCardPage reader(800, nullptr, false, "G0026", LexiconDepth::reader);
    const auto top = [](DossierCardPage &page, QWidget *view) { return view->mapTo(&page.page, QPoint()).y(); };
    // Equal heights pass too, so the two labels may share a line.
    EXPECT_LE(top(scholar, scholar.card->headwordLabel()), top(scholar, scholar.card->transliterationLabel()));
    // A Qt font is sized in pixels or in points, and pixelSize() is -1 when points were used. Each
    // side therefore takes the pixel size if there is one and the point size otherwise.
    EXPECT_GT(scholar.card->headwordLabel()->font().pixelSize() > 0 ? scholar.card->headwordLabel()->font().pixelSize()
                                                                    : scholar.card->headwordLabel()->font().pointSizeF(),
        reader.card->headwordLabel()->font().pixelSize() > 0 ? reader.card->headwordLabel()->font().pixelSize()
                                                             : reader.card->headwordLabel()->font().pointSizeF());
    // At reader depth the transliteration leads and is bold; at scholar depth the larger headword
    // leads.
    EXPECT_TRUE(reader.card->transliterationLabel()->font().bold());
    EXPECT_FALSE(scholar.card->transliterationLabel()->font().bold());
}

// Covers three states of the last two arguments: free to pin, not pinned with no room left, and
// pinned with no room left.
TEST(LexemeDossierCard, ThePinButtonFollowsThePinsAndTheLimit)
{
    DossierCardPage free(800, nullptr, true, "G0026", LexiconDepth::scholar, false, true);
    EXPECT_EQ(free.card->pinButton()->text(), QStringLiteral("Compare"));
    free.card->pinButton()->click();
    EXPECT_EQ(free.toggles, 1);

    DossierCardPage full(800, nullptr, true, "G0026", LexiconDepth::scholar, false, false);
    EXPECT_FALSE(full.card->pinButton()->isEnabled());
    EXPECT_EQ(full.card->pinButton()->toolTip(), QStringLiteral("Four words is the most the shared scale stays readable with"));

    // Pinned while the limit is reached. The button must stay enabled, or a full comparison could
    // not be reduced from here.
    DossierCardPage pinned(800, nullptr, true, "G0026", LexiconDepth::scholar, true, false);
    EXPECT_TRUE(pinned.card->pinButton()->isEnabled()) << "a pinned word can always be unpinned";
    EXPECT_EQ(pinned.card->pinButton()->text(), QStringLiteral("Comparing"));
}

// Tries three switches, each with its own value type, by tapping segments by position.
TEST(LexiconToggles, ATapOnTheSelectedSegmentCallsBackAgain)
{
    QList<LexiconDepth> depths;
    LexiconDepthToggle depth(LexiconDepth::scholar, [&depths](LexiconDepth value) { depths.append(value); });
    depth.show();
    // Segment 1 is the depth the switch started with, and its tap is reported all the same.
    TestSupport::tapCentre(depth.segments().at(1));
    TestSupport::tapCentre(depth.segments().at(0));
    EXPECT_EQ(depths, QList<LexiconDepth>({LexiconDepth::scholar, LexiconDepth::reader}));
    EXPECT_EQ(depth.segments().at(0)->label(), QStringLiteral("Reader"));

    QList<bool> tables;
    LexiconViewToggle view(false, [&tables](bool table) { tables.append(table); });
    view.show();
    TestSupport::tapCentre(view.segments().at(0));
    TestSupport::tapCentre(view.segments().at(1));
    EXPECT_EQ(tables, QList<bool>({false, true}));
    EXPECT_EQ(view.segments().at(1)->label(), QStringLiteral("Table"));

    QList<LexemeMeasure> measures;
    LexiconMeasureToggle measure(LexemeMeasure::raw, [&measures](LexemeMeasure value) { measures.append(value); });
    measure.show();
    EXPECT_EQ(measure.findChild<QLabel *>()->text(), QStringLiteral("Measure"));
    // The measure starts as raw, so the tap on the first segment is a real change to the rate.
    TestSupport::tapCentre(measure.segmentedSwitch()->segments().at(0));
    EXPECT_EQ(measures, QList<LexemeMeasure>({LexemeMeasure::ratePerThousand}));
    EXPECT_EQ(measure.segmentedSwitch()->segments().at(0)->label(), QStringLiteral("Per 1,000"));
}

// The bar is built once without filters and once with all three.
TEST(LexiconFilterBar, ItsItemsComeInOrderAndAChipClearsItsFilter)
{
    // Reader depth without filters leaves nothing to show, so the bar must take up no height.
    LexiconFilterBar none(lexiconFilterItems(LexiconDepth::reader, std::nullopt, std::nullopt, std::nullopt), LexemeMeasure::raw, {});
    EXPECT_EQ(none.sizeHint().height(), 0);
    EXPECT_FALSE(none.isVisibleTo(&none) && none.height() > 0);

    QStringList cleared;
    LexiconFilterBar::Callbacks callbacks;
    callbacks.clearBook = [&cleared] { cleared.append("book"); };
    callbacks.clearCell = [&cleared] { cleared.append("cell"); };
    callbacks.clearRendering = [&cleared] { cleared.append("rendering"); };
    TestSupport::PalettePage page;
    // At 300 pixels the switch and three chips cannot share one line, which the wrapping check
    // below relies on.
    page.resize(300, 200);
    auto *column = new QVBoxLayout(&page);
    auto *bar = new LexiconFilterBar(
        lexiconFilterItems(LexiconDepth::scholar, QStringLiteral("Romans"), QStringLiteral("genitive singular"), QStringLiteral("love")),
        LexemeMeasure::ratePerThousand, callbacks);
    column->addWidget(bar);
    column->addStretch(1);
    page.show();
    pumpFrame();
    ASSERT_NE(bar->measureToggle(), nullptr);
    ASSERT_EQ(bar->chips().size(), 3);
    // The rendering is passed in as plain love, and the quotation marks are added for the chip.
    EXPECT_EQ(bar->chips().at(2)->label(), QStringLiteral("“love”"));
    // Narrow: the chips wrap onto further lines below the switch.
    EXPECT_GT(bar->chips().at(2)->mapTo(&page, QPoint()).y(), bar->measureToggle()->mapTo(&page, QPoint()).y());
    // The callbacks just note their names and leave the bar as it is, so the chips remain in place
    // through the loop. The result proves both the order of the chips and which callback each one
    // runs.
    for (LexiconFilterChip *chip : bar->chips()) {
        TestSupport::tapCentre(chip);
    }
    EXPECT_EQ(cleared, QStringList({"book", "cell", "rendering"}));
    EXPECT_EQ(LexiconMethodNote::points().size(), 3);
    EXPECT_TRUE(LexiconMethodNote::points().at(2).startsWith(QStringLiteral("Rates beat counts.")));
}
