// The hub's one selection: what each operation does to it, what it refuses without a word.

#include "features/analyze/application/analyze_query_controller.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The upper-cased id serves as the book name, so labels need no canon: "john", 3, 16 reads "JOHN
// 3:16".
PassageRef queryRef(const char *bookId, int chapter, int verse, std::optional<int> verseEnd = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(bookId).toUpper(), chapter, verse, verseEnd};
}

// Labels keep the order of the selection, so the first one shows which passage is the anchor.
QStringList queryLabels(const AnalyzeQueryController &controller)
{
    QStringList labels;
    for (const PassageRef &passage : controller.state().passages) {
        labels << passage.label();
    }
    return labels;
}

// Held at namespace scope, which lets the captureless lambdas of the table below use them.
const PassageRef kQueryJohn = queryRef("john", 3, 16);
const PassageRef kQueryRomans = queryRef("romans", 5, 8);
const PassageRef kQueryIsaiah = queryRef("isaiah", 53, 4, 6);

} // namespace

// Each case starts from a new controller, so no case depends on another. Two rows are easily
// misread: a verse whose end equals its start is the same passage as one without an end, and
// setPair, unlike addPassage, accepts the same passage twice.
TEST(AnalyzeQueryController, EachOperationChangesTheSelectionOrRefusesWithoutANotification)
{
    // Two more than the six a selection holds, for the cases at and beyond the limit.
    QList<PassageRef> eight;
    for (int verse = 1; verse <= 8; ++verse) {
        eight.append(queryRef("psalms", 23, verse));
    }
    using Step = std::function<void(AnalyzeQueryController &)>;
    const struct
    {
        const char *what;
        // May be left empty, in which case the case starts from an empty selection.
        Step before;
        Step act;
        QStringList passages; // afterwards
        // True when the operation is expected to emit changed exactly once, false when it must
        // stay silent.
        bool notified;
    } cases[] = {
        {"add at six", [&](AnalyzeQueryController &c) { c.setCluster(eight); }, [](AnalyzeQueryController &c) { c.addPassage(kQueryJohn); },
            {"PSALMS 23:1", "PSALMS 23:2", "PSALMS 23:3", "PSALMS 23:4", "PSALMS 23:5", "PSALMS 23:6"}, false},
        {"add the same verses", [](AnalyzeQueryController &c) { c.setSingle(kQueryJohn); },
            [](AnalyzeQueryController &c) { c.addPassage(queryRef("john", 3, 16, 16)); }, {"JOHN 3:16"}, false},
        {"add a longer range", [](AnalyzeQueryController &c) { c.setSingle(kQueryJohn); },
            [](AnalyzeQueryController &c) { c.addPassage(queryRef("john", 3, 16, 17)); }, {"JOHN 3:16", "JOHN 3:16\u201317"}, true},
        {"replace with itself",
            [](AnalyzeQueryController &c) {
                // Putting a passage in the place it already occupies is accepted: the labels stay
                // the same, but the change is still told.
                c.setCluster({kQueryJohn, kQueryRomans});
            },
            [](AnalyzeQueryController &c) { c.replacePassage(1, kQueryRomans); }, {"JOHN 3:16", "ROMANS 5:8"}, true},
        {"replace with one held elsewhere",
            [](AnalyzeQueryController &c) {
                // John is already at 0, so writing it to 1 would hold it twice; the call is
                // refused and Romans stays.
                c.setCluster({kQueryJohn, kQueryRomans});
            },
            [](AnalyzeQueryController &c) { c.replacePassage(1, kQueryJohn); }, {"JOHN 3:16", "ROMANS 5:8"}, false},
        {"replace outside", [](AnalyzeQueryController &c) { c.setCluster({kQueryJohn}); },
            [](AnalyzeQueryController &c) { c.replacePassage(1, kQueryRomans); }, {"JOHN 3:16"}, false},
        {"cluster of eight", {}, [&](AnalyzeQueryController &c) { c.setCluster(eight); },
            {"PSALMS 23:1", "PSALMS 23:2", "PSALMS 23:3", "PSALMS 23:4", "PSALMS 23:5", "PSALMS 23:6"}, true},
        {"cluster with repeats", {},
            [&](AnalyzeQueryController &c) {
                // Repeats are dropped before the limit is applied. These ten entries hold seven
                // different verses, of which the first six stay. Cutting to six entries first
                // would leave just verses 1 to 4.
                c.setCluster({eight[0], eight[0], eight[1], eight[1], eight[2], eight[3], eight[4], eight[2], eight[5], eight[6]});
            },
            {"PSALMS 23:1", "PSALMS 23:2", "PSALMS 23:3", "PSALMS 23:4", "PSALMS 23:5", "PSALMS 23:6"}, true},
        {"anchor at 0",
            [](AnalyzeQueryController &c) {
                // The passage at 0 is the anchor already, so nothing is stored or told.
                c.setCluster({kQueryJohn, kQueryRomans});
            },
            [](AnalyzeQueryController &c) { c.makeAnchor(0); }, {"JOHN 3:16", "ROMANS 5:8"}, false},
        {"anchor at -1",
            [](AnalyzeQueryController &c) {
                // A negative index is refused like one past the end, without touching the
                // selection.
                c.setCluster({kQueryJohn, kQueryRomans});
            },
            [](AnalyzeQueryController &c) { c.makeAnchor(-1); }, {"JOHN 3:16", "ROMANS 5:8"}, false},
        {"anchor at the length",
            [](AnalyzeQueryController &c) {
                // Two passages have the indexes 0 and 1, so 2 is the first index outside.
                c.setCluster({kQueryJohn, kQueryRomans});
            },
            [](AnalyzeQueryController &c) { c.makeAnchor(2); }, {"JOHN 3:16", "ROMANS 5:8"}, false},
        {"anchor the last",
            [](AnalyzeQueryController &c) {
                // The chosen passage moves to the front and the others keep their order. A swap
                // with the first would give Isaiah, Romans, John instead.
                c.setCluster({kQueryJohn, kQueryRomans, kQueryIsaiah});
            },
            [](AnalyzeQueryController &c) { c.makeAnchor(2); }, {"ISAIAH 53:4\u20136", "JOHN 3:16", "ROMANS 5:8"}, true},
        {"remove outside", [](AnalyzeQueryController &c) { c.setCluster({kQueryJohn}); },
            [](AnalyzeQueryController &c) { c.removePassage(3); }, {"JOHN 3:16"}, false},
        {"remove the anchor",
            [](AnalyzeQueryController &c) {
                // The anchor is whatever stands first, so removing it hands the role to the next
                // passage.
                c.setCluster({kQueryJohn, kQueryRomans});
            },
            [](AnalyzeQueryController &c) { c.removePassage(0); }, {"ROMANS 5:8"}, true},
        {"a pair as given", [](AnalyzeQueryController &c) { c.setCluster({kQueryIsaiah}); },
            [](AnalyzeQueryController &c) { c.setPair(kQueryJohn, kQueryJohn, AnalyzeHub::ReferenceType::typology); },
            {"JOHN 3:16", "JOHN 3:16"}, true},
    };
    for (const auto &[what, before, act, passages, notified] : cases) {
        AnalyzeQueryController controller;
        // Calling an empty std::function throws, hence the check for cases without a setup.
        if (before) {
            before(controller);
        }
        // A copy and not a reference, so that it still shows the state before the operation when
        // compared below.
        const AnalyzeQueryState was = controller.state();
        int notifications = 0;
        // Connected after the setup step, so the notifications of the setup are not counted.
        QObject::connect(&controller, &AnalyzeQueryController::changed, [&] { ++notifications; });
        act(controller);
        EXPECT_EQ(queryLabels(controller), passages) << what;
        EXPECT_EQ(notifications, notified ? 1 : 0) << what;
        // The labels cover the passages alone; comparing the whole state also shows that a refused
        // call left the weight kind and reference type as they were.
        if (!notified) {
            EXPECT_EQ(controller.state(), was) << what;
        }
    }
}

TEST(AnalyzeQueryController, TheModeFollowsTheCountAndTheChoicesSurviveIt)
{
    AnalyzeQueryController controller;
    // An empty selection already has a mode, while its anchor is absent.
    EXPECT_EQ(controller.state().mode(), AnalyzeMode::verseWeight);
    EXPECT_FALSE(controller.state().anchor());
    EXPECT_EQ(controller.state().weightKind, WeightKind::interpretive);
    EXPECT_EQ(controller.state().referenceType, AnalyzeHub::ReferenceType::samePerson);

    controller.setSingle(kQueryJohn, WeightKind::topic);
    // Called without a kind, setSingle keeps the earlier topic choice and replaces only the
    // passage.
    controller.setSingle(kQueryRomans);
    EXPECT_EQ(controller.state().weightKind, WeightKind::topic);
    EXPECT_EQ(controller.state().anchor(), kQueryRomans);

    controller.setPair(kQueryJohn, kQueryRomans, AnalyzeHub::ReferenceType::prophecy);
    EXPECT_EQ(controller.state().mode(), AnalyzeMode::reference);
    // The third passage turns the reference into a synthesis. The prophecy type chosen for the
    // pair stays stored.
    controller.addPassage(kQueryIsaiah);
    EXPECT_EQ(controller.state().mode(), AnalyzeMode::synthesis);
    EXPECT_EQ(controller.state().referenceType, AnalyzeHub::ReferenceType::prophecy);
    EXPECT_TRUE(controller.holds(kQueryIsaiah));
    // Isaiah stands at position 2. Naming that position as the second argument leaves it out of
    // the search, so the passage counts as not held elsewhere.
    EXPECT_FALSE(controller.holds(kQueryIsaiah, 2));
    // Takes out Romans; John and Isaiah remain, and two passages mean the reference mode again.
    controller.removePassage(1);
    EXPECT_EQ(controller.state().mode(), AnalyzeMode::reference);
    EXPECT_EQ(controller.state().weightKind, WeightKind::topic);

    // The mode chips set the value they show again: it is stored and told.
    int notifications = 0;
    QObject::connect(&controller, &AnalyzeQueryController::changed, [&] { ++notifications; });
    // Prophecy is the current value already, yet this call counts as one of the two notifications
    // expected below.
    controller.setReferenceType(AnalyzeHub::ReferenceType::prophecy);
    controller.setWeightKind(WeightKind::interpretive);
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(controller.state().weightKind, WeightKind::interpretive);
    // An empty cluster is accepted and clears the selection.
    controller.setCluster({});
    EXPECT_TRUE(controller.state().passages.isEmpty());
}
