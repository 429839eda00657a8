// The renderings card and the history section of the word study.

#include "features/bible/presentation/widgets/word_renderings_graph.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "features/lexicon/presentation/widgets/lexeme_history_panel.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "features/lexicon/presentation/widgets/word_study_history_section.h"
#include "shared/widgets/segmented_tabs.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/errors.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using TestSupport::tapCentre;

QStringList labelTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root)) {
            texts.append(label->text());
        }
    }
    return texts;
}

WordStudyResult loved()
{
    WordStudyResult result;
    result.word = "loved";
    result.strongNumber = "G0025";
    result.hasStrongNumber = true;
    result.renderings = {{"love", 74}, {"loved", 47}, {"lovest", 5}, {"loveth", 23}, {"beloved", 7}};
    return result;
}

WordStudyOccurrence occurrence(const QString &bookId, int chapter, int verse, const QString &rendering)
{
    WordStudyOccurrence o;
    o.bookId = bookId;
    o.chapter = chapter;
    o.verse = verse;
    o.renderings = {rendering};
    return o;
}

} // namespace

TEST(WordRenderingsMapCard, WithoutANumberIsTheFramedGraphAlone)
{
    WordRenderingsMapCard card(loved(), std::nullopt);
    EXPECT_FALSE(card.tabs());
    const QList<WordRenderingsGraph *> graphs = card.findChildren<WordRenderingsGraph *>();
    ASSERT_EQ(graphs.size(), 1);
    EXPECT_EQ(graphs.first()->title(), "Top Renderings");
    WordRenderingsMapCard empty(loved(), QString());
    EXPECT_FALSE(empty.tabs());
}

TEST(WordRenderingsMapCard, ConnectionsListTheRenderingsWithTheirVersesWhichOpenTheReader)
{
    Promise<QList<WordStudyOccurrence>> occurrences;
    QList<ConnectionVerse> opened;
    WordRenderingsMapDeps deps;
    deps.occurrences
        = [&occurrences](WordStudyResult) -> QCoro::Task<QList<WordStudyOccurrence>> { co_return co_await occurrences.future(); };
    deps.openVerse = [&opened](const ConnectionVerse &verse) { opened.append(verse); };
    // A word without a family: two tabs.
    deps.rootFamilies
        = []() -> QCoro::Task<std::shared_ptr<const RootFamilyIndex>> { co_return std::make_shared<const RootFamilyIndex>(); };
    WordRenderingsMapCard card(loved(), QString("G0025"), deps);
    card.resize(420, 600);
    card.show();

    ASSERT_TRUE(card.tabs());
    EXPECT_EQ(card.tabs()->buttons().size(), 2);
    EXPECT_EQ(card.shownTab(), WordRenderingsMapCard::Tab::renderings);
    EXPECT_EQ(card.findChildren<WordRenderingsGraph *>().size(), 1);

    tapCentre(card.tabs()->buttons().at(1));
    ASSERT_TRUE(TestSupport::waitFor([&card] { return card.connections() != nullptr; }));
    EXPECT_EQ(card.shownTab(), WordRenderingsMapCard::Tab::connections);
    EXPECT_EQ(card.connections()->objectName(), "connections-G0025");
    EXPECT_TRUE(card.connections()->loading());

    occurrences.setValue({occurrence("john", 3, 16, "loved"), occurrence("john", 14, 21, "loveth"), occurrence("romans", 8, 37, "loved"),
        occurrence("matthew", 5, 44, "love")});
    ASSERT_TRUE(TestSupport::waitFor([&card] { return !card.connections()->loading(); }));
    const QStringList labels = labelTexts(card.connections());
    EXPECT_TRUE(labels.contains(LexemeConnectionsTab::introText()));
    EXPECT_TRUE(labels.contains("RENDERINGS"));
    EXPECT_TRUE(labels.contains("in your Bible"));
    EXPECT_TRUE(labels.contains("“love”"));
    EXPECT_TRUE(labels.contains("74×"));
    // The fifth rendering is folded into the last row.
    EXPECT_TRUE(labels.contains("+1 other"));
    EXPECT_TRUE(labels.contains("Also in your Bible: “lovest” — 5 times"));
    EXPECT_FALSE(labels.contains("“lovest”"));
    EXPECT_TRUE(card.connections()->note().isEmpty());

    const QList<ConnectionVerseChip *> chips = card.connections()->verseChips();
    ASSERT_EQ(chips.size(), 4);
    ConnectionVerseChip *romans = nullptr;
    for (ConnectionVerseChip *chip : chips) {
        if (chip->verse().bookId == "romans") {
            romans = chip;
        }
    }
    ASSERT_TRUE(romans);
    tapCentre(romans);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), romans->verse());
    EXPECT_EQ(opened.first().chapter, 8);

    // Back on the renderings, and a fresh connections tab asks again.
    tapCentre(card.tabs()->buttons().at(0));
    ASSERT_TRUE(TestSupport::waitFor([&card] { return card.shownTab() == WordRenderingsMapCard::Tab::renderings; }));
    EXPECT_FALSE(card.connections());
}

TEST(WordRenderingsMapCard, AWordWithAFamilyGetsTheRootFamilyTabOnceTheIndexLoads)
{
    Promise<std::shared_ptr<const RootFamilyIndex>> families;
    WordRenderingsMapDeps deps;
    deps.rootFamilies = [&families]() -> QCoro::Task<std::shared_ptr<const RootFamilyIndex>> { co_return co_await families.future(); };
    WordRenderingsMapCard card(loved(), QString("G25"), deps);
    card.resize(420, 700);
    card.show();
    ASSERT_TRUE(card.tabs());
    EXPECT_EQ(card.tabs()->buttons().size(), 2) << "no family tab while the index loads";
    families.setValue(std::make_shared<const RootFamilyIndex>(parseRootFamilies(R"({"families": [{"r": "G25",
        "m": [["G25", "ἀγαπάω", "agapaō", "to love", 143, 0], ["G26", "ἀγάπη", "agapē", "love", 116, 0, "G25"]], "u": []}],
        "index": {"G25": 0, "G26": 0}})")));
    ASSERT_TRUE(TestSupport::waitFor([&card] { return card.family() != nullptr; }));
    ASSERT_EQ(card.tabs()->buttons().size(), 3);
    tapCentre(card.tabs()->buttons().at(2));
    TestSupport::pumpFrame();
    EXPECT_EQ(card.shownTab(), WordRenderingsMapCard::Tab::family);
    const QList<RootFamilyTab *> tabs = card.findChildren<RootFamilyTab *>();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs.first()->objectName(), "family-G25");
    // A chosen family tab shows the renderings while there is no family, the choice kept.
    EXPECT_EQ(WordRenderingsMapCard::shownFor(WordRenderingsMapCard::Tab::family, false), WordRenderingsMapCard::Tab::renderings);
    EXPECT_EQ(WordRenderingsMapCard::shownFor(WordRenderingsMapCard::Tab::connections, false), WordRenderingsMapCard::Tab::connections);
}

TEST(WordRenderingsMapCard, ConnectionsSayWhenTheyFailedOrFoundNothing)
{
    const struct
    {
        bool fails;
        QList<WordRenderingStat> renderings;
        QString note;
    } cases[] = {
        {true, loved().renderings, LexemeConnectionsTab::failedText()},
        {false, {}, LexemeConnectionsTab::emptyText()},
    };
    for (const auto &c : cases) {
        WordStudyResult result = loved();
        result.renderings = c.renderings;
        WordRenderingsMapDeps deps;
        const bool fails = c.fails;
        deps.occurrences = [fails](WordStudyResult) -> QCoro::Task<QList<WordStudyOccurrence>> {
            if (fails) {
                throw StateError("offline");
            }
            co_return QList<WordStudyOccurrence>();
        };
        LexemeConnectionsTab tab(result, deps);
        ASSERT_TRUE(TestSupport::waitFor([&tab] { return !tab.loading(); }));
        EXPECT_EQ(tab.note(), c.note);
        EXPECT_TRUE(labelTexts(&tab).contains(c.note));
        EXPECT_FALSE(labelTexts(&tab).contains("RENDERINGS"));
    }
}

TEST(WordStudyHistorySection, ShowsTheCompactHistoryPanelOrNothingWithoutItsRecord)
{
    auto index = std::make_shared<const LexemeIndex>(LexemeIndex::parse(R"({"corpora": {"TAGNT": {
        "books": {"john": 1000, "1-john": 500, "jude": 100}, "order": ["john", "1-john", "jude"],
        "lemmas": {"G0025": {"n": 10, "v": 8, "b": {"john": 6, "1-john": 4}}}}}})"));
    Promise<std::shared_ptr<const LexemeIndex>> loading;
    WordStudyHistorySection::IndexLoad load
        = [&loading]() -> QCoro::Task<std::shared_ptr<const LexemeIndex>> { co_return co_await loading.future(); };

    WordStudyHistorySection found("G0025", "ἀγαπάω", load);
    WordStudyHistorySection missing("G9999", "x", load);
    WordStudyHistorySection hebrew("H0430", "אֱלֹהִים", load);
    EXPECT_EQ(found.objectName(), "wsh-G0025");
    EXPECT_TRUE(found.isHidden());
    loading.setValue(index);
    ASSERT_TRUE(TestSupport::waitFor([&found] { return found.stats().has_value(); }));
    EXPECT_FALSE(found.isHidden());
    const QStringList labels = labelTexts(&found);
    EXPECT_TRUE(labels.contains("WORD HISTORY"));
    EXPECT_TRUE(labels.contains("Its arc from the ancient world into Scripture."));
    ASSERT_NE(found.panel(), nullptr);
    EXPECT_EQ(found.panel()->objectName(), "wsh-G0025");
    EXPECT_EQ(found.panel()->model().phase(), LexemeInsightPhase::idle) << "nothing is asked before Trace";
    found.resize(360, found.sizeHint().height());
    TestSupport::saveGrab(found.grab().toImage(), QStringLiteral("word-study-history-compact"));

    // No record, or no corpus: no room at all.
    EXPECT_TRUE(missing.isHidden());
    EXPECT_FALSE(missing.stats());
    EXPECT_TRUE(hebrew.isHidden());
    EXPECT_FALSE(hebrew.stats());
}
