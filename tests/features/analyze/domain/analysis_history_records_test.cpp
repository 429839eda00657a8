// The user's recent and saved analyses as the hub's history rows and their time texts.

#include "features/analyze/domain/analysis_history_records.h"
#include "scoped_time_zone.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// The book name is the id in capitals, which no real name would be. A label such as "JOHN 3:16"
// therefore shows that the row uses the name stored in the ref.
AnalysisActivityRef historyRef(const char *id, int chapter, int verse, std::optional<int> verseEnd = std::nullopt)
{
    return AnalysisActivityRef{QString::fromLatin1(id), QString::fromLatin1(id).toUpper(), chapter, verse, verseEnd};
}

// The parameters put the time before type and shares so that plain entries can leave those out.
// The record itself takes shares, type and time in that order.
AnalysisActivityEntry historyEntry(const char *kind, QList<AnalysisActivityRef> refs, const QDateTime &at,
    std::optional<QString> type = std::nullopt, QList<AnalysisShare> shares = {})
{
    return AnalysisActivityEntry{QString::fromLatin1(kind), std::move(refs), std::move(shares), std::move(type), at};
}

} // namespace

TEST(AnalysisHistoryRecords, TimeTextsCountCalendarDays)
{
    // Set before any time is built, because the QDateTime values below are local times. The zone
    // must also be one with summer time for the last check.
    const ScopedTimeZone berlin("Europe/Berlin");
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 0));
    // The edges count dates, not hours: 23:59 on the 9th is only nine hours before now, yet it is
    // "Yesterday". Six days back is the last relative text, and seven days back turns into a date.
    // Saved entries show their date even when it is today.
    const struct
    {
        QDateTime at;
        bool saved;
        QString text;
    } cases[] = {
        {QDateTime(QDate(2026, 6, 10), QTime(8, 0)), false, "Today"},
        {QDateTime(QDate(2026, 6, 10), QTime(8, 0)), true, "Saved Jun 10"},
        {QDateTime(QDate(2026, 6, 9), QTime(23, 59)), false, "Yesterday"},
        {QDateTime(QDate(2026, 6, 8), QTime(12, 0)), false, "2 days ago"},
        {QDateTime(QDate(2026, 6, 4), QTime(12, 0)), false, "6 days ago"},
        {QDateTime(QDate(2026, 6, 3), QTime(12, 0)), false, "Jun 3"},
        {QDateTime(QDate(2026, 3, 4), QTime(12, 0)), true, "Saved Mar 4"},
        // Recorded later than now (another device's clock): today.
        {QDateTime(QDate(2026, 6, 11), QTime(12, 0)), false, "Today"},
    };
    for (const auto &[at, saved, text] : cases) {
        EXPECT_EQ(AnalysisHistory::when(at, saved, now), text) << qPrintable(at.toString(Qt::ISODate));
    }
    // Summer time began on 28 March 2027: that day has 23 hours.
    ASSERT_EQ(QDateTime(QDate(2027, 3, 28), QTime(0, 0)).secsTo(QDateTime(QDate(2027, 3, 29), QTime(0, 0))), 23 * 3600);
    // The midnights of the two days are 23 hours apart. Whole days got by dividing those seconds
    // by 86400 would come to 0 and say "Today", so the days must be counted on the calendar.
    EXPECT_EQ(AnalysisHistory::when(QDateTime(QDate(2027, 3, 28), QTime(10, 0)), false, QDateTime(QDate(2027, 3, 29), QTime(9, 0))),
        QStringLiteral("Yesterday"));
}

TEST(AnalysisHistoryRecords, EntriesBecomeVersesPairsAndClustersOfTheirKind)
{
    const FakeClock clock(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    const QDateTime today(QDate(2026, 6, 10), QTime(8, 0));
    // One share more than a verse row holds, so the cut after three can be seen: "Exodus" with 5
    // must drop out.
    const QList<AnalysisShare> shares{{"Covenant", 50}, {"Kingship", 30}, {"Spirit", 15}, {"Exodus", 5}};
    // One list is given to all three conversions, and each must pick out its own kind. A reference
    // or a synthesis with a single ref, a summary, and an interpretive entry without refs give no
    // row at all.
    const QList<AnalysisActivityEntry> entries{
        historyEntry("interpretive", {historyRef("john", 3, 16), historyRef("romans", 5, 8)}, today, std::nullopt, shares),
        historyEntry("topic", {historyRef("isaiah", 53, 4, 6)}, today),
        historyEntry("reference", {historyRef("numbers", 21, 9), historyRef("john", 3, 14)}, today, QStringLiteral("fulfillment")),
        historyEntry("reference", {historyRef("psalms", 2, 7), historyRef("hebrews", 1, 5)}, today, QStringLiteral("related")),
        historyEntry("reference", {historyRef("genesis", 3, 15), historyRef("romans", 16, 20)}, today),
        historyEntry("reference", {historyRef("john", 1, 1)}, today, QStringLiteral("typology")),
        historyEntry("synthesis", {historyRef("john", 3, 16)}, today),
        historyEntry("synthesis", {historyRef("john", 3, 16), historyRef("romans", 5, 8), historyRef("1-john", 4, 9)}, today, std::nullopt,
            shares.mid(0, 2)),
        historyEntry("summary", {historyRef("john", 3, 16)}, today),
        historyEntry("interpretive", {}, today),
    };

    // The false asks for the texts of recent rows, so the same day reads "Today" here and "Saved
    // Jun 10" for the pairs below. Rows keep the order of the entries.
    const QList<RecentVerse> verses = activityVerses(entries, false, &clock);
    ASSERT_EQ(verses.size(), 2);
    EXPECT_EQ(verses[0].passage.label(), QStringLiteral("JOHN 3:16"));
    EXPECT_EQ(verses[0].kindLabel, QStringLiteral("Interpretive Analysis"));
    EXPECT_EQ(verses[0].when, QStringLiteral("Today"));
    // Hues go by position, not by theme: first sky, then amber, then periwinkle.
    EXPECT_EQ(verses[0].distribution,
        (QList<ThemeShare>{
            {"Covenant", AnalyzeHue::sky, 50}, {"Kingship", AnalyzeHue::amber, 30}, {"Spirit", AnalyzeHue::periwinkle, 15}}));
    EXPECT_EQ(verses[1].passage.label(), QStringLiteral("ISAIAH 53:4\u20136"));
    EXPECT_EQ(verses[1].kindLabel, QStringLiteral("Topic Analysis"));
    // Without shares the row still gets three slots, nameless and zero, in the same hues, so code
    // that reads three finds them.
    EXPECT_EQ(verses[1].distribution,
        (QList<ThemeShare>{{QString(), AnalyzeHue::sky, 0}, {QString(), AnalyzeHue::amber, 0}, {QString(), AnalyzeHue::periwinkle, 0}}));

    const QList<RecentAnalysis> pairs = activityPairs(entries, true, &clock);
    // Four entries are references, but the one with john 1:1 alone has no second passage and is
    // left out, even though its type is a known one.
    ASSERT_EQ(pairs.size(), 3);
    EXPECT_EQ(pairs[0].pair.type, AnalyzeHub::ReferenceType::prophecy);
    // Both "related", which is no known type name, and an entry with no type come out as thematic.
    EXPECT_EQ(pairs[1].pair.type, AnalyzeHub::ReferenceType::thematic);
    EXPECT_EQ(pairs[2].pair.type, AnalyzeHub::ReferenceType::thematic);
    EXPECT_EQ(pairs[0].pair.title(), QStringLiteral("NUMBERS 21:9 \u22EF JOHN 3:14"));
    EXPECT_EQ(pairs[0].pair.hook, QString());
    EXPECT_EQ(pairs[0].when, QStringLiteral("Saved Jun 10"));

    const QList<RecentCluster> clusters = activityClusters(entries, false, &clock);
    ASSERT_EQ(clusters.size(), 1);
    EXPECT_EQ(clusters[0].refs.size(), 3);
    // Two shares give two hues: a cluster is not filled up to three as a verse row is.
    EXPECT_EQ(clusters[0].hues, (QList<AnalyzeHue>{AnalyzeHue::sky, AnalyzeHue::amber}));

    // Names match by exact case, so "Typology" with a capital counts as unknown and becomes
    // thematic.
    for (const auto &[name, type] : {std::pair{"typology", AnalyzeHub::ReferenceType::typology},
             std::pair{"quotation", AnalyzeHub::ReferenceType::quotation}, std::pair{"prophecy", AnalyzeHub::ReferenceType::prophecy},
             std::pair{"samePerson", AnalyzeHub::ReferenceType::samePerson}, std::pair{"Typology", AnalyzeHub::ReferenceType::thematic}}) {
        EXPECT_EQ(AnalysisHistory::analyzeType(QString::fromLatin1(name)), type) << name;
    }
}
