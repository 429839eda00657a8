/*
 * Pins the rules that turn hymn data into what a card, a download button and a picker show. The
 * functions under test take plain values and return text, colours, enums or lists, so no widget or
 * store is needed. Several checks feed in absent, empty, unknown or repeated values, because those
 * decide what is left out of the display. Where a rule has many outcomes, a local table of cases
 * drives one loop.
 */
#include "shared/state/hymn_card_rules.h"

#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

// Sets only the id and title, so each test states the optional fields it depends on and the rest
// keep their defaults.
Hymn cardRulesHymn(const QString &id, const QString &title)
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = title;
    return hymn;
}

} // namespace

TEST(HymnCardRules, TraditionLabelsAndAccent)
{
    EXPECT_EQ(hymnTraditionLabel(QStringLiteral("reformed")), QStringLiteral("Reformed"));
    EXPECT_EQ(hymnTraditionLabel(QStringLiteral("african_american")), QStringLiteral("African American"));
    EXPECT_EQ(hymnTraditionLabel(QString()), QString());
    // Only the first letter of each word is raised and the rest is left as given, so "cATHOLIC"
    // becomes "CATHOLIC" and not "Catholic".
    EXPECT_EQ(hymnTraditionLabel(QStringLiteral("roman_cATHOLIC")), QStringLiteral("Roman CATHOLIC"));

    // With no tradition the accent falls back to the app's primary colour; with several, the first
    // in the list decides.
    EXPECT_EQ(hymnAccentColor({}), AppColors::primary());
    EXPECT_EQ(hymnAccentColor({QStringLiteral("anglican"), QStringLiteral("reformed")}), traditionColor(QStringLiteral("anglican")));
}

TEST(HymnCardRules, MetaLineJoinsWhatIsKnown)
{
    Hymn hymn = cardRulesHymn(QStringLiteral("h1"), QStringLiteral("Amazing Grace"));
    EXPECT_EQ(hymnMetaLine(hymn), QString());
    // Assigning QString() makes the author present but empty, unlike the unset field checked
    // above. Both must drop out, or the line would carry a stray separator.
    hymn.author = QString();
    hymn.meter = QString();
    EXPECT_EQ(hymnMetaLine(hymn), QString());
    hymn.author = QStringLiteral("John Newton");
    hymn.yearWritten = 1779;
    hymn.meter = QStringLiteral("8.6.8.6");
    EXPECT_EQ(hymnMetaLine(hymn), QStringLiteral("John Newton · 1779 · Meter 8.6.8.6"));
    // With the author gone the line starts at the year, so separators belong between parts and not
    // after each one.
    hymn.author.reset();
    EXPECT_EQ(hymnMetaLine(hymn), QStringLiteral("1779 · Meter 8.6.8.6"));
}

TEST(HymnCardRules, TopicChipsTakeThreeKnownOnceAndCountTheRest)
{
    // Trace: "grace" is taken, the unknown id is dropped, "prayer" is taken, the second "grace" is
    // skipped and "worship" fills the third place. Only "faith" is left over, hence an overflow of
    // 1; unknown and repeated ids do not count towards it.
    const HymnTopicChips chips = hymnTopicChips({QStringLiteral("grace"), QStringLiteral("no-such-topic"), QStringLiteral("prayer"),
        QStringLiteral("grace"), QStringLiteral("worship"), QStringLiteral("faith")});
    ASSERT_EQ(chips.shown.size(), 3);
    EXPECT_EQ(chips.shown[0].id, QStringLiteral("grace"));
    EXPECT_EQ(chips.shown[1].id, QStringLiteral("prayer"));
    EXPECT_EQ(chips.shown[2].id, QStringLiteral("worship"));
    EXPECT_EQ(chips.overflow, 1);

    EXPECT_TRUE(hymnTopicChips({QStringLiteral("no-such-topic")}).shown.isEmpty());
    EXPECT_EQ(hymnTopicChips({QStringLiteral("grace")}).overflow, 0);
}

TEST(HymnCardRules, DownloadModes)
{
    struct Case
    {
        HymnDownloadFacts facts;
        HymnDownloadMode mode;
    };
    // The rows follow precedence: a running download hides the downloaded state, and an available
    // update outranks plain "downloaded". A downloaded hymn stays so when offline, whereas one not
    // downloaded is offered only when online.
    for (const Case &c : std::vector<Case>{
             {{.running = true, .downloaded = true}, HymnDownloadMode::spinner},
             {{.downloaded = true, .hasUpdate = true}, HymnDownloadMode::update},
             {{.downloaded = true, .hasUpdate = false, .online = false}, HymnDownloadMode::downloaded},
             {{.downloaded = false, .online = true}, HymnDownloadMode::offer},
             {{.downloaded = false, .online = false}, HymnDownloadMode::hidden},
         }) {
        EXPECT_EQ(hymnDownloadMode(c.facts), c.mode);
    }
}

TEST(HymnCardRules, BytesAndCounts)
{
    struct Case
    {
        qint64 bytes;
        const char *text;
    };
    // Zero and negative sizes read "0 MB", yet a single byte already reads "0 KB". 52428 bytes are
    // 51.2 KB but just under 0.05 MB, which one decimal would show as 0.0, so KB is used. 104858
    // bytes reach 0.1 MB. One decimal remains at 9.9 MB and is gone at 12 MB.
    for (const Case &c : std::vector<Case>{{-5, "0 MB"}, {0, "0 MB"}, {1, "0 KB"}, {52428, "51 KB"}, {104858, "0.1 MB"},
             {1048576, "1.0 MB"}, {2516582, "2.4 MB"}, {10380902, "9.9 MB"}, {12582912, "12 MB"}}) {
        EXPECT_EQ(formatHymnBytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
    }
    EXPECT_EQ(hymnCountText(1), QStringLiteral("1 hymn"));
    // Zero takes the plural; the singular belongs to exactly 1.
    EXPECT_EQ(hymnCountText(0), QStringLiteral("0 hymns"));
    EXPECT_EQ(hymnDownloadsCardLine(3, 12582912), QStringLiteral("3 hymns · 12 MB · available offline"));
    EXPECT_EQ(hymnDownloadsCardLine(1, 52428), QStringLiteral("1 hymn · 51 KB · available offline"));
}

TEST(HymnCardRules, DownloadPlaysAsItsKind)
{
    // Names match by exact case, so "Psalm" is unknown and, like an empty name, falls back to
    // hymn.
    EXPECT_EQ(hymnKindFromName(QStringLiteral("psalm")), HymnKind::psalm);
    EXPECT_EQ(hymnKindFromName(QStringLiteral("Psalm")), HymnKind::hymn);
    EXPECT_EQ(hymnKindFromName(QStringLiteral("doxology")), HymnKind::doxology);
    EXPECT_EQ(hymnKindFromName(QString()), HymnKind::hymn);

    DownloadedHymn download;
    download.id = QStringLiteral("ps23");
    download.title = QStringLiteral("The Lord's my shepherd");
    download.kind = QStringLiteral("psalm");
    download.psalmNumber = 23;
    download.meter = QStringLiteral("CM");
    download.version = 3;
    const Hymn hymn = hymnFromDownload(download);
    EXPECT_EQ(hymn.id, QStringLiteral("ps23"));
    EXPECT_EQ(hymn.kind, HymnKind::psalm);
    EXPECT_EQ(hymn.psalmNumber, 23);
    EXPECT_EQ(hymn.version, 3);
    EXPECT_EQ(hymn.meter, QStringLiteral("CM"));
    // No year was put into the download, so the hymn must leave it unset instead of holding 0,
    // which the meta line could print as a year.
    EXPECT_FALSE(hymn.yearWritten);
}

TEST(HymnCardRules, PickerFilterSearchesTitleAuthorAndFirstLineOnly)
{
    Hymn a = cardRulesHymn(QStringLiteral("a"), QStringLiteral("Amazing Grace"));
    Hymn b = cardRulesHymn(QStringLiteral("b"), QStringLiteral("Holy, Holy, Holy"));
    b.author = QStringLiteral("Reginald Heber");
    Hymn c = cardRulesHymn(QStringLiteral("c"), QStringLiteral("Abide with Me"));
    c.firstLine = QStringLiteral("Abide with me; fast falls the eventide");
    c.meter = QStringLiteral("Graceful 10.10");
    const QList<Hymn> hymns{a, b, c};

    struct Case
    {
        const char *query;
        QStringList ids;
    };
    // The query is trimmed first, so blanks alone count as no filter and return all hymns. The
    // next three rows match by title, author and first line in turn, and "GRACE" shows that case
    // is ignored.
    for (const Case &q : std::vector<Case>{
             {"   ", {"a", "b", "c"}},
             {"  GRACE ", {"a"}}, // the meter "Graceful" is not searched
             {"heber", {"b"}},
             {"eventide", {"c"}},
             {"zzz", {}},
         }) {
        QStringList ids;
        for (const Hymn &hymn : filterPickerHymns(hymns, QString::fromUtf8(q.query))) {
            ids.append(hymn.id);
        }
        EXPECT_EQ(ids, q.ids) << q.query;
    }
}
