// The source-text panel's state: one alignment load, the seed, the failure state, taps that
// expand a collapsed sheet, and the view switch with its usage counts.

#include "features/bible/application/source_text/original_text_panel_state.h"

#include "original_text_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

Task<std::optional<OriginalTextAlignment>> panelStateFailure()
{
    throw std::runtime_error("tagged book unreadable");
    co_return std::nullopt;
}

// A panel state over the hand-made verse, recording loads, counts and expand requests.
struct PanelStateHarness
{
    int loads = 0;
    QStringList counted;
    int expandRequests = 0;
    std::optional<OriginalTextAlignment> answer = OriginalTextFixture::greekVerse();
    bool fail = false;

    std::unique_ptr<OriginalTextPanelState> make(std::optional<QString> focusWord = std::nullopt, int occurrence = 0, bool expanded = false)
    {
        OriginalTextPanelInputs inputs;
        inputs.bookId = QStringLiteral("john");
        inputs.bookName = QStringLiteral("John");
        inputs.chapter = 1;
        inputs.verse = 1;
        inputs.translationId = QStringLiteral("kjv");
        inputs.focusWord = std::move(focusWord);
        inputs.focusOccurrence = occurrence;
        inputs.expanded = expanded;
        inputs.onToggleExpanded = [this] { ++expandRequests; };
        OriginalTextPanelStateDeps deps;
        deps.load = [this](QString, int, int, QString) {
            ++loads;
            return fail ? panelStateFailure() : OriginalTextFixture::answerAlignment(answer);
        };
        deps.grammar = OriginalTextFixture::quietGrammar();
        deps.countAction = [this](const QString &name) { counted.append(name); };
        auto state = std::make_unique<OriginalTextPanelState>(std::move(inputs), std::move(deps));
        state->start();
        TestSupport::pumpEvents();
        return state;
    }
};

} // namespace

TEST(OriginalTextPanelState, LoadsOnceSeedsAndNeverExpandsForTheSeed)
{
    PanelStateHarness harness;
    std::unique_ptr<OriginalTextPanelState> state = harness.make(QStringLiteral("Word"), 1);
    state->start();
    TestSupport::pumpEvents();
    EXPECT_EQ(harness.loads, 1);
    ASSERT_EQ(state->status(), OriginalTextPanelState::Status::ready);
    EXPECT_EQ(state->selection().englishIndex, 17);
    EXPECT_EQ(state->selection().focusStrong, QStringLiteral("G3056"));
    // The source word is derived, never selected by the seed.
    EXPECT_FALSE(state->selection().originalIndex);
    EXPECT_EQ(state->breakdownIndex(), 2);
    EXPECT_EQ(harness.expandRequests, 0);
    EXPECT_EQ(state->inputs().identityKey(), QStringLiteral("original:kjv:john:1:1"));
}

TEST(OriginalTextPanelState, AnyFailureIsTheMissingVerse)
{
    PanelStateHarness missing;
    missing.answer.reset();
    EXPECT_EQ(missing.make()->status(), OriginalTextPanelState::Status::missing);

    PanelStateHarness failing;
    failing.fail = true;
    LogCapture log;
    std::unique_ptr<OriginalTextPanelState> state = failing.make();
    EXPECT_EQ(state->status(), OriginalTextPanelState::Status::missing);
    EXPECT_FALSE(state->alignment());
    EXPECT_FALSE(state->reading());
    // Taps on a verse that is not there change nothing.
    state->tapEnglish(0);
    EXPECT_FALSE(state->selection().englishIndex);
}

TEST(OriginalTextPanelState, TapsExpandOnlyACollapsedSheet)
{
    PanelStateHarness harness;
    std::unique_ptr<OriginalTextPanelState> state = harness.make();
    int changes = 0;
    QObject::connect(state.get(), &OriginalTextPanelState::changed, [&] { ++changes; });
    state->tapEnglish(10);
    EXPECT_EQ(harness.expandRequests, 1);
    EXPECT_EQ(changes, 1);
    state->tapOriginal(3);
    EXPECT_EQ(harness.expandRequests, 2);

    OriginalTextPanelInputs inputs = state->inputs();
    inputs.expanded = true;
    state->setInputs(inputs);
    state->tapOriginal(4);
    EXPECT_EQ(harness.expandRequests, 2);
    // Out of range does nothing.
    state->tapOriginal(99);
    EXPECT_EQ(state->selection().originalIndex, 4);
}

TEST(OriginalTextPanelState, ViewSwitchCountsLeavingTheWordsOnce)
{
    PanelStateHarness harness;
    std::unique_ptr<OriginalTextPanelState> state = harness.make();
    state->tapOriginal(4);
    const OriginalTextSelection selected = state->selection();
    harness.expandRequests = 0;
    OriginalTextPanelInputs collapsed = state->inputs();

    state->show(InterlinearView::rules);
    EXPECT_EQ(harness.counted, QStringList{"grammar_rules"});
    EXPECT_EQ(harness.expandRequests, 1);
    EXPECT_EQ(state->grammar().view, InterlinearView::rules);

    // The same view again, while the sheet is still collapsed: neither.
    state->show(InterlinearView::rules);
    EXPECT_EQ(harness.counted, QStringList{"grammar_rules"});
    EXPECT_EQ(harness.expandRequests, 1);

    state->show(InterlinearView::words);
    EXPECT_EQ(harness.counted, QStringList{"grammar_rules"});
    EXPECT_EQ(harness.expandRequests, 1);

    state->show(InterlinearView::clauses);
    EXPECT_EQ(harness.counted, (QStringList{"grammar_rules", "grammar_clauses"}));
    EXPECT_EQ(harness.expandRequests, 2);

    // Expanded: counted, no request.
    collapsed.expanded = true;
    state->setInputs(collapsed);
    state->show(InterlinearView::rules, 2);
    EXPECT_EQ(harness.counted.size(), 3);
    EXPECT_EQ(harness.expandRequests, 2);
    EXPECT_EQ(state->grammar().openRule, 2);
    state->openClause(1);
    state->show(InterlinearView::clauses);
    EXPECT_EQ(state->grammar().openClause, 0);

    EXPECT_EQ(state->selection(), selected);
}
