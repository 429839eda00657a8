// The lexeme page's describing sections over the generated lexicons and lemma index: the
// definition's pills and selected source, the canon card's measure by depth, its list
// below 760 keeping its order, the chapter line of the filtered book, the distribution's
// division and Clear, panels keyed by
// their subject and kept across a rebuild, four pins, and grabs of G0026 and H0430.

#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/lexicon/domain/lexicon_scale.h"
#include "features/lexicon/presentation/screens/lexeme_screen_card.h"
#include "features/lexicon/presentation/screens/lexeme_screen_sections.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_list.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_strip.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "features/lexicon/presentation/widgets/lexeme_history_panel.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexicon/presentation/widgets/lexicon_theme_sets.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "shared/widgets/canon_distribution_card.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/lexicon_online_notice.h"

#include "bootstrap/feature_views.h"
#include "lexeme_page_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Opens the page of a word over the generated lexicons and checks its describing sections, along
// with the canon, chapter line and distribution sections of the other tabs. A test changes the
// filter, depth, measure or pins on the fixture's shared world, lets events run, and looks the
// section up again with shown(), which polls until a widget of the wanted type is there. Several
// tests also compare pointers or build counts, to show what a change leaves alone. Other tabs have
// to be set and built before their sections can be read.
class LexemeOverviewSectionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installFeatureViews();
        if (!LexemePageWorld::generated()) {
            GTEST_SKIP() << "the lexicon assets were not generated";
        }
    }

    std::unique_ptr<LexemeScreen> open(const QString &strong, QSize size = QSize(1400, 900))
    {
        auto screen = std::make_unique<LexemeScreen>(strong, world.deps());
        screen->resize(size);
        screen->show();
        // No tab is chosen here: a test reads the one the screen opens on, or calls setTab() and
        // buildNow() itself. A timeout is recorded as a failure but still returns the screen.
        EXPECT_TRUE(LexemePageWorld::waitForBody(*screen));
        return screen;
    }

    // The section's content once it shows something.
    template<typename T>
    T *shown(LexemeScreen &screen, LexemeSection section)
    {
        T *found = nullptr;
        TestSupport::waitFor(
            [&] {
                QCoreApplication::processEvents();
                LexemeSectionView *view = screen.state().section(section);
                // findChild() looks at descendants only and so never returns the content itself. A
                // match inside the content wins over the content.
                found = view && view->content() ? view->content()->findChild<T *>() : nullptr;
                if (!found && view && view->content()) {
                    // Covers sections whose content is itself the wanted widget, as when a
                    // LexemeCard is asked for. T must be a Q_OBJECT class for this cast to
                    // compile.
                    found = qobject_cast<T *>(view->content());
                }
                return found != nullptr;
            },
            std::chrono::seconds(30));
        // Null if nothing of type T came within 30 seconds, so tests assert on it before going on.
        return found;
    }

    LexemePageWorld world;
};

// The source name under the entry shown.
QString overviewSourceLabel(const LexemeCard &card)
{
    QString shown;
    for (const QLabel *label : card.findChildren<QLabel *>()) {
        // Visibility is asked relative to the card, so labels hidden inside it are passed over,
        // whether or not the card itself is on screen.
        if (label->isVisibleTo(&card)) {
            // Overwritten by each visible label, so the last one wins. The helper therefore relies
            // on the source name coming after the text of the entry.
            shown = label->text();
        }
    }
    return shown;
}

// Returns the first row of pills visible within the card, or null if there is none. Hidden rows
// are skipped, so a test never taps pills the reader cannot see.
LexiconSourcePills *overviewPills(const LexemeCard &card)
{
    for (LexiconSourcePills *pills : card.findChildren<LexiconSourcePills *>()) {
        if (pills->isVisibleTo(&card)) {
            return pills;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(LexemeOverviewSectionsTest, TheDefinitionShowsTheSelectedSourceAndItsPills)
{
    auto screen = open("G0026");
    auto *card = shown<LexemeCard>(*screen, LexemeSection::definition);
    ASSERT_NE(card, nullptr);
    auto *pills = overviewPills(*card);
    ASSERT_NE(pills, nullptr) << "Abbott-Smith and Strong's both have the word";
    // Two pills are needed because the second, at index 1, is tapped further down.
    ASSERT_GE(pills->pills().size(), 2);
    EXPECT_EQ(card->title(), "Definition");
    EXPECT_EQ(card->subtitle(), "Lexicons disagree, and the disagreements are informative — compare them.");
    EXPECT_TRUE(pills->pills().first()->isSelected());
    const QString firstSource = overviewSourceLabel(*card);

    // A source the word has no entry from: the first stays shown and marked.
    world.computations->setSelectedSource(QStringLiteral("no-such-source"));
    // The card and its pills are looked up again after each change of source, since the section
    // may have built new ones.
    card = shown<LexemeCard>(*screen, LexemeSection::definition);
    EXPECT_TRUE(overviewPills(*card)->pills().first()->isSelected());

    TestSupport::tapCentre(overviewPills(*card)->pills().at(1));
    TestSupport::pumpFrame();
    card = shown<LexemeCard>(*screen, LexemeSection::definition);
    EXPECT_TRUE(overviewPills(*card)->pills().at(1)->isSelected());
    // Only a difference is required. The test so proves that the entry changed with the pill,
    // without tying itself to the name of a lexicon.
    EXPECT_NE(overviewSourceLabel(*card), firstSource);
}

TEST_F(LexemeOverviewSectionsTest, TheCanonCardShadesPerThousandAtTheReaderDepthAndKeepsItsPanel)
{
    auto screen = open("G0026");
    // Depth and measure are set before the data tab is built, so the canon card's first subtitle
    // already speaks of raw counts.
    world.view().setDepth(LexiconDepth::scholar);
    world.view().setMeasure(LexemeMeasure::raw);
    screen->state().setTab(LexemeTab::data);
    screen->state().buildNow();
    auto *card = shown<LexemeCard>(*screen, LexemeSection::canon);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title(), "Where this word lives");
    EXPECT_TRUE(card->subtitle()->startsWith("Shaded by raw occurrence count"));
    ASSERT_NE(card->findChild<LexemeCanonStrip *>(), nullptr) << "the strip from 760";
    auto *panel = card->findChild<LexemeChartInsightPanel *>();
    ASSERT_NE(panel, nullptr);
    // The name carries the word's id, which ties the panel to its subject: a change of filter
    // keeps the subject, and so the panel.
    EXPECT_EQ(panel->objectName(), "ci-canon-G0026");

    // The same word's panel survives a filter change; the table choice too.
    card->setShowTable(true);
    world.view().toggleBookFilter(QStringLiteral("romans"));
    QCoreApplication::processEvents();
    card = shown<LexemeCard>(*screen, LexemeSection::canon);
    // Compares addresses: it must be the very same widget and not a new one with equal content, or
    // whatever state the panel holds would be lost.
    EXPECT_EQ(card->findChild<LexemeChartInsightPanel *>(), panel);
    EXPECT_TRUE(card->showsTable());

    // The reader depth overrides the measure but does not overwrite it. Raw stays stored, and the
    // return to scholar below shows it again with no second setMeasure().
    world.view().setDepth(LexiconDepth::reader);
    screen->state().buildNow();
    card = shown<LexemeCard>(*screen, LexemeSection::canon);
    EXPECT_TRUE(card->subtitle()->startsWith("Every book of the Greek New Testament")) << "the reader always reads per 1,000";
    world.view().setDepth(LexiconDepth::scholar);
    screen->state().buildNow();
    card = shown<LexemeCard>(*screen, LexemeSection::canon);
    EXPECT_TRUE(card->subtitle()->startsWith("Shaded by raw")) << "the stored measure comes back";
}

TEST_F(LexemeOverviewSectionsTest, BelowSevenSixtyTheCanonListKeepsItsOrder)
{
    // 700 wide is below the limit of 760, so the section holds a list where the wider screens have
    // the strip.
    auto screen = open("G0026", QSize(700, 900));
    screen->state().setTab(LexemeTab::data);
    // The order is kept in the screen's state and not in the list, so it outlasts a list that the
    // filter change replaces.
    screen->state().setCanonSort(CanonListSort::ranked);
    screen->state().buildNow();
    auto *list = shown<LexemeCanonList>(*screen, LexemeSection::canon);
    ASSERT_NE(list, nullptr);
    world.view().toggleBookFilter(QStringLiteral("romans"));
    QCoreApplication::processEvents();
    list = shown<LexemeCanonList>(*screen, LexemeSection::canon);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->rows().size(), 2);
    EXPECT_EQ(screen->state().canonSort(), CanonListSort::ranked);
    TestSupport::saveGrab(screen->grab().toImage(), "lexeme-G0026-data-700-list-ranked");
}

TEST_F(LexemeOverviewSectionsTest, ABookTappedOnTheStripAddsItsChapterLine)
{
    auto screen = open("G0026");
    screen->state().setTab(LexemeTab::data);
    screen->state().buildNow();
    auto *strip = shown<LexemeCanonStrip>(*screen, LexemeSection::canon);
    ASSERT_NE(strip, nullptr);
    LexemeSectionView *line = screen->state().section(LexemeSection::chapterLine);
    ASSERT_NE(line, nullptr);
    // The section itself exists from the start and only its content is missing, so the same
    // section pointer can be followed through the whole test.
    EXPECT_EQ(line->content(), nullptr) << "no book filter, no chapter line";

    // The strip's books are cells and not child widgets, so the book is found by its accessible
    // name. Only the start is compared, as more text may follow the book. -1 means not found and
    // is ruled out before the index is used.
    int romans = -1;
    for (int i = 0; i < strip->accessibleCellCount(); ++i) {
        if (strip->accessibleCellName(i).startsWith("Romans")) {
            romans = i;
        }
    }
    ASSERT_GE(romans, 0);
    TestSupport::tapAt(strip, strip->cellRect(romans).center());
    QCoreApplication::processEvents();
    // The filter holds the book's id in lower case, not the name the cell shows.
    ASSERT_EQ(world.view().bookFilter(), "romans");
    auto *card = shown<LexemeChapterLineCard>(*screen, LexemeSection::chapterLine);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->card(), nullptr);
    EXPECT_EQ(card->card()->title(), "In Romans, by chapter");
    const auto &dossier = world.computations->dossier().value();
    // Checked on two levels, because the computed value can be absent and what it holds can be
    // empty too. Reading the headword needs both.
    ASSERT_TRUE(dossier && *dossier);
    EXPECT_EQ(card->card()->texts().caption, (*dossier)->headword());
    // Ends on a chart or on a note, whichever comes first. If the card answers with a note, the
    // next check fails at once and prints it, without waiting out the full minute.
    EXPECT_TRUE(TestSupport::waitFor([card] { return card->chart() || card->noteText(); }, std::chrono::seconds(60)));
    EXPECT_NE(card->chart(), nullptr) << card->noteText().value_or(QString()).toStdString();

    // A change the line does not read leaves it as it is.
    const int builds = line->builds();
    world.view().setMeasure(LexemeMeasure::raw);
    QCoreApplication::processEvents();
    EXPECT_EQ(line->builds(), builds);

    screen->state().scrollArea()->ensureWidgetVisible(line, 0, 0);
    // The condition is never true, so this is a plain pause of 300 ms before the grab, which lets
    // the scrolled page settle.
    TestSupport::waitFor([] { return false; }, std::chrono::milliseconds(300));
    TestSupport::saveGrab(screen->grab().toImage(), "lexeme-G0026-data-chapter-line-romans");
    card->openButton()->click();
    // The route carries both the book and the word, so the page it leads to can open on the same
    // pair.
    EXPECT_EQ(world.router.location(), "/insights/romans?strong=G0026");

    world.view().toggleBookFilter(QStringLiteral("romans"));
    QCoreApplication::processEvents();
    EXPECT_EQ(line->content(), nullptr) << "the same book again clears the filter and the line";
}

TEST_F(LexemeOverviewSectionsTest, TheDistributionCollapsesADivisionAndClearsBoth)
{
    auto screen = open("G0026");
    screen->state().setTab(LexemeTab::occurrences);
    screen->state().buildNow();
    auto *card = shown<CanonDistributionCard>(*screen, LexemeSection::distribution);
    ASSERT_NE(card, nullptr);
    LexemeSectionView *section = screen->state().section(LexemeSection::distribution);
    // Finds the row anew on each call. A tap can rebuild the card, and a row kept from before it
    // could already be deleted.
    const auto pauline = [&]() -> CanonDivisionRow * {
        for (CanonDivisionRow *row : section->content()->findChild<CanonDistributionCard *>()->rows()) {
            if (row->division() == BibleCanonDivision::paulineEpistles) {
                return row;
            }
        }
        return nullptr;
    };
    ASSERT_NE(pauline(), nullptr);
    TestSupport::tapCentre(pauline());
    QCoreApplication::processEvents();
    // The first tap opens the division: its books card now stands in the section.
    ASSERT_NE(section->content()->findChild<CanonDivisionBooksCard *>(), nullptr);
    TestSupport::saveGrab(screen->grab().toImage(), "lexeme-G0026-occurrences-pauline");

    world.view().toggleBookFilter(QStringLiteral("romans"));
    QCoreApplication::processEvents();
    // Taken after the filter's events have been handled, so the rebuild caused by the filter is
    // already in the count.
    const int builds = section->builds();
    world.view().setDepth(world.view().depth());
    QCoreApplication::processEvents();
    EXPECT_EQ(section->builds(), builds) << "only the book filter and the measure are read";

    // A second tap on the same row closes the division again. The open division and the book
    // filter are separate states, so the filter stays.
    TestSupport::tapCentre(pauline());
    QCoreApplication::processEvents();
    EXPECT_EQ(section->content()->findChild<CanonDivisionBooksCard *>(), nullptr);
    EXPECT_EQ(world.view().bookFilter(), "romans") << "collapsing keeps the filter";

    // Opens the division once more, so that Clear meets both an open division and a book filter
    // and has to remove the two together.
    TestSupport::tapCentre(pauline());
    QCoreApplication::processEvents();
    QToolButton *clear = section->content()->findChild<CanonDistributionCard *>()->clearButton();
    ASSERT_NE(clear, nullptr);
    clear->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(section->content()->findChild<CanonDivisionBooksCard *>(), nullptr);
    EXPECT_EQ(world.view().bookFilter(), std::nullopt);
}

// The measure switch stands above the distribution: per 1,000 words each division and book
// shows its rate, raw its count, and the bars follow.
TEST_F(LexemeOverviewSectionsTest, TheDistributionsFiguresFollowTheMeasure)
{
    auto screen = open("G0026");
    world.view().setDepth(LexiconDepth::scholar);
    world.view().setMeasure(LexemeMeasure::ratePerThousand);
    screen->state().setTab(LexemeTab::occurrences);
    screen->state().buildNow();
    ASSERT_NE(shown<CanonDistributionCard>(*screen, LexemeSection::distribution), nullptr);
    LexemeSectionView *section = screen->state().section(LexemeSection::distribution);
    const auto &dossier = world.computations->dossier().value();
    ASSERT_TRUE(dossier && *dossier && (*dossier)->stats);
    // A copy, so the expected figures are worked out from fixed numbers, whatever the computations
    // do after the measure changes.
    const LexemeStats stats = *(*dossier)->stats;
    // Reads the figures off the rows on each call, so the same lambda serves before and after the
    // measure changes.
    const auto figures = [&] {
        QHash<BibleCanonDivision, QString> out;
        for (CanonDivisionRow *row : section->content()->findChild<CanonDistributionCard *>()->rows()) {
            out.insert(row->division(), row->figure());
        }
        return out;
    };
    // The division's rate comes from summed counts and summed words, not from averaging the books'
    // rates. Two books with 10 uses in 2,000 words and 10 in 8,000 give 20 × 1000 / 10,000 = 2 per
    // thousand, while the average of their rates, 5 and 1.25, would be 3.125.
    int paulineCount = 0;
    int paulineWords = 0;
    for (const LexemeBookStat &book : stats.books) {
        if (divisionForBookId(book.bookId) == BibleCanonDivision::paulineEpistles) {
            paulineCount += book.count;
            paulineWords += book.words;
        }
    }
    // Keeps the division below from dividing by zero.
    ASSERT_GT(paulineWords, 0);
    // The factor 1000.0 makes this floating point arithmetic. With whole numbers the fraction
    // would be cut off and the text would not match.
    EXPECT_EQ(figures().value(BibleCanonDivision::paulineEpistles), formatMeasure(true, paulineCount * 1000.0 / paulineWords));
    // Makes sure the rate and the count read differently, as otherwise the switch to raw below
    // would prove nothing.
    EXPECT_NE(figures().value(BibleCanonDivision::paulineEpistles), QString::number(paulineCount));

    world.view().setMeasure(LexemeMeasure::raw);
    QCoreApplication::processEvents();
    EXPECT_EQ(figures().value(BibleCanonDivision::paulineEpistles), QString::number(paulineCount));
}

TEST_F(LexemeOverviewSectionsTest, HistoryPeerGroupRootFamilyAndFourPins)
{
    auto screen = open("H0430");
    auto *history = shown<LexemeHistoryPanel>(*screen, LexemeSection::wordHistory);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->objectName(), "hist-H0430");
    auto *tab = shown<RootFamilyTab>(*screen, LexemeSection::rootFamily);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->objectName(), "root-family-H0430");
    auto *family = screen->state().section(LexemeSection::rootFamily)->content()->findChild<LexemeChartInsightPanel *>();
    ASSERT_NE(family, nullptr);
    // Only the start of the name is checked: this panel is keyed by an id of the family, which
    // need not be that of the word on show.
    EXPECT_TRUE(family->objectName().startsWith("root-family-insight-H"));
    TestSupport::saveGrab(screen->grab().toImage(), "lexeme-H0430-overview-1400");

    // A second screen on the same world, so both share its filters and pins.
    auto love = open("G0026");
    auto *peers = shown<LexiconThemeHeroCard>(*love, LexemeSection::peerGroup);
    ASSERT_NE(peers, nullptr);
    EXPECT_EQ(peers->exploreLabel(), "Compare across the canon");
    TestSupport::tapCentre(peers->exploreStrip());
    QCoreApplication::processEvents();
    // The strip does not leave the page but moves it to the data tab, which is why the overview is
    // set again further down.
    EXPECT_EQ(love->state().tab(), LexemeTab::data);

    // Four other words fill the pins. G0026 is not among them, so its own button would be asking
    // for a fifth.
    for (const char *id : {"G0025", "G5368", "G2309", "G0040"}) {
        world.view().togglePinned(QString::fromLatin1(id));
    }
    love->state().setTab(LexemeTab::overview);
    love->state().buildNow();
    auto *dossier = shown<LexemeDossierCard>(*love, LexemeSection::dossier);
    ASSERT_NE(dossier, nullptr);
    EXPECT_FALSE(dossier->pinButton()->isEnabled()) << "four words pinned: no more";
    // Goes past the disabled button straight to the view state, to show that the limit of four is
    // held there as well and not just in the button.
    world.view().togglePinned(QStringLiteral("G0026"));
    EXPECT_EQ(world.view().pinned().size(), 4) << "no fifth word";
}

TEST_F(LexemeOverviewSectionsTest, GrabsOfTheOverview)
{
    // Two depths at two sizes give four grabs, each from a new screen, so no scroll position or
    // tab carries over.
    for (const LexiconDepth depth : {LexiconDepth::scholar, LexiconDepth::reader}) {
        world.view().setDepth(depth);
        for (const QSize size : {QSize(1400, 900), QSize(390, 844)}) {
            auto screen = open("G0026", size);
            // Called only to wait: the grab should not be taken before the definition and the peer
            // group are filled.
            shown<LexemeCard>(*screen, LexemeSection::definition);
            shown<LexiconThemeHeroCard>(*screen, LexemeSection::peerGroup);
            TestSupport::waitFor([] { return false; }, std::chrono::milliseconds(300));
            // The parent of the sections is the whole column, so the grab also covers what lies
            // below the visible part of the scroll area.
            QWidget *column = screen->state().sections().first()->parentWidget();
            TestSupport::saveGrab(column->grab().toImage(),
                QStringLiteral("lexeme-G0026-overview-%1-%2").arg(size.width()).arg(depth == LexiconDepth::reader ? "reader" : "scholar"));
        }
    }
    // The loop ends on the reader depth, so scholar has to be set again for the last grab.
    world.view().setDepth(LexiconDepth::scholar);
    auto screen = open("G0026");
    screen->state().setTab(LexemeTab::data);
    screen->state().buildNow();
    // Waits for the strip before the filter is set, so the grab shows the filter applied to a
    // finished strip.
    shown<LexemeCanonStrip>(*screen, LexemeSection::canon);
    world.view().toggleBookFilter(QStringLiteral("romans"));
    QCoreApplication::processEvents();
    TestSupport::saveGrab(screen->state().section(LexemeSection::canon)->grab().toImage(), "lexeme-G0026-canon-strip-romans");
}
