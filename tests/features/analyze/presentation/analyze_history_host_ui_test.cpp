// The hub's history lists and its inline panel host: rows and their taps, the empty list,
// and which panel a close callback closes.

#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/domain/classic_pairs_pool.h"
#include "features/analyze/presentation/screens/analyze_inline_panel_host.h"
#include "features/analyze/presentation/widgets/analyze_classic_rails.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "features/analyze/presentation/widgets/analyze_history_lists.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/keyed_cross_fade.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Builds single verses only; no test here needs a range.
PassageRef historyUiPassage(const char *bookId, const char *book, int chapter, int verse)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(book), chapter, verse, std::nullopt};
}

} // namespace

TEST(AnalyzeHistoryLists, RowsInKindOrderEachTapHandingBackItsRecord)
{
    // The policy object must live as long as the test, since its setting is scoped to this block.
    ScopedMotionPolicy still(false);
    RecentVerse verse{historyUiPassage("john", "John", 3, 16), QStringLiteral("Topic Analysis"), QStringLiteral("Today"), {}};
    RecentAnalysis pair;
    pair.pair = AnalysisPair{historyUiPassage("genesis", "Genesis", 22, 8), historyUiPassage("john", "John", 1, 29),
        AnalyzeHub::ReferenceType::typology, {}, {}};
    pair.when = QStringLiteral("Yesterday");
    RecentCluster cluster{{historyUiPassage("genesis", "Genesis", 1, 1), historyUiPassage("john", "John", 1, 1),
                              historyUiPassage("hebrews", "Hebrews", 11, 3)},
        QStringLiteral("3 days ago"), {AnalyzeHue::teal}};
    // One log for all the handlers, which append to it by reference. Each handler writes something
    // only its own record can supply, so the log shows both which handler ran and which record it
    // received.
    QStringList taps;
    AnalyzeHistoryActions actions;
    actions.onVerse = [&](const RecentVerse &v) { taps << v.passage.label(); };
    actions.onPair = [&](const RecentAnalysis &p) { taps << p.pair.title(); };
    actions.onCluster = [&](const RecentCluster &c) { taps << QString::number(c.refs.size()); };
    actions.onSeeAll = [&] { taps << QStringLiteral("my"); };
    // Title, then verses, pairs and clusters, one of each, so every kind has exactly one row.
    AnalyzeHistoryList list(QStringLiteral("Recent"), {verse}, {pair}, {cluster}, actions);
    // The list gets its full hint height and is shown before the taps, so that the rows are laid
    // out and their centres fall where they can be hit.
    list.resize(420, list.sizeHint().height());
    list.show();
    const QList<AnalyzeRecentRow *> rows = list.list()->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0)->entry().kicker, QStringLiteral("TOPIC ANALYSIS"));
    EXPECT_EQ(rows.at(1)->entry().kicker, QStringLiteral("TYPOLOGY"));
    EXPECT_EQ(rows.at(2)->entry().kicker, QStringLiteral("SYNTHESIS · 3 TEXTS"));
    // Tapping out of order, last row first, makes the log differ from the row order; a handler
    // tied to the wrong row would show up in it.
    for (int i : {2, 0, 1}) {
        TestSupport::tapCentre(rows.at(i));
    }
    auto *header = list.findChild<AnalyzeSectionHeader *>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), QStringLiteral("Recent"));
    // The cast is unchecked and relies on the header's action being a QLabel; if that widget's
    // type changes, this line must change with it.
    EXPECT_EQ(static_cast<QLabel *>(header->action())->text(), QStringLiteral("My Analyses"));
    TestSupport::tapCentre(header->action());
    EXPECT_EQ(taps, (QStringList{QStringLiteral("3"), QStringLiteral("John 3:16"), pair.pair.title(), QStringLiteral("my")}));

    // Nothing at all without entries.
    AnalyzeHistoryList empty(QStringLiteral("Saved"), {}, {}, {}, actions);
    // An empty list must take no height and must not even create its header, although it was given
    // a title and actions.
    EXPECT_EQ(empty.sizeHint().height(), 0);
    EXPECT_EQ(empty.findChild<AnalyzeSectionHeader *>(), nullptr);
}

// Every presented panel gets a close callback bound to its generation. The test keeps the
// callbacks of two panels and calls them late, twice and after the host's end.
TEST(AnalyzeInlinePanelHost, OnlyTheCurrentGenerationsCloseClosesIt)
{
    AnalyzeInlinePanelHost host;
    int changes = 0;
    QObject::connect(&host, &AnalyzeInlinePanelHost::changed, [&] { ++changes; });
    std::function<void()> closeA;
    std::function<void()> closeB;
    // The panels are stack objects declared after the host, so they are destroyed before it. With
    // the opposite order, a host that had taken one as a child would try to delete it.
    QWidget a;
    QWidget b;
    host.presentInline([&](std::function<void()> close) {
        closeA = close;
        return &a;
    });
    EXPECT_EQ(host.generation(), 1);
    EXPECT_EQ(host.panel(), &a);
    host.presentInline([&](std::function<void()> close) {
        closeB = close;
        return &b;
    });
    EXPECT_EQ(host.generation(), 2);
    EXPECT_EQ(host.panel(), &b);
    // A's callback belongs to generation 1 while B is shown as generation 2, so it must leave B
    // open. Without that check, a late close from a replaced panel would take down its successor.
    closeA();
    EXPECT_EQ(host.panel(), &b);
    closeB();
    EXPECT_EQ(host.panel(), nullptr);
    // B is already closed, so a second call has nothing to do and must not signal again.
    closeB();
    // Two presentations and one effective close make three signals; the stale closeA and the
    // repeated closeB add none. The generation counts presentations, so closing leaves it at 2.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(host.generation(), 2);

    // A close arriving after the host is gone does nothing.
    std::function<void()> late;
    {
        // The host dies at the end of this block while `late` lives on. The callback therefore has
        // to notice that its host is gone before it touches it.
        AnalyzeInlinePanelHost gone;
        QWidget panel;
        gone.presentInline([&](std::function<void()> close) {
            late = close;
            return &panel;
        });
    }
    late();
}

TEST(AnalyzeInlinePanelHost, InlineOnlyFromTheDesktopWidth)
{
    AnalyzeInlinePanelHost host;
    // The threshold is inclusive: 1180 is wide enough and 1179 is not.
    for (const auto &[width, inline_] : {std::pair{1180, true}, std::pair{1400, true}, std::pair{1179, false}, std::pair{420, false}}) {
        QWidget window;
        window.resize(width, 800);
        EXPECT_EQ(AnalyzeInlinePanelHost::hasInlineHost(&window), inline_) << width;
        // inlinePresenter must agree with hasInlineHost: below the width it gives back an empty
        // callable, which converts to false, so a caller can test it before use.
        EXPECT_EQ(static_cast<bool>(host.inlinePresenter(&window)), inline_) << width;
    }
}

TEST(AnalyzeContextualSections, EachPartShowsItsSectionsInOrderAndASelectionOnlyReachesTheTopCard)
{
    ScopedMotionPolicy still(false);
    AnalyzeHomeData home;
    home.verseOfTheDay = fixedFeaturedVerse();
    home.heavyVerses = analyzeBuiltInHeavyVerses();
    home.classicPairs = kClassicPairsPool().mid(0, 2);
    home.classicPairsTotal = 24;
    home.classicVerses = {fixedFeaturedVerse()};
    home.classicVersesTotal = 1;
    home.starterClusters = analyzeFallbackClusters();
    home.starterClustersTotal = 2;
    home.recentVerses
        = {RecentVerse{historyUiPassage("john", "John", 3, 16), QStringLiteral("Interpretive Analysis"), QStringLiteral("Today"), {}}};
    AnalyzeQueryState state;
    // The setup and discovery parts together hold the same six sections as `all`, each in one of
    // the two, but setup puts the histories first. A section added to `all` therefore also needs a
    // place in one of the other parts. The saved history is listed even though the home has no
    // saved records.
    const std::pair<AnalyzeSectionsPart, QStringList> parts[] = {
        {AnalyzeSectionsPart::all,
            {QStringLiteral("AnalyzeTopCard"), QStringLiteral("Classic verses"), QStringLiteral("Classic pairs"),
                QStringLiteral("Starter clusters"), QStringLiteral("AnalyzeHistorySaved"), QStringLiteral("AnalyzeHistoryRecent")}},
        {AnalyzeSectionsPart::setup,
            {QStringLiteral("AnalyzeHistorySaved"), QStringLiteral("AnalyzeHistoryRecent"), QStringLiteral("Classic verses"),
                QStringLiteral("Starter clusters")}},
        {AnalyzeSectionsPart::discovery, {QStringLiteral("AnalyzeTopCard"), QStringLiteral("Classic pairs")}},
    };
    for (const auto &[part, names] : parts) {
        AnalyzeContextualSections sections(home, state, part, {});
        EXPECT_EQ(sections.sectionNames(), names) << int(part);
        // Only the setup part goes without a top card, so topCard() may be null and callers have
        // to check it.
        EXPECT_EQ(sections.topCard() != nullptr, part != AnalyzeSectionsPart::setup);
    }

    // Without classic verses or starter clusters (a build without the open data) their
    // rails take no room at all, header included, while the pairs keep theirs.
    {
        // Both the lists and their totals are cleared, so that neither can keep a rail open.
        AnalyzeHomeData bare = home;
        bare.classicVerses.clear();
        bare.classicVersesTotal = 0;
        bare.starterClusters.clear();
        bare.starterClustersTotal = 0;
        AnalyzeContextualSections empty(bare, state, AnalyzeSectionsPart::all, {});
        empty.resize(420, 2000);
        empty.show();
        QStringList shown;
        for (const AnalyzeRail *rail : empty.findChildren<AnalyzeRail *>()) {
            // isVisible() is true only when the parents are shown too, which is why the sections
            // are shown before the rails are collected.
            if (rail->isVisible()) {
                shown << rail->header()->title();
            }
        }
        EXPECT_EQ(shown, QStringList{QStringLiteral("Classic pairs")});
    }

    AnalyzeContextualSections sections(home, state, AnalyzeSectionsPart::all, {});
    sections.resize(420, 2000);
    sections.show();
    // Keeps the rail pointers from before the update. The comparison after setInputs is by
    // address, so it passes only if the very same widgets are still there and were not rebuilt.
    const QList<QWidget *> before = sections.findChildren<QWidget *>(QStringLiteral("AnalyzeRail"));
    // Two passages move the state from verse to reference mode, while `home` stays the same and
    // gives the rails no reason to change.
    state.passages = {historyUiPassage("romans", "Romans", 8, 28), historyUiPassage("genesis", "Genesis", 50, 20)};
    sections.setInputs(home, state);
    EXPECT_EQ(sections.findChildren<QWidget *>(QStringLiteral("AnalyzeRail")), before);
    // The top card did follow the selection: its switcher now holds the key of the reference card.
    EXPECT_EQ(sections.topCard()->switcher()->key(), QStringLiteral("reference"));
}
