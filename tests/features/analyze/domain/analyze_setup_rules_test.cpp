// What the set-up column shows for each selection: the picker's slots in the pair and the
// cluster, the mode line, chips and call-to-action, the explainer texts and chips, the top
// card's choice and what its section is made from, the date label and the sense palette's
// wave.

#include "features/analyze/domain/analyze_setup_rules.h"

#include <gtest/gtest.h>

namespace {

using SetupTestType = AnalyzeHub::ReferenceType;

// An empty `end` means a single verse; Genesis 1:1 with end 2 is the one range in the pool below
// and is labelled "Genesis 1:1–2".
PassageRef setupPassage(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(book), chapter, verse, end};
}

// Takes the first `count` passages of a fixed pool, so states of different counts share their
// beginning: John 3:16 is first from count 1 on, and Isaiah 53:5 is third from count 3 on. The
// pool holds six, and mid() would still return six for a larger count. The weight kind and
// reference type keep their defaults.
AnalyzeQueryState setupStateWith(int count)
{
    const QList<PassageRef> pool{setupPassage("john", "John", 3, 16), setupPassage("genesis", "Genesis", 1, 1, 2),
        setupPassage("isaiah", "Isaiah", 53, 5), setupPassage("psalms", "Psalms", 22, 1), setupPassage("romans", "Romans", 8, 28),
        setupPassage("hebrews", "Hebrews", 11, 1)};
    AnalyzeQueryState state;
    state.passages = pool.mid(0, count);
    return state;
}

} // namespace

TEST(AnalyzeSetupRules, PairSlotsFollowTheNumberOfPassages)
{
    // One row per passage count the pair layout serves. An empty `a` or `b` stands for an unfilled
    // slot, and the same optional decides whether that slot can be removed.
    struct Case
    {
        int count;
        std::optional<QString> a;
        std::optional<QString> b;
        QString bPlaceholder;
        bool linked;
        bool ghost;
    };
    // Slot B's placeholder depends on whether A is filled: with nothing chosen both slots say "Tap
    // to select", and from one passage on B invites a comparison. It is checked at count 2 as
    // well, where B already has a value, so the placeholder does not depend on B being empty.
    const Case cases[] = {
        {0, std::nullopt, std::nullopt, QStringLiteral("Tap to select"), false, false},
        {1, QStringLiteral("John 3:16"), std::nullopt, QStringLiteral("+ Add to compare"), false, false},
        {2, QStringLiteral("John 3:16"), QStringLiteral("Genesis 1:1–2"), QStringLiteral("+ Add to compare"), true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        const AnalyzePairSpec spec = analyzePairSpec(setupStateWith(c.count));
        EXPECT_EQ(spec.a.kicker, QStringLiteral("PASSAGE A"));
        EXPECT_EQ(spec.b.kicker, QStringLiteral("PASSAGE B"));
        EXPECT_EQ(spec.a.value, c.a);
        EXPECT_EQ(spec.b.value, c.b);
        EXPECT_EQ(spec.a.placeholder, QStringLiteral("Tap to select"));
        EXPECT_EQ(spec.b.placeholder, c.bPlaceholder);
        EXPECT_EQ(spec.a.removable, c.a.has_value());
        EXPECT_EQ(spec.b.removable, c.b.has_value());
        EXPECT_EQ(spec.a.slot, 0);
        EXPECT_EQ(spec.b.slot, 1);
        // Anchors and compact slots belong to the cluster layout, so the pair must leave these
        // flags unset.
        EXPECT_FALSE(spec.a.anchor || spec.b.anchor || spec.a.compact || spec.b.makesAnchor);
        EXPECT_EQ(spec.linked, c.linked);
        // The hint for a third passage appears once both slots are filled; before that the
        // optional must be empty, not an empty string.
        EXPECT_EQ(spec.ghost, c.ghost ? std::optional<QString>(QStringLiteral("Add a third passage for Synthesis")) : std::nullopt);
        EXPECT_EQ(analyzeUsesCluster(setupStateWith(c.count)), false);
    }
}

// Covers both ends of the cluster's range: three passages, the smallest cluster, and six, where
// nothing more can be added. The first passage is the anchor and the rest follow in selection
// order.
TEST(AnalyzeSetupRules, ClusterHasTheAnchorFanAndAddPillUntilSix)
{
    const AnalyzeClusterSpec three = analyzeClusterSpec(setupStateWith(3));
    EXPECT_TRUE(analyzeUsesCluster(setupStateWith(3)));
    EXPECT_EQ(three.anchor.kicker, QStringLiteral("ANCHOR"));
    EXPECT_EQ(three.anchor.value, QStringLiteral("John 3:16"));
    EXPECT_TRUE(three.anchor.anchor && three.anchor.removable);
    EXPECT_FALSE(three.anchor.makesAnchor || three.anchor.compact);
    ASSERT_EQ(three.others.size(), 2);
    // Slots index the passage list, in which the anchor holds 0, so the k-th other passage is slot
    // k + 1. An edit that numbers the others from 0 would make their actions point at the wrong
    // passage.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(three.others.at(k).slot, k + 1);
        EXPECT_TRUE(three.others.at(k).kicker.isEmpty());
        EXPECT_TRUE(three.others.at(k).compact && three.others.at(k).removable && three.others.at(k).makesAnchor);
        EXPECT_FALSE(three.others.at(k).anchor);
    }
    EXPECT_EQ(three.others.at(1).value, QStringLiteral("Isaiah 53:5"));
    // The arrows end at the middle of equal bands, (k + 0.5) / n for n other passages: with two,
    // 0.5 / 2 = 0.25 and 1.5 / 2 = 0.75.
    EXPECT_EQ(three.fractions, (QList<double>{0.25, 0.75}));
    EXPECT_EQ(three.add, QStringLiteral("Add passage · up to 6"));

    const AnalyzeClusterSpec six = analyzeClusterSpec(setupStateWith(6));
    EXPECT_EQ(six.others.size(), 5);
    // Five bands of 0.2 have their middles at 0.1, 0.3 and so on. The lists are compared exactly,
    // with no tolerance, so fractions built by repeated addition could fail here: in doubles 0.1 +
    // 0.2 is not equal to 0.3.
    EXPECT_EQ(six.fractions, (QList<double>{0.1, 0.3, 0.5, 0.7, 0.9}));
    EXPECT_FALSE(six.add.has_value());
}

TEST(AnalyzeSetupRules, ModeLineChipsAndCallToActionPerCount)
{
    // Each row ties a passage count to everything the set-up column derives from it: the count
    // text, the mode name, the chips, and the button's label and icon.
    struct Case
    {
        int count;
        QString countText;
        QString mode;
        QStringList chips;
        QString cta;
        QString icon;
    };
    // Counts 0 and 1 share the verse mode and differ only in the count text, where 1 alone takes
    // the singular "PASSAGE". Two passages switch to the reference types and three to synthesis,
    // which offers no chips.
    const Case cases[] = {
        {0, QStringLiteral("0 PASSAGES"), QStringLiteral("VERSE ANALYSIS"),
            {QStringLiteral("Interpretive Analysis"), QStringLiteral("Topic Analysis")}, QStringLiteral("Generate Analysis"),
            QStringLiteral("balance")},
        {1, QStringLiteral("1 PASSAGE"), QStringLiteral("VERSE ANALYSIS"),
            {QStringLiteral("Interpretive Analysis"), QStringLiteral("Topic Analysis")}, QStringLiteral("Generate Analysis"),
            QStringLiteral("balance")},
        {2, QStringLiteral("2 PASSAGES"), QStringLiteral("REFERENCE ANALYSIS"),
            {QStringLiteral("Same Person"), QStringLiteral("Typology"), QStringLiteral("Quotation"), QStringLiteral("Prophecy"),
                QStringLiteral("Thematic")},
            QStringLiteral("Analyze Reference"), QStringLiteral("swap_horiz")},
        {3, QStringLiteral("3 PASSAGES"), QStringLiteral("SYNTHESIS"), {}, QStringLiteral("Run Synthesis"), QStringLiteral("auto_awesome")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        const AnalyzeQueryState state = setupStateWith(c.count);
        EXPECT_EQ(analyzePassageCountText(c.count), c.countText);
        EXPECT_EQ(analyzeModeName(state.mode()), c.mode);
        QStringList labels;
        for (const AnalyzeModeChipSpec &chip : analyzeModeChips(state)) {
            labels << chip.label;
        }
        EXPECT_EQ(labels, c.chips);
        // The button's content is taken from the mode alone, so it cannot vary with the chosen
        // weight kind or reference type.
        EXPECT_EQ(analyzeCtaContent(state.mode()), (AnalyzeCtaContent{c.icon, c.cta}));
    }
}

TEST(AnalyzeSetupRules, TheCurrentChoiceIsTheSelectedChipAndCarriesItsValue)
{
    // In verse mode the chips stand for weight kinds, so the value variant holds a WeightKind;
    // std::get would throw if a chip carried the other alternative.
    AnalyzeQueryState verse = setupStateWith(1);
    verse.weightKind = WeightKind::topic;
    const QList<AnalyzeModeChipSpec> kinds = analyzeModeChips(verse);
    EXPECT_FALSE(kinds.at(0).selected);
    EXPECT_TRUE(kinds.at(1).selected);
    EXPECT_EQ(std::get<WeightKind>(kinds.at(1).value), WeightKind::topic);

    // With two passages the same function yields reference types instead. Prophecy is the fourth
    // chip, index 3, and must be the only one selected; the last chip, index 4, carries thematic.
    AnalyzeQueryState pair = setupStateWith(2);
    pair.referenceType = SetupTestType::prophecy;
    const QList<AnalyzeModeChipSpec> types = analyzeModeChips(pair);
    for (qsizetype i = 0; i < types.size(); ++i) {
        EXPECT_EQ(types.at(i).selected, i == 3) << i;
    }
    EXPECT_EQ(std::get<SetupTestType>(types.at(4).value), SetupTestType::thematic);
}

TEST(AnalyzeSetupRules, TheModeLineKeyChangesOnlyWithCountOrMode)
{
    // `other` differs from `one` in its passage and its weight kind, but both have one passage in
    // verse mode, so the key must stay equal. A key that took in either of these would change
    // although the line shows the same text.
    AnalyzeQueryState one = setupStateWith(1);
    AnalyzeQueryState other = one;
    other.passages = {setupPassage("romans", "Romans", 8, 28)};
    other.weightKind = WeightKind::topic;
    EXPECT_EQ(analyzeModeLineKey(one), analyzeModeLineKey(other));
    EXPECT_NE(analyzeModeLineKey(one), analyzeModeLineKey(setupStateWith(2)));
    // Three and four passages are both synthesis, so here the count alone must change the key.
    EXPECT_NE(analyzeModeLineKey(setupStateWith(3)), analyzeModeLineKey(setupStateWith(4)));
}

TEST(AnalyzeSetupRules, ExplainerTextsNameThePassagesOrFallBack)
{
    // Each missing name falls back on its own: no verse gives "your passage", a missing side of a
    // pair gives "passage A" or "passage B", and no anchor gives "your anchor verse". Filling one
    // side must not disturb the other's fallback.
    EXPECT_EQ(analyzeVerseExplainer(std::nullopt), QStringLiteral("Key phrases of your passage tinted by their sense of Scripture:"));
    EXPECT_EQ(
        analyzeVerseExplainer(QStringLiteral("John 3:16")), QStringLiteral("Key phrases of John 3:16 tinted by their sense of Scripture:"));
    EXPECT_EQ(analyzeReferenceExplainer(QStringLiteral("John 3:16"), std::nullopt),
        QStringLiteral("How John 3:16 and passage B connect — the reference type, shared-language highlights across both passages, "
                       "and a weighted map of the dimensions that link them."));
    EXPECT_TRUE(analyzeReferenceExplainer(std::nullopt, std::nullopt).startsWith(QStringLiteral("How passage A and passage B connect")));
    EXPECT_EQ(analyzeSynthesisExplainer(QStringLiteral("John 3:16"), 3),
        QStringLiteral("A cross-reference graph anchored on John 3:16, shared-language highlights across all three texts, and a weighted "
                       "map of the interpretive threads that bind the cluster."));
    EXPECT_TRUE(
        analyzeSynthesisExplainer(std::nullopt, 0).startsWith(QStringLiteral("A cross-reference graph anchored on your anchor verse,")));

    // Counts from 2 to 6 are spelled out; the pairs probe both ends of that range and its
    // neighbours 1 and 7. Anything outside, a negative count included, reads "every text" and must
    // not index past a table of words.
    const std::pair<int, QString> phrases[] = {{2, QStringLiteral("all two texts")}, {6, QStringLiteral("all six texts")},
        {1, QStringLiteral("every text")}, {7, QStringLiteral("every text")}, {-3, QStringLiteral("every text")}};
    for (const auto &[count, phrase] : phrases) {
        EXPECT_EQ(analyzeSynthesisCountPhrase(count), phrase) << count;
    }
}

TEST(AnalyzeSetupRules, ReferenceChipsByTypeWithSamePersonForAnyOther)
{
    using enum AnalyzeHue;
    // The order of the chips and their hues count as well as their labels, since whole lists are
    // compared. "Fulfillment" is periwinkle under typology but amber under prophecy, so a hue
    // cannot be looked up by label alone.
    const std::pair<SetupTestType, QList<ThreadChip>> table[] = {
        {SetupTestType::samePerson,
            {{QStringLiteral("Identity"), amber}, {QStringLiteral("Divine Name"), periwinkle}, {QStringLiteral("Christophany"), sky}}},
        {SetupTestType::typology,
            {{QStringLiteral("Type & Antitype"), amber}, {QStringLiteral("Foreshadow"), teal},
                {QStringLiteral("Fulfillment"), periwinkle}}},
        {SetupTestType::quotation,
            {{QStringLiteral("Verbal Echo"), sky}, {QStringLiteral("Citation"), amber}, {QStringLiteral("Context"), teal}}},
        {SetupTestType::prophecy,
            {{QStringLiteral("Prediction"), periwinkle}, {QStringLiteral("Fulfillment"), amber}, {QStringLiteral("Messianic"), sky}}},
        {SetupTestType::thematic,
            {{QStringLiteral("Shared Motif"), teal}, {QStringLiteral("Theology"), periwinkle}, {QStringLiteral("Imagery"), amber}}},
    };
    for (const auto &[type, chips] : table) {
        EXPECT_EQ(analyzeReferenceTypeChips(type), chips) << int(type);
    }
    // 42 matches no enumerator and stands for an unexpected value: the function must still return
    // a usable list, the one for samePerson in the table's first row.
    EXPECT_EQ(analyzeReferenceTypeChips(static_cast<SetupTestType>(42)), table[0].second);
    EXPECT_EQ(analyzeSynthesisSampleThreads(),
        (QList<ThreadChip>{{QStringLiteral("Shared formless-void language"), sky}, {QStringLiteral("Spirit in creation"), amber}}));
}

TEST(AnalyzeSetupRules, TopCardFollowsModeAndInVerseModeTheWeightKind)
{
    // Both states choose the topic weight, but only the one in verse mode may show the topic card.
    // With two passages the weight kind is ignored and the reference card wins.
    AnalyzeQueryState topic = setupStateWith(0);
    topic.weightKind = WeightKind::topic;
    AnalyzeQueryState pairTopic = setupStateWith(2);
    pairTopic.weightKind = WeightKind::topic;
    EXPECT_EQ(analyzeTopCardKind(setupStateWith(0)), AnalyzeTopCardKind::interpretive);
    EXPECT_EQ(analyzeTopCardKind(topic), AnalyzeTopCardKind::topic);
    EXPECT_EQ(analyzeTopCardKind(pairTopic), AnalyzeTopCardKind::reference);
    EXPECT_EQ(analyzeTopCardKind(setupStateWith(5)), AnalyzeTopCardKind::synthesis);
    // The key must tell interpretive from topic, even though both are verse mode.
    EXPECT_NE(analyzeTopCardKey(setupStateWith(1)), analyzeTopCardKey(topic));
    // Within one card the key stays put: the pair ignores its weight kind, and three or six
    // passages are the same synthesis card. A key that moved here would mark a card change where
    // there is none.
    EXPECT_EQ(analyzeTopCardKey(setupStateWith(2)), analyzeTopCardKey(pairTopic));
    EXPECT_EQ(analyzeTopCardKey(setupStateWith(3)), analyzeTopCardKey(setupStateWith(6)));
}

// Compares the inputs of the top card before and after one change each. Equal inputs mean the
// section has nothing new to show, so a field that is carried needlessly fails a `true` row, and a
// field that is forgotten fails a `false` one.
TEST(AnalyzeSetupRules, TopCardInputsChangeOnlyWithWhatItsSectionShows)
{
    const QDate day(2026, 3, 7);
    AnalyzeHomeData home;
    home.verseOfTheDay.passage = setupPassage("john", "John", 3, 16);
    home.verseOfTheDay.hook = QStringLiteral("Love given");
    // The homes are copies of `home` with one thing altered, so a difference in the inputs can
    // come from that change alone.
    AnalyzeHomeData newHistory = home;
    newHistory.recentVerses.append(
        RecentVerse{setupPassage("romans", "Romans", 8, 28), QStringLiteral("Interpretive Analysis"), QStringLiteral("1d"), {}});
    AnalyzeHomeData otherVerse = home;
    otherVerse.verseOfTheDay.hook = QStringLiteral("Another hook");
    AnalyzeHomeData withTopic = home;
    withTopic.topicOfTheDay = FeaturedTopicVerse{setupPassage("romans", "Romans", 8, 28), QStringLiteral("Providence"), {}, 3};

    // The state is taken by value, so each change works on its own copy and the shared `one`,
    // `two`, `three` and `topic` stay as they are for the other rows.
    const auto with = [](AnalyzeQueryState state, auto change) {
        change(state);
        return state;
    };
    const AnalyzeQueryState one = setupStateWith(1);
    const AnalyzeQueryState two = setupStateWith(2);
    const AnalyzeQueryState three = setupStateWith(3);
    AnalyzeQueryState topic = one;
    topic.weightKind = WeightKind::topic;
    // `same` tells whether the inputs must compare equal. Only the day after the change is a
    // column; the one before is `day` in every row.
    struct Case
    {
        const char *what;
        AnalyzeQueryState before;
        AnalyzeHomeData beforeHome;
        AnalyzeQueryState after;
        AnalyzeHomeData afterHome;
        QDate afterDay;
        bool same;
    };
    // What counts depends on the card. A reference type matters to the pair but not to the verse;
    // a cluster reads its anchor and its count, so swapping the third passage is no change while
    // going from three to four is; the topic card follows the topic of the day and not the
    // selected passage. New history changes neither the verse nor the pair card.
    const Case cases[] = {
        {"verse: new history", one, home, one, newHistory, day, true},
        {"verse: another reference type", one, home, with(one, [](auto &s) { s.referenceType = SetupTestType::typology; }), home, day,
            true},
        {"verse: another anchor", one, home, with(one, [](auto &s) { s.passages[0] = setupPassage("isaiah", "Isaiah", 53, 5); }), home, day,
            false},
        {"verse: another verse of the day", one, home, one, otherVerse, day, false},
        {"verse: the next day", one, home, one, home, day.addDays(1), false},
        {"pair: new history", two, home, two, newHistory, day, true},
        {"pair: another type", two, home, with(two, [](auto &s) { s.referenceType = SetupTestType::typology; }), home, day, false},
        {"pair: another second passage", two, home, with(two, [](auto &s) { s.passages[1] = setupPassage("isaiah", "Isaiah", 53, 5); }),
            home, day, false},
        {"cluster: another passage beside the anchor", three, home,
            with(three, [](auto &s) { s.passages[2] = setupPassage("romans", "Romans", 8, 28); }), home, day, true},
        {"cluster: one passage more", three, home, setupStateWith(4), home, day, false},
        {"topic: another passage", topic, home, with(topic, [](auto &s) { s.passages[0] = setupPassage("isaiah", "Isaiah", 53, 5); }), home,
            day, true},
        {"topic: a topic of the day", topic, home, topic, withTopic, day, false},
        {"verse to topic", one, home, topic, home, day, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The left side uses the fixed `day` and the right one the row's afterDay, which is how
        // "the next day" differs with the state and home untouched.
        EXPECT_EQ(analyzeTopCardInputs(c.before, c.beforeHome, day) == analyzeTopCardInputs(c.after, c.afterHome, c.afterDay), c.same);
    }
    // The explainer carried is the one the section shows.
    EXPECT_EQ(analyzeTopCardInputs(three, home, day).explainer, analyzeSynthesisExplainer(QStringLiteral("John 3:16"), 3));
}

TEST(AnalyzeSetupRules, DateLabelIsMonthAndDay)
{
    // The day has no leading zero and the year is left out, so 7 March 2026 reads "March 7".
    EXPECT_EQ(analyzeDateLabel(QDate(2026, 3, 7)), QStringLiteral("March 7"));
    EXPECT_EQ(analyzeDateLabel(QDate(2025, 12, 25)), QStringLiteral("December 25"));
    EXPECT_EQ(analyzeDateLabel(QDate(2024, 1, 1)), QStringLiteral("January 1"));
}

// Checks the opacity wave over the seven sense chips: its resting value, its peak, the shift from
// chip to chip and its bounds over the cycle.
TEST(AnalyzeSetupRules, SenseWaveRunsBetweenPointTwoAndPointFour)
{
    const QList<AnalyzeSense> &senses = analyzeSensePaletteSenses();
    ASSERT_EQ(senses.size(), 7);
    EXPECT_EQ(senses.first().label, QStringLiteral("Literal"));
    EXPECT_EQ(senses.last().key, QStringLiteral("prophetic"));
    EXPECT_DOUBLE_EQ(analyzeSenseChipOpacity(0, 0.0), 0.2);
    // The expected values fit a triangle wave shifted by i / 7 of a cycle, with height 1 - |2p -
    // 1| at phase p. Chip 3 at time 0 has p = 3/7 and chip 4 has p = 4/7, one on each side of the
    // peak, so both give 6/7 of the 0.2 range, about 0.371.
    EXPECT_NEAR(analyzeSenseChipOpacity(3, 0.0), 0.2 + 0.2 * 6 / 7.0, 1e-12);
    EXPECT_NEAR(analyzeSenseChipOpacity(4, 0.0), 0.2 + 0.2 * 6 / 7.0, 1e-12);
    // Half a cycle brings chip 0 from its lowest opacity to the peak, 0.2 + 0.2 = 0.4.
    EXPECT_NEAR(analyzeSenseChipOpacity(0, 0.5), 0.4, 1e-12);
    // Samples every chip through the cycle in steps of 0.05. The small tolerance lets rounding
    // land a hair outside the bounds without failing.
    for (int i = 0; i < 7; ++i) {
        for (double v = 0; v <= 1.0; v += 0.05) {
            const double a = analyzeSenseChipOpacity(i, v);
            EXPECT_GE(a, 0.2 - 1e-12);
            EXPECT_LE(a, 0.4 + 1e-12);
        }
    }
}
