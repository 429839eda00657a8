/*
 * Checks the helpers that turn study data into what a card shows: colours from hex text, relative
 * ages, the stats strip, topic chips, reference kinds by count and topic weight bars. Most tests
 * loop over a local table of cases and print the row's input on failure, so a broken row can be
 * told from its neighbours. Ages are measured from a fake clock or an explicit now, which keeps
 * the expected texts exact.
 */
#include "features/study/application/study_card_text.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

// The id is the lower-cased name, so topic("Grace") has the id "grace", and names differing only
// in case would share one.
Topic topic(const QString &name, const QString &color = QStringLiteral("#3498DB"))
{
    Topic value;
    value.id = name.toLower();
    value.name = name;
    value.color = color;
    return value;
}

ReferenceLink link(ReferenceType type)
{
    ReferenceLink value;
    value.type = type;
    return value;
}

} // namespace

TEST(StudyCardText, ColourTextsReadAsArgbWithTheirFallback)
{
    // No readable row below parses to this colour, so a row that expects it can pass only through
    // the fallback.
    const Color fallback = Color::argb(0xFF123456);
    struct Case
    {
        const char *text;
        Color expected;
    };
    // Six digits become opaque, 7F8C8D giving 0xFF7F8C8D, while eight digits carry their own alpha
    // first, 0x80 in 807F8C8D. The # is optional, and a single non-hex character, as in #12GG56,
    // rejects the whole text.
    for (const Case &c : std::vector<Case>{
             {"#7F8C8D", Color::argb(0xFF7F8C8D)},
             {"7F8C8D", Color::argb(0xFF7F8C8D)},
             {"#807F8C8D", Color::argb(0x807F8C8D)},
             {"#00FF0000", Color::argb(0x00FF0000)},
             // Another length is used as parsed: three digits have no alpha byte.
             {"#FFF", Color::argb(0x00000FFF)},
             {"teal", fallback},
             {"#", fallback},
             {"", fallback},
             {"#12GG56", fallback},
         }) {
        EXPECT_EQ(studyHex(QString::fromLatin1(c.text), fallback), c.expected) << c.text;
    }
    // Without a second argument, unreadable text gives this built-in grey.
    EXPECT_EQ(studyHex(QStringLiteral("red")), Color::argb(0xFF7F8C8D));
}

TEST(StudyCardText, TopicRibbonColoursReadSixDigitsOpaqueAndOthersAsGiven)
{
    EXPECT_EQ(topicColor(QStringLiteral("#2ECC71")), Color::argb(0xFF2ECC71));
    EXPECT_EQ(topicColor(QStringLiteral("802ECC71")), Color::argb(0x802ECC71));
    EXPECT_EQ(topicColor(QStringLiteral("#ABC")), Color::argb(0x00000ABC));
    // Unlike studyHex, unreadable text gives no colour here, so the choice of a replacement is
    // left to the caller.
    EXPECT_EQ(topicColor(QStringLiteral("blue")), std::nullopt);
}

TEST(StudyCardText, RelativeTimeCountsWholeUnitsElapsed)
{
    FakeClock clock;
    // Read once, so every row is measured from the same instant.
    const qint64 now = clock.nowMs();
    constexpr qint64 second = 1000;
    constexpr qint64 minute = 60 * second;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    struct Case
    {
        qint64 elapsed;
        const char *text;
    };
    // Each unit is rounded down: 59m59s stays "59m ago". Weeks last until day 30, so 29 days and
    // 23 hours is 4w, and then 30-day months take over: 400 / 30 gives 13mo. A negative elapsed
    // value is a time after now and reads as "just now".
    for (const Case &c : std::vector<Case>{
             {59 * second, "just now"},
             {-5 * minute, "just now"},
             {0, "just now"},
             {minute, "1m ago"},
             {59 * minute + 59 * second, "59m ago"},
             {61 * minute, "1h ago"},
             {23 * hour + 59 * minute, "23h ago"},
             {day, "1d ago"},
             {6 * day + 23 * hour, "6d ago"},
             {7 * day, "1w ago"},
             {10 * day, "1w ago"},
             {29 * day + 23 * hour, "4w ago"},
             {30 * day, "1mo ago"},
             {45 * day, "1mo ago"},
             {400 * day, "13mo ago"},
         }) {
        EXPECT_EQ(relativeTime(now - c.elapsed, clock), QString::fromLatin1(c.text)) << c.elapsed;
    }
}

TEST(StudyCardText, StatsStripJoinsItsPartsWithTheSeparator)
{
    const qint64 now = 1'800'000'000'000;
    struct Case
    {
        int notes;
        std::optional<qint64> updated;
        int refs;
        int topics;
        const char *text;
    };
    // A part whose count is zero disappears together with its separator, so all zeros give an
    // empty text. Notes appear as a bare number, while refs and topics take a singular noun at 1.
    // An update 61 * 60'000 ms before now is 61 minutes old, hence "1h ago".
    for (const Case &c : std::vector<Case>{
             {0, std::nullopt, 1, 1, "1 ref  \u00B7  1 topic"},
             {0, std::nullopt, 2, 3, "2 refs  \u00B7  3 topics"},
             {2, now - 61 * 60'000, 1, 0, "2  \u00B7  updated 1h ago  \u00B7  1 ref"},
             {4, std::nullopt, 0, 0, "4"},
             {0, std::nullopt, 0, 0, ""},
             // An update time of 0 counts as none.
             {0, 0, 0, 2, "2 topics"},
         }) {
        // The separator is not ASCII, so the expected text is read as UTF-8; reading it as Latin-1
        // would turn the dot into two characters.
        EXPECT_EQ(statsStripText(c.notes, c.updated, c.refs, c.topics, now), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(StudyCardText, TopicChipsShowThreeAndCountTheRest)
{
    const QList<Topic> five = {topic("Grace"), topic("Hope"), topic("Law"), topic("Love"), topic("Faith")};
    struct Case
    {
        int count;
        int shown;
        const char *more;
    };
    // Exactly three topics leave the counter empty and not "+0"; five give 5 - 3 = "+2".
    for (const Case &c : std::vector<Case>{{0, 0, ""}, {3, 3, ""}, {4, 3, "+1"}, {5, 3, "+2"}}) {
        const TopicChipPlan plan = topicChipPlan(five.mid(0, c.count));
        EXPECT_EQ(plan.shown.size(), c.shown) << c.count;
        EXPECT_EQ(plan.more, QString::fromLatin1(c.more)) << c.count;
    }
    EXPECT_EQ(topicChipPlan(five).shown.first().name, "Grace");
}

TEST(StudyCardText, ReferenceKindsSortByCountKeepingFirstAppearanceForTies)
{
    // related comes last but has three links, so sorting by first appearance alone would fail
    // here.
    const QList<ReferenceLink> links
        = {link(ReferenceType::echo), link(ReferenceType::parallel), link(ReferenceType::quotation), link(ReferenceType::parallel),
            link(ReferenceType::quotation), link(ReferenceType::related), link(ReferenceType::related), link(ReferenceType::related)};
    const auto sorted = referenceTypesByCount(links);
    // Stops the test on a wrong size, since at() below needs valid indexes.
    ASSERT_EQ(sorted.size(), 4);
    EXPECT_EQ(sorted.at(0), std::make_pair(ReferenceType::related, 3));
    // parallel and quotation both have 2; parallel's first link comes first.
    EXPECT_EQ(sorted.at(1), std::make_pair(ReferenceType::parallel, 2));
    EXPECT_EQ(sorted.at(2), std::make_pair(ReferenceType::quotation, 2));
    EXPECT_EQ(sorted.at(3), std::make_pair(ReferenceType::echo, 1));

    EXPECT_EQ(referenceTypeColor(ReferenceType::parallel, Color::rgb(0)), Color::rgb(0x3498DB));
    EXPECT_EQ(referenceTypeLegendLabel(ReferenceType::fulfillment), "Promise/Fulfillment");
}

TEST(StudyCardText, WeightBarsTakeTheFirstThreeSharesClampingOnlyTheFill)
{
    TopicVerseWeight weight;
    // The shares are deliberately unsorted: the bars keep this order, and Law is left out because
    // it is fourth.
    weight.topics = {{QStringLiteral("grace"), 130, {}}, {QStringLiteral("Unknown"), 40, {}}, {QStringLiteral("Hope"), -5, {}},
        {QStringLiteral("Law"), 10, {}}};
    const QList<TopicWeightBar> bars = topicWeightBars(weight, {topic("Grace", "#2ECC71"), topic("Hope", "#E74C3C")});
    ASSERT_EQ(bars.size(), 3);
    // 130 is cut to a full bar while its label still says 130%; likewise -5 draws an empty bar
    // labelled -5%.
    EXPECT_DOUBLE_EQ(bars.at(0).fill, 1.0);
    EXPECT_EQ(bars.at(0).label, "130%");
    // Names match lower-cased.
    EXPECT_EQ(bars.at(0).color, Color::rgb(0x2ECC71));
    EXPECT_DOUBLE_EQ(bars.at(1).fill, 0.4);
    // A share whose name is not in the topic list keeps its bar and just has no colour.
    EXPECT_EQ(bars.at(1).color, std::nullopt);
    EXPECT_DOUBLE_EQ(bars.at(2).fill, 0.0);
    EXPECT_EQ(bars.at(2).label, "-5%");
}
