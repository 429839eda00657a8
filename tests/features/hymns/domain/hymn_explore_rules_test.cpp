/*
 * Checks the rules behind the hymns home: the filter badge, the topic lists and their colours, and
 * the data of the explore band. The band tests build a small library with BandLibrary and pass it
 * through bandData, which indexes it and calls buildHymnsExploreData with a fixed clock. Recent
 * ids, topic links and the date are the other inputs, so each test varies one of them and reads
 * the picks, the hymn of the day or the topics. Tradition groups are tested on plain hymns with a
 * lookup of their own.
 */
#include "features/hymns/domain/hymn_explore_rules.h"

#include "data/default_topics.h"
#include "features/hymns/domain/hymn_index.h"
#include "shared/state/app_colors.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

// The default colour is a valid one, so only a test about colours needs to pass its own.
HymnTopicCount exploreTopic(const QString &id, const QString &name, int count, const QString &color = QStringLiteral("#336699"))
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    topic.color = color;
    return {topic, count};
}

QStringList exploreTopicIds(const QList<HymnTopicCount> &topics)
{
    QStringList ids;
    for (const HymnTopicCount &entry : topics) {
        ids.append(entry.topic.id);
    }
    return ids;
}

} // namespace

TEST(HymnExploreRules, BadgeCountsTraditionsAndKindsNotTheTopic)
{
    // The topic is chosen first and leaves the badge at 0; one tradition and two kinds then make
    // 3.
    HymnFilterState state;
    state.selectTopic(QStringLiteral("grace"));
    EXPECT_EQ(hymnFilterBadgeCount(state), 0);
    state.toggleTradition(QStringLiteral("anglican"));
    state.toggleKind(HymnKind::hymn);
    state.toggleKind(HymnKind::psalm);
    EXPECT_EQ(hymnFilterBadgeCount(state), 3);
}

TEST(HymnExploreRules, TopicsSheetFilterAndMessages)
{
    const QList<HymnTopicCount> tally{exploreTopic(QStringLiteral("grace"), QStringLiteral("Grace"), 12),
        exploreTopic(QStringLiteral("prayer"), QStringLiteral("Prayer"), 5),
        exploreTopic(QStringLiteral("growth"), QStringLiteral("Spiritual Growth"), 5)};
    // The query is trimmed and lower-cased here, before filtering.
    EXPECT_EQ(hymnTopicsQuery(QStringLiteral("  GRACE ")), QStringLiteral("grace"));
    EXPECT_EQ(exploreTopicIds(filterHymnTopics(tally, hymnTopicsQuery(QStringLiteral("  GRACE ")))), QStringList{QStringLiteral("grace")});
    // "gr" finds both Grace and Spiritual Growth and keeps them in the tally's order. A blank
    // query filters nothing out.
    EXPECT_EQ(exploreTopicIds(filterHymnTopics(tally, hymnTopicsQuery(QStringLiteral("gr")))),
        (QStringList{QStringLiteral("grace"), QStringLiteral("growth")}));
    EXPECT_EQ(filterHymnTopics(tally, hymnTopicsQuery(QStringLiteral("   "))).size(), 3);

    EXPECT_EQ(hymnTopicsEmptyMessage(QStringLiteral("zeal")), QStringLiteral("No topics match \"zeal\"."));
    // Without a query the empty list means that there are no topics at all, so the message
    // differs.
    EXPECT_EQ(hymnTopicsEmptyMessage(QString()), QStringLiteral("No hymn topics are available yet."));
}

TEST(HymnExploreRules, SheetTallyBreaksTiesByName)
{
    // Each topic is linked once, so all counts tie and the name alone decides. The links sit in a
    // hash, whose order is not fixed and can't serve as a tie-break.
    const QHash<QString, QStringList> links{
        {QStringLiteral("h1"), {QStringLiteral("prayer"), QStringLiteral("grace")}}, {QStringLiteral("h2"), {QStringLiteral("worship")}}};
    const QStringList ids = exploreTopicIds(hymnTopicTally(links, HymnTopicTallyShape::topicsSheet));
    QStringList names;
    for (const QString &id : ids) {
        names.append(hymnTopicNameFor(id));
    }
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // Without this check, an empty tally would also pass the comparison above.
    EXPECT_EQ(ids.size(), 3);
}

TEST(HymnExploreRules, RailChipsTakeTheTopicColourOrPrimary)
{
    // A colour without alpha becomes opaque, "#336699" giving 0xFF336699. Text that is no colour
    // falls back to the primary colour.
    const QList<HymnRailChip> chips
        = hymnRailChips({exploreTopic(QStringLiteral("grace"), QStringLiteral("Grace"), 3, QStringLiteral("#336699")),
            exploreTopic(QStringLiteral("odd"), QStringLiteral("Odd"), 1, QStringLiteral("not a colour"))});
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0].topicId, QStringLiteral("grace"));
    EXPECT_EQ(chips[0].color, Color::argb(0xFF336699u));
    EXPECT_EQ(chips[1].color, AppColors::primary());
}

namespace {

// A library fixture: each hymn appears in the hymnal of its tradition ("" for none); a
// hymn is recorded (piano) unless listed as silent.
struct BandLibrary
{
    HymnLibrary library;

    // Adds a hymn, its hymnal if that is new, and the appearance that ties the two together by
    // short code and hymn id. Ids are not checked for repeats, so each call needs a new one.
    // Returns the fixture so that calls can be chained.
    BandLibrary &add(const QString &id, const QString &tradition = {}, bool recorded = true, HymnKind kind = HymnKind::hymn)
    {
        Hymn hymn;
        hymn.id = id;
        hymn.title = id;
        hymn.kind = kind;
        library.hymns.append(hymn);
        const QString code = tradition.isEmpty() ? QStringLiteral("none") : tradition;
        // Hymns of one tradition share one hymnal; without this search each hymn would add the
        // same source again.
        bool known = false;
        for (const HymnalSource &source : library.hymnalSources) {
            known = known || source.shortCode == code;
        }
        if (!known) {
            library.hymnalSources.append(HymnalSource{code, code, code, tradition.isEmpty() ? QStringLiteral("unknown") : tradition});
        }
        HymnalAppearance appearance;
        appearance.hymnalShortCode = code;
        appearance.hymnId = id;
        // A silent hymn still gets its appearance, only with no recording address, so it is in the
        // library but not playable.
        if (recorded) {
            appearance.audioUrlPiano = QStringLiteral("https://example.org/%1.mp3").arg(id);
        }
        library.appearances.append(appearance);
        return *this;
    }
};

QStringList bandIds(const QList<Hymn> &hymns)
{
    QStringList ids;
    for (const Hymn &hymn : hymns) {
        ids.append(hymn.id);
    }
    return ids;
}

FakeClock bandNoon(const QDate &date)
{
    return FakeClock(QDateTime(date, QTime(12, 0), Qt::LocalTime).toUTC());
}

// Builds the index anew from the same library on each call, so the two can't disagree after a
// fixture has grown.
HymnsExploreData bandData(
    const HymnLibrary &library, const QStringList &recent, const Clock &clock, const QHash<QString, QStringList> &topics = {})
{
    return buildHymnsExploreData(library, HymnIndex::from(library), topics, recent, &clock);
}

// One row of the grouping table. The order and sizes lists run in parallel: the size at a place
// belongs to the tradition at that place.
struct GroupCase
{
    const char *name;
    // Per hymn: its traditions, "+"-joined ("" for none).
    QStringList hymns;
    QStringList order;
    QList<int> sizes;
};

} // namespace

TEST(HymnsExploreData, PicksAreRecentPlayableHymnsElseFeatured)
{
    BandLibrary fixture;
    for (int i = 0; i < 9; ++i) {
        fixture.add(QStringLiteral("h%1").arg(i));
    }
    fixture.add(QStringLiteral("silent"), {}, false);
    const FakeClock clock = bandNoon(QDate(2026, 3, 4));

    // Gone from the library, or without a recording while others have one: no pick.
    const HymnsExploreData outside = bandData(fixture.library, {QStringLiteral("gone"), QStringLiteral("silent")}, clock);
    // Neither recent id can be used, so the picks fall back to the featured hymns, which leave out
    // the silent one too.
    EXPECT_FALSE(outside.recent);
    EXPECT_FALSE(outside.picks.isEmpty());
    EXPECT_LE(outside.picks.size(), 6);
    EXPECT_FALSE(bandIds(outside.picks).contains(QStringLiteral("silent")));
    EXPECT_FALSE(bandIds(outside.playable).contains(QStringLiteral("silent")));

    // Usable and unusable ids are mixed: the unusable ones are skipped, the rest keep their order,
    // and two picks are enough to count as recent without being filled up to six.
    QStringList recent{QStringLiteral("h3"), QStringLiteral("gone"), QStringLiteral("h1"), QStringLiteral("silent")};
    const HymnsExploreData mixed = bandData(fixture.library, recent, clock);
    EXPECT_TRUE(mixed.recent);
    EXPECT_EQ(bandIds(mixed.picks), (QStringList{QStringLiteral("h3"), QStringLiteral("h1")}));

    recent.clear();
    // Nine recent hymns, h8 down to h0, are cut to six from the end, so the first one stays first.
    for (int i = 8; i >= 0; --i) {
        recent.append(QStringLiteral("h%1").arg(i));
    }
    EXPECT_EQ(bandData(fixture.library, recent, clock).picks.size(), 6);
    EXPECT_EQ(bandData(fixture.library, recent, clock).picks.first().id, QStringLiteral("h8"));
}

TEST(HymnsExploreData, HymnOfTheDayIsOneOfThePlayableAndIgnoresLibraryOrder)
{
    BandLibrary one;
    one.add(QStringLiteral("only")).add(QStringLiteral("quiet"), {}, false);
    // With one playable hymn the choice must fall on it whatever the date; "quiet" is in the
    // library but has no recording.
    for (const QDate &date : {QDate(2026, 1, 1), QDate(2026, 6, 15), QDate(2027, 12, 31)}) {
        const FakeClock clock = bandNoon(date);
        ASSERT_TRUE(bandData(one.library, {}, clock).hymnOfTheDay);
        EXPECT_EQ(bandData(one.library, {}, clock).hymnOfTheDay->id, QStringLiteral("only"));
    }

    BandLibrary forward;
    BandLibrary backward;
    for (int i = 0; i < 7; ++i) {
        forward.add(QStringLiteral("h%1").arg(i));
        // The same seven hymns are added from h6 down to h0, so the two libraries differ in order
        // alone.
        backward.add(QStringLiteral("h%1").arg(6 - i));
    }
    const QDate day(2026, 5, 10);
    // The first two instants are almost a whole day apart but share a local date; the third comes
    // two minutes after the first and has the next date. The pick must follow the date, not the
    // time passed.
    const FakeClock lateEvening(QDateTime(day, QTime(23, 59), Qt::LocalTime).toUTC());
    const FakeClock morning(QDateTime(day, QTime(0, 1), Qt::LocalTime).toUTC());
    const FakeClock nextDay(QDateTime(day.addDays(1), QTime(0, 1), Qt::LocalTime).toUTC());
    const QString today = bandData(forward.library, {}, lateEvening).hymnOfTheDay->id;
    EXPECT_EQ(bandData(backward.library, {}, lateEvening).hymnOfTheDay->id, today);
    EXPECT_EQ(bandData(forward.library, {}, morning).hymnOfTheDay->id, today);
    EXPECT_NE(bandData(forward.library, {}, nextDay).hymnOfTheDay->id, today);

    // An empty library gives no hymn of the day, whatever the clock says.
    EXPECT_FALSE(bandData(HymnLibrary{}, {}, morning).hymnOfTheDay);
}

TEST(HymnsExploreData, TopicsComeFromTheMapAndNoneWithoutIt)
{
    BandLibrary fixture;
    fixture.add(QStringLiteral("a")).add(QStringLiteral("b"));
    const FakeClock clock;
    EXPECT_TRUE(bandData(fixture.library, {}, clock).topics.isEmpty());

    // The id is taken from the default topics, so the test doesn't depend on a particular one
    // being there.
    const QString known = defaultTopics().first().id;
    // The known topic is linked to both hymns and counts 2; the unknown id is dropped and gets no
    // entry of its own.
    const QHash<QString, QStringList> map{{QStringLiteral("a"), {known, QStringLiteral("no-such-topic")}}, {QStringLiteral("b"), {known}}};
    const HymnsExploreData data = bandData(fixture.library, {}, clock, map);
    ASSERT_EQ(data.topics.size(), 1);
    EXPECT_EQ(data.topics.first().topic.id, known);
    EXPECT_EQ(data.topics.first().count, 2);
}

TEST(HymnTraditionGroups, GroupsOrdersAndDropsASingleTradition)
{
    // A hymn with two traditions counts in both rows: h0 and h1 make methodist 2 and anglican 1.
    // In the last case the three Roman Catholic hymns still come after groups of one, and capitals
    // make no difference to that. Among the Catholic rows the larger is first.
    const QList<GroupCase> cases{
        {"one tradition gives no rows", {"anglican", "anglican", ""}, {}, {}},
        {"two traditions give two rows, largest first", {"anglican", "methodist", "methodist"}, {"methodist", "anglican"}, {2, 1}},
        {"a two-tradition hymn is in both rows", {"anglican+methodist", "methodist"}, {"methodist", "anglican"}, {2, 1}},
        {"catholic goes last even when largest",
            {"Roman Catholic", "Roman Catholic", "Roman Catholic", "lutheran", "OLD CATHOLIC", "reformed"},
            {"lutheran", "reformed", "Roman Catholic", "OLD CATHOLIC"}, {1, 1, 3, 1}},
    };
    for (const GroupCase &c : cases) {
        QList<Hymn> hymns;
        QHash<QString, QStringList> traditions;
        for (int i = 0; i < c.hymns.size(); ++i) {
            Hymn hymn;
            hymn.id = QStringLiteral("h%1").arg(i);
            hymns.append(hymn);
            // Skipping empty parts turns "" into no tradition at all; otherwise the hymn would
            // carry one tradition with an empty name.
            traditions.insert(hymn.id, c.hymns.at(i).split(QLatin1Char('+'), Qt::SkipEmptyParts));
        }
        const QList<HymnTraditionGroup> groups
            = hymnTraditionGroups(hymns, [&traditions](const Hymn &hymn) { return traditions.value(hymn.id); });
        QStringList order;
        QList<int> sizes;
        for (const HymnTraditionGroup &group : groups) {
            order.append(group.tradition);
            sizes.append(int(group.hymns.size()));
        }
        EXPECT_EQ(order, c.order) << c.name;
        EXPECT_EQ(sizes, c.sizes) << c.name;
    }
}

TEST(HymnExploreRules, KindColoursAreOpaqueAndTileTopicsKeepThreeKnown)
{
    // The leading FF in each value is the alpha, so a colour that lost its opacity would fail
    // here.
    EXPECT_EQ(hymnKindColor(HymnKind::hymn).toArgb(), 0xFF7E9CD8u);
    EXPECT_EQ(hymnKindColor(HymnKind::psalm).toArgb(), 0xFFE0A63Cu);
    EXPECT_EQ(hymnKindColor(HymnKind::canticle).toArgb(), 0xFF2DA66Fu);
    EXPECT_EQ(hymnKindColor(HymnKind::doxology).toArgb(), 0xFF9A6BD8u);

    const QList<Topic> topics = defaultTopics();
    // The list below reads topics[3], so fewer than four default topics must stop the test here.
    ASSERT_GE(topics.size(), 4);
    // The unknown id is skipped without using up a place, the repeated first topic counts once,
    // and the fourth known topic falls beyond the limit of three.
    const QStringList given{topics[0].id, QStringLiteral("nope"), topics[0].id, topics[1].id, topics[2].id, topics[3].id};
    EXPECT_EQ(hymnTileTopicIds(given), (QStringList{topics[0].id, topics[1].id, topics[2].id}));
    EXPECT_TRUE(hymnTileTopicIds({QStringLiteral("nope")}).isEmpty());
}
