// The Voice card: the book and chapter bodies, the chapter band's legend, facts and taps,
// the neighbour chips, the notes for a missing record or chapter, and grabs.

#include "features/insights/presentation/widgets/style_card.h"

#include "constants/bible_theme_palettes.h"
#include "features/insights/application/insights_providers.h"
#include "services/assets/asset_source.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"

#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// "daniel": Aramaic 2–7, poetry in 4, shift greatest in 3; "ruth": one chapter, too short;
// "mark": two prose chapters; "bad": fails.
void addStyleFixtures(FakeAssetSource &assets)
{
    // The numbers are picked to show rounding and fallbacks: 16.64 words per verse must read 16.6
    // and a hapax share of 0.524 must read 52%. "adj" is a class with a median but no profile or
    // max entry, and the id "esth/er" holds a slash so that route encoding can be checked.
    assets.add(QStringLiteral("assets/insights/style/daniel.json"), R"({"book": "daniel", "name": "Daniel", "testament": "ot",
        "tokens": 7111, "verses": 357, "wordsPerVerse": 16.64, "eligible": true, "minTokens": 1000,
        "classes": [{"id": "noun", "label": "Nouns"}, {"id": "verb", "label": "Verbs"}, {"id": "adj", "label": "Adjectives"}],
        "profile": {"noun": 300, "verb": 120}, "median": {"noun": 250, "verb": 150, "adj": 40}, "max": {"noun": 400, "verb": 200},
        "vocabulary": {"lemmas": 1065, "hapaxShare": 0.524, "lemmasPer1000": 150},
        "nearest": [{"book": "ezra", "name": "Ezra"}, {"book": "esth/er", "name": "Esther"}], "farthest": {"book": "ps", "name": "Psalms"},
        "chapters": [{"n": 1, "tokens": 500, "verses": 21, "shift": 1}, {"n": 2, "tokens": 1204, "verses": 49, "shift": 2, "aramaic": 0.9},
          {"n": 3, "tokens": 900, "verses": 30, "shift": 4, "aramaic": 1}, {"n": 4, "tokens": 900, "verses": 37, "shift": 1, "aramaic": 1, "poetry": 0.8},
          {"n": 5, "shift": 1, "aramaic": 1}, {"n": 6, "shift": 1, "aramaic": 1}, {"n": 7, "shift": 3, "aramaic": 1}, {"n": 8, "shift": 0.5}],
        "chapterProfiles": {}})");
    assets.add(QStringLiteral("assets/insights/style/ruth.json"),
        R"({"book": "ruth", "testament": "ot", "tokens": 335, "verses": 85, "eligible": false,
        "minTokens": 1000, "chapters": [{"n": 1, "tokens": 335, "verses": 22}]})");
    // There is no minTokens here, no Aramaic or poetry share, and both shifts are equal, so the
    // tests can see what the card falls back to.
    assets.add(QStringLiteral("assets/insights/style/mark.json"),
        R"({"book": "mark", "testament": "nt", "tokens": 2000, "verses": 90, "eligible": true,
        "nearest": [], "chapters": [{"n": 1, "shift": 0}, {"n": 2, "shift": 0}]})");
    // The book id is a number where the other records hold a string, which makes the record fail
    // to load.
    assets.add(QStringLiteral("assets/insights/style/bad.json"), R"({"book": 3})");
}

// Searches the whole tree below root, at any depth, and takes hidden labels too. The tests compare
// complete label texts, so a changed separator or space fails them.
QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

struct StyleCardPage
{
    // The comma expression fills the assets before loads receives their address, so no load can
    // run against an empty source. This works because assets is declared, and so constructed,
    // ahead of loads.
    explicit StyleCardPage(const InsightsScope &scope)
        : loads((addStyleFixtures(assets), &assets))
        , providers([this] {
            InsightsProvidersDeps deps;
            deps.styles = &loads;
            return deps;
        }())
    {
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(12, 12, 12, 12);
        card = new StyleCard(&providers, scope, QStringLiteral("Daniel"), &router, &navigator);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(520, 760);
        page.show();
        // The loading placeholder goes away for failed records as well, so the same wait serves
        // the "bad" and "absent" books.
        TestSupport::waitFor([this] { return !card->findChild<InsightsCardLoading *>(); }, 10s);
        QCoreApplication::processEvents();
    }

    FakeAssetSource assets;
    BookStyleLoads loads;
    InsightsProviders providers;
    StackRouter router{QStringLiteral("/insights/daniel")};
    RecordingNavigator navigator;
    // Declared after the loads, providers, router and navigator, so the page and the card it owns
    // are destroyed before the objects the card points to.
    TestSupport::PalettePage page;
    // Owned by the page, which becomes its parent through the layout; never delete it here.
    StyleCard *card = nullptr;
};

} // namespace

TEST(StyleCard, WholeBookShowsFactsBarsChipsAndTheChapterBand)
{
    StyleCardPage shown(InsightsScope{QStringLiteral("daniel"), std::nullopt});
    const QStringList texts = labelTexts(shown.card);
    EXPECT_TRUE(texts.contains("7,111 words · 16.6 per verse · 1,065 lemmas, 52% used once · 150 distinct per 1,000 words"));
    EXPECT_TRUE(texts.contains("ACROSS THE CHAPTERS"));
    EXPECT_TRUE(texts.contains("Per 1,000 words · the tick is the median Old Testament book"));
    EXPECT_TRUE(texts.contains("Closest first · least like Psalms"));
    // Chapter 3 has the greatest shift, 4. Chapters 2 to 7 each carry an Aramaic share and fold
    // into one range, chapter 2 included at 0.9, and chapter 4 is the one with a poetry share.
    EXPECT_TRUE(texts.contains(
        "Chapter 3 moves furthest from the book's own voice. Chapters 2–7 are Aramaic. Poetry in chapter 4; the rest is prose."));
    for (const char *swatch : {"Prose", "Poetry", "Aramaic"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(swatch))) << swatch;
    }
    EXPECT_EQ(shown.card->texts().hint, "Tap a book or a chapter");

    // A class the values lack: no fill, value 0, tick at the reference.
    const QList<StyleBar *> bars = shown.card->bars();
    ASSERT_EQ(bars.size(), 3);
    // Index 2 is "adj". Its profile entry is missing, so the value is 0; the median gives the tick
    // at 40, and with no max entry the ceiling is that same 40.
    EXPECT_DOUBLE_EQ(bars.at(2)->value(), 0);
    EXPECT_DOUBLE_EQ(bars.at(2)->reference(), 40);
    EXPECT_DOUBLE_EQ(bars.at(2)->ceiling(), 40);

    // A tap at the band's right edge opens the last chapter; a neighbour id reaches the route encoded.
    StyleChapterBand *band = shown.card->band();
    ASSERT_TRUE(band);
    // An x equal to the width lies one past the last pixel, so the band has to clamp it to chapter
    // 8 instead of looking for a ninth.
    band->tapAt(band->width());
    ASSERT_EQ(shown.navigator.locations.size(), 1);
    EXPECT_TRUE(shown.navigator.locations.first().startsWith("/bible?book=daniel&chapter=8&verse=1"))
        << shown.navigator.locations.first().toStdString();

    // The chip is found by its accessible name, which also checks what a screen reader would
    // announce.
    QWidget *esther = nullptr;
    for (QWidget *child : shown.card->findChildren<QWidget *>()) {
        if (child->accessibleName() == QLatin1String("Esther, open its Insights")) {
            esther = child;
        }
    }
    ASSERT_TRUE(esther);
    QTest::mouseClick(esther, Qt::LeftButton);
    // The slash becomes %2F; left bare, it would split the id into two path segments.
    EXPECT_EQ(shown.router.location(), "/insights/esth%2Fer");

    TestSupport::grabBoth(&shown.page, QStringLiteral("style-card-book"));
    // The palette is application-wide state. The dark page is built after the switch, and light is
    // put back at the end so that later tests do not inherit dark.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    StyleCardPage dark(InsightsScope{QStringLiteral("daniel"), std::nullopt});
    TestSupport::grabBoth(&dark.page, QStringLiteral("style-card-book-dark"));
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
}

TEST(StyleCard, ChapterScopeShowsTheChapterAgainstTheWholeBook)
{
    StyleCardPage shown(InsightsScope{QStringLiteral("daniel"), 2});
    const QStringList texts = labelTexts(shown.card);
    // The rank comes from the shifts in falling order: chapter 3 has 4, chapter 7 has 3, chapter 2
    // has 2, hence third of eight.
    EXPECT_TRUE(texts.contains("1,204 words · 49 verses · set in Aramaic · The 3rd most distinct of 8 chapters."))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Per 1,000 words · the tick is the whole book"));
    EXPECT_FALSE(shown.card->band());
    EXPECT_FALSE(shown.card->texts().hint);
    TestSupport::grabBoth(&shown.page, QStringLiteral("style-card-chapter"));

    // The record loads but lists just 8 chapters, so chapter 12 gets its own note, not the one for
    // a missing record.
    StyleCardPage missing(InsightsScope{QStringLiteral("daniel"), 12});
    EXPECT_TRUE(labelTexts(missing.card).contains(StyleCard::kChapterMissing));
}

TEST(StyleCard, ShortBooksProseBooksAndMissingRecords)
{
    StyleCardPage ruth(InsightsScope{QStringLiteral("ruth"), std::nullopt});
    QStringList texts = labelTexts(ruth.card);
    EXPECT_TRUE(texts.contains("Too short to place: 335 words; placing needs 1,000."));
    EXPECT_FALSE(texts.contains("ACROSS THE CHAPTERS"));
    // A single chapter has nothing to be compared with, so neither the heading nor the band
    // appears.
    EXPECT_FALSE(ruth.card->band());
    TestSupport::grabBoth(&ruth.page, QStringLiteral("style-card-too-short"));

    // Eligible with no neighbours: the too-short sentence; prose only: one swatch, the shift sentence alone.
    StyleCardPage mark(InsightsScope{QStringLiteral("mark"), std::nullopt});
    texts = labelTexts(mark.card);
    // The empty neighbour list alone leads to this sentence, though 2,000 words are enough; the
    // absent minTokens reads as 0.
    EXPECT_TRUE(texts.contains("Too short to place: 2,000 words; placing needs 0."));
    EXPECT_TRUE(texts.contains("Prose"));
    EXPECT_FALSE(texts.contains("Poetry"));
    EXPECT_FALSE(texts.contains("Aramaic"));
    EXPECT_TRUE(texts.contains("Taller = further from the book's own voice"));
    // Both shifts are 0, and the tie goes to the earlier chapter.
    EXPECT_TRUE(texts.contains("Chapter 1 moves furthest from the book's own voice."));

    // A record that cannot be read and one that was never added must end in the same note, with
    // the footnote still in place.
    for (const char *book : {"bad", "absent"}) {
        StyleCardPage none(InsightsScope{QString::fromUtf8(book), std::nullopt});
        EXPECT_TRUE(labelTexts(none.card).contains(StyleCard::kNotInstalled)) << book;
        EXPECT_EQ(none.card->texts().footnote, StyleCard::kFootnote);
    }
}
