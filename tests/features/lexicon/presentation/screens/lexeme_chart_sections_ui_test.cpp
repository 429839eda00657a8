// The lexeme page's measuring cards over the generated data: the parsing card by depth and
// its badge under a book filter, a rendering tap that filters and opens the occurrences,
// the concordance's subtitle and its growth by 15 up to the total, the comparison with its
// automatic partners and its empty state, and grabs of G3056 and G0026.

#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"
#include "features/lexicon/presentation/screens/lexeme_screen_card.h"
#include "features/lexicon/presentation/screens/lexeme_screen_sections.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "features/lexicon/presentation/widgets/lexeme_forms_list.h"
#include "features/lexicon/presentation/widgets/lexeme_parsing_matrix_card.h"
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"
#include "shared/widgets/navigator_test_page.h"

#include "bootstrap/feature_views.h"
#include "lexeme_page_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Drives a real LexemeScreen over the generated assets and checks the measuring cards of a word
// page. The fixture's world supplies the screen's dependencies, so a test changes the shared view
// state or the computations through it and then reads the outcome off the cards. open() builds a
// screen, waits for its body and builds one tab; card() then polls a section until its content is
// a card the test accepts. Cards are looked up again after a change because a section may have
// replaced its content. The last test hosts the screen in a NavigatorWindow instead, because it
// needs a sheet and a route.
class LexemeChartSectionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installFeatureViews();
        // A skip in SetUp keeps the test body from running, so without the generated assets the
        // tests count as skipped and not as failed.
        if (!LexemePageWorld::generated()) {
            GTEST_SKIP() << "the lexicon assets were not generated";
        }
    }

    std::unique_ptr<LexemeScreen> open(const QString &strong, LexemeTab tab, QSize size = QSize(1400, 900))
    {
        auto screen = std::make_unique<LexemeScreen>(strong, world.deps());
        screen->resize(size);
        screen->show();
        // EXPECT and not ASSERT: a fatal assertion returns void, which a method with a return
        // value cannot do. A body that never comes is recorded as a failure and the test goes on.
        EXPECT_TRUE(LexemePageWorld::waitForBody(*screen));
        // The tab is chosen first, so that buildNow() works on the sections of that tab.
        screen->state().setTab(tab);
        screen->state().buildNow();
        return screen;
    }

    // The section's card once it shows one that `ready` accepts.
    LexemeCard *card(LexemeScreen &screen, LexemeSection section, std::function<bool(LexemeCard *)> ready = {})
    {
        // Keeps the last card looked at. It stays null while the section has no card, so callers
        // assert on it before using it.
        LexemeCard *found = nullptr;
        TestSupport::waitFor(
            [&] {
                // Queued rebuilds and results are delivered before each look, otherwise the poll
                // could keep seeing the same old content.
                QCoreApplication::processEvents();
                LexemeSectionView *view = screen.state().section(section);
                // Looked up afresh on each poll, since content can be replaced between two polls.
                // The cast gives null for content that is not a LexemeCard, and the wait goes on.
                found = view ? qobject_cast<LexemeCard *>(view->content()) : nullptr;
                return found && (!ready || ready(found));
            },
            std::chrono::seconds(60));
        return found;
    }

    // GoogleTest builds a new fixture for each test, so filters, depth and pins start fresh.
    // Screens are locals of the test body and are therefore destroyed before the world they depend
    // on.
    LexemePageWorld world;
};

} // namespace

TEST_F(LexemeChartSectionsTest, TheParsingCardFollowsTheDepthAndABookFilterBadgesTheWholeLemmaCards)
{
    world.view().setDepth(LexiconDepth::scholar);
    auto screen = open("G3056", LexemeTab::data);
    LexemeCard *parsing = card(*screen, LexemeSection::parsing);
    ASSERT_NE(parsing, nullptr);
    EXPECT_EQ(parsing->title(), "How it is parsed");
    EXPECT_EQ(parsing->subtitle(), "Case against number, shaded by how often each parse occurs. Tap a cell to read those occurrences.");
    ASSERT_NE(parsing->findChild<LexemeParsingMatrixCard *>(), nullptr);
    // The baseline for the badge: without a book filter there is none, so the badge found below
    // must come from the filter.
    EXPECT_FALSE(parsing->hasScopeBadge());
    ASSERT_NE(card(*screen, LexemeSection::collocation), nullptr);

    world.view().toggleBookFilter(QStringLiteral("john"));
    for (const LexemeSection section : {LexemeSection::parsing, LexemeSection::collocation}) {
        // The card from before the filter may still be in place, so the wait is for the badge and
        // not just for a card.
        LexemeCard *badged = card(*screen, section, [](LexemeCard *c) { return c->hasScopeBadge(); });
        // Printed as a number so that a failure inside the loop tells which section it was.
        ASSERT_NE(badged, nullptr) << int(section);
        EXPECT_TRUE(badged->hasScopeBadge());
    }
    // Who uses it stands in the Overview.
    screen->state().setTab(LexemeTab::overview);
    screen->state().buildNow();
    LexemeCard *share = card(*screen, LexemeSection::authorShare);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->title(), "Who uses it");
    EXPECT_TRUE(share->hasScopeBadge());
    screen->state().setTab(LexemeTab::data);
    screen->state().buildNow();
    // Picks one cell of the case by number matrix. It shows in the grab and gives the change to
    // the reader depth below something to clear.
    world.view().toggleCellFilter(QStringLiteral("Nominative|Singular"));
    TestSupport::saveGrab(screen->grab().toImage(), "lexeme-G3056-data-scholar");

    world.view().setDepth(LexiconDepth::reader);
    EXPECT_EQ(world.view().cellFilter(), std::nullopt) << "the reader depth clears the cell filter";
    screen->state().buildNow();
    // At the reader depth the same section holds a forms list in place of the matrix. Waiting for
    // the list keeps the scholar card from being taken for the new one.
    parsing = card(*screen, LexemeSection::parsing, [](LexemeCard *c) { return c->findChild<LexemeFormsList *>() != nullptr; });
    ASSERT_NE(parsing, nullptr);
    EXPECT_EQ(parsing->title(), "The endings this word takes");
    TestSupport::saveGrab(screen->grab().toImage(), "lexeme-G3056-data-reader");
    world.view().setDepth(LexiconDepth::scholar);
}

TEST_F(LexemeChartSectionsTest, ARenderingFiltersTheConcordanceAndOpensTheOccurrences)
{
    auto screen = open("G3056", LexemeTab::data);
    LexemeCard *renderings = card(*screen, LexemeSection::renderings);
    ASSERT_NE(renderings, nullptr);
    EXPECT_EQ(renderings->title(), "How your Bible renders it");
    EXPECT_TRUE(renderings->subtitle()->startsWith("Counted by how the KJV aligns to this word"));
    auto *graph = renderings->findChild<WordRenderingsGraph *>();
    ASSERT_NE(graph, nullptr);
    ASSERT_FALSE(graph->inputs().renderings.isEmpty());
    const QString word = graph->inputs().renderings.first().rendering;
    // Calls the handler that the card gave to the graph, with a word the graph really has. This
    // checks what the tap leads to, without depending on where the graph draws the word.
    graph->inputs().onRenderingTap(word);
    EXPECT_EQ(world.view().renderingFilter(), word);
    // One tap does two things: it sets the rendering filter and moves the screen to the
    // occurrences tab. That tab still has to be built before its card can be read.
    EXPECT_EQ(screen->state().tab(), LexemeTab::occurrences);

    screen->state().buildNow();
    LexemeCard *every
        = card(*screen, LexemeSection::concordance, [](LexemeCard *c) { return c->findChild<LexemeConcordanceList *>() != nullptr; });
    ASSERT_NE(every, nullptr);
    // 330 is the count for the whole word in the generated data, so the subtitle stays the same
    // although a rendering filter is on.
    EXPECT_EQ(every->subtitle(), "All 330 places this word occurs.") << "the total is unknown under a rendering filter";
}

TEST_F(LexemeChartSectionsTest, ShowMoreGrowsTheWindowByFifteenUpToTheTotal)
{
    auto screen = open("G3056", LexemeTab::occurrences);
    world.view().toggleBookFilter(QStringLiteral("john"));
    LexemeCard *every
        = card(*screen, LexemeSection::concordance, [](LexemeCard *c) { return c->findChild<LexemeConcordanceList *>() != nullptr; });
    ASSERT_NE(every, nullptr);
    EXPECT_EQ(every->subtitle(), "Scoped to John.");
    TestSupport::saveGrab(screen->grab().toImage(), "lexeme-G3056-occurrences-john");
    int limit = world.view().concordanceLimit();
    // Twelve taps add at most 12 × 15 = 180 to the limit. The loop normally leaves earlier, when
    // the list has no button left.
    for (int step = 0; step < 12; ++step) {
        // Fetched again in each round because the tap before it can rebuild the section, after
        // which the old card and list pointers must not be used.
        every = card(*screen, LexemeSection::concordance, [](LexemeCard *c) { return c->findChild<LexemeConcordanceList *>() != nullptr; });
        auto *list = every->findChild<LexemeConcordanceList *>();
        if (!list->showMoreButton()) {
            break;
        }
        TestSupport::tapCentre(list->showMoreButton());
        QCoreApplication::processEvents();
        // An upper bound and not an equality, so a last step cut short by the total also passes,
        // for example from 30 to 36.
        EXPECT_LE(world.view().concordanceLimit(), limit + 15);
        limit = world.view().concordanceLimit();
    }
    // Read before the card is fetched again, which handles pending events. The comparison at the
    // end shows that the limit does not move on by itself once the button is gone.
    const int atEnd = world.view().concordanceLimit();
    every = card(*screen, LexemeSection::concordance, [](LexemeCard *c) { return c->findChild<LexemeConcordanceList *>() != nullptr; });
    EXPECT_EQ(every->findChild<LexemeConcordanceList *>()->showMoreButton(), nullptr) << "nothing more past the total";
    EXPECT_EQ(world.view().concordanceLimit(), atEnd);
}

TEST_F(LexemeChartSectionsTest, TheComparisonShowsItsAutomaticPartnersThenItsEmptyState)
{
    auto screen = open("G0026", LexemeTab::data);
    LexemeCard *compared = card(*screen, LexemeSection::comparison, [](LexemeCard *c) { return c->findChild<LexemeComparisonCard *>(); });
    ASSERT_NE(compared, nullptr);
    EXPECT_EQ(compared->title(), "Compared");
    EXPECT_TRUE(compared->subtitle()->startsWith("Your Bible renders all of these \"")) << compared->subtitle()->toStdString();
    TestSupport::saveGrab(compared->grab().toImage(), "lexeme-G0026-comparison-auto");
    // Remove every partner: the empty state.
    for (int round = 0; round < 6; ++round) {
        const std::optional<LexemeComparison> &comparison = world.computations->comparison().value();
        if (!comparison || comparison->isEmpty()) {
            break;
        }
        // The ids are copied out first, because the comparison is a reference into the
        // computations, which the call below causes to change.
        QStringList ids;
        for (const ComparisonRow &row : comparison->rows) {
            ids.append(row.id);
        }
        // Hands over the whole set on show together with the id to drop, here the last. This turns
        // the automatic partners into a chosen set with one fewer.
        world.view().adoptComparison(ids, ids.last());
        // Used only for its wait; the card itself is ignored. With three rows on show, it goes on
        // polling until the computed comparison has two or fewer.
        card(*screen, LexemeSection::comparison, [&](LexemeCard *) {
            const auto &next = world.computations->comparison().value();
            return next && next->rows.size() < ids.size();
        });
    }
    compared = card(*screen, LexemeSection::comparison, [](LexemeCard *c) { return c->findChild<LexemeComparisonEmpty *>(); });
    ASSERT_NE(compared, nullptr);
    EXPECT_EQ(compared->subtitle(), "Two or more words laid out across the same books, on one scale.");
    TestSupport::saveGrab(compared->grab().toImage(), "lexeme-G0026-comparison-empty");
}

TEST_F(LexemeChartSectionsTest, OpenInBibleOnTheThirdRowStartsATrailBackToTheWord)
{
    NavigatorWindow root(QSize(1400, 900));
    auto *screen = new LexemeScreen("G3056", world.deps());
    auto *column = new QVBoxLayout(root.page);
    column->setContentsMargins(0, 0, 0, 0);
    // Adding the screen to the layout makes the page its parent, so Qt deletes it with the page
    // and the test holds a plain pointer.
    column->addWidget(screen);
    ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
    screen->state().setTab(LexemeTab::occurrences);
    screen->state().buildNow();
    LexemeCard *every
        = card(*screen, LexemeSection::concordance, [](LexemeCard *c) { return c->findChild<LexemeConcordanceList *>() != nullptr; });
    ASSERT_NE(every, nullptr);
    // Lets the layout settle, since row rectangles read before it would point to the wrong place.
    TestSupport::pumpFrame();
    auto *list = every->findChild<LexemeConcordanceList *>();
    ASSERT_GE(list->rows().size(), 3);
    const QPoint third = list->rowRect(2).center().toPoint();
    QScrollArea *scroll = screen->state().scrollArea();
    // ensureVisible() expects coordinates of the scrolled widget, not of the list, hence this
    // mapping. The margins keep the row 10 pixels from the sides and 80 from the top and bottom
    // edges where possible.
    const QPoint inContent = list->mapTo(scroll->widget(), third);
    scroll->ensureVisible(inContent.x(), inContent.y(), 10, 80);
    TestSupport::pumpFrame();
    // Mapped to the navigator only now: the scroll has moved the list, so a position worked out
    // earlier would miss the row.
    TestSupport::click(&root.navigator, list->mapTo(&root.navigator, third));
    TestSupport::pumpFrame();
    auto *sheet = root.navigator.findChild<VerseActionsSheet *>();
    ASSERT_NE(sheet, nullptr) << "a row opens the verse actions";
    EXPECT_FALSE(world.trail.trail().has_value()) << "nothing starts before Open in Bible";
    // Moves the frame clock on by 400 ms so that the grab does not catch the sheet at its first
    // frame.
    root.frames.advanceInFrames(std::chrono::milliseconds(400));
    TestSupport::pumpFrame();
    TestSupport::saveGrab(root.navigator.grab().toImage(), "lexeme-G3056-verse-actions");
    sheet->actions().first()->click();
    ASSERT_TRUE(TestSupport::waitFor([&] { return world.trail.trail().has_value(); }, std::chrono::seconds(10)));
    // The index counts from zero, so 2 is the third row, the one clicked. The trail starts at that
    // row and not at the top of the list.
    EXPECT_EQ(world.trail.index(), 2);
    EXPECT_EQ(world.trail.trail()->returnRoute, "/lexicon/G3056");
    EXPECT_TRUE(TestSupport::waitFor([&] { return world.router.location().startsWith("/bible"); }, std::chrono::seconds(10)))
        << world.router.location().toStdString();
}
