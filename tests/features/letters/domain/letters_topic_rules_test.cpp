// The letters' topic rules: the Topics view's groups and search, the humanized name, and
// the rail's and sheet's counts over the whole library.

#include "features/letters/domain/letters_topic_rules.h"

#include "data/default_topics.h"

#include <gtest/gtest.h>

namespace {

using namespace LettersTopicRules;

// A letter without topics of its own: the rules take the topics from a separate hash keyed by
// letter id, so the id is what links the two.
Letter topicLetter(const QString &id)
{
    Letter letter;
    letter.id = id;
    letter.title = id;
    return letter;
}

// Two built-in topics by their table order, so that the tests hold whatever the table names.
const Topic &builtIn(int index)
{
    // Returns a reference into the shared table, not a copy. The index must lie inside the table,
    // since QList::at() does not handle one beyond the end.
    return defaultTopics().at(index);
}

TEST(LettersTopicRules, GroupsCountOnlyShownLettersAndEveryListing)
{
    // Topic "a" counts 2 from "shown-1" alone, because that letter lists it twice and each listing
    // counts. Topic "b" gets one from each shown letter. The five listings under "hidden" add
    // nothing, as that letter is not in the list passed to groups().
    const QString a = builtIn(0).id;
    const QString b = builtIn(1).id;
    const QHash<QString, QStringList> topics{
        {"shown-1", {a, a, b}}, {"shown-2", {b, QStringLiteral("end-times")}}, {"hidden", {a, a, a, a, a}}};
    const auto found = groups({topicLetter("shown-1"), topicLetter("shown-2")}, topics);
    // The counts go into a hash so that the comparison does not depend on the order of "a" and
    // "b", which tie at 2. Only the place of the smallest group is checked, by found.last().
    QHash<QString, int> counts;
    for (const Group &group : found) {
        counts.insert(group.topicId, group.letters);
    }
    EXPECT_EQ(counts, (QHash<QString, int>{{a, 2}, {b, 2}, {QStringLiteral("end-times"), 1}}));
    EXPECT_EQ(found.last().topicId, "end-times");
    EXPECT_TRUE(groups({}, topics).isEmpty());
}

TEST(LettersTopicRules, HumanizeUpperCasesEachPiece)
{
    // Each dash becomes a blank and each piece gets a capital. "a--b" has an empty piece between
    // its dashes, which is kept, hence the two blanks in "A  B". groupName() uses this form only
    // for an id that the table lacks; a built-in id gives the table's own name.
    EXPECT_EQ(humanize(QStringLiteral("end-times")), "End Times");
    EXPECT_EQ(humanize(QStringLiteral("a--b")), "A  B");
    EXPECT_EQ(humanize(QStringLiteral("holy-spirit")), "Holy Spirit");
    EXPECT_EQ(humanize(QString()), "");
    EXPECT_EQ(groupName(QStringLiteral("end-times")), "End Times");
    EXPECT_EQ(groupName(builtIn(0).id), builtIn(0).name);
}

TEST(LettersTopicRules, ViewSearchMatchesLowerCasedNameOrIdNeverTheHumanizedName)
{
    const Topic &known = builtIn(0);
    // One group has a name in the table and the other only an id, so the two ways to match can be
    // told apart. "end-times" is found by its id, but "end times" finds nothing although the page
    // would show "End Times". An empty query keeps both groups.
    const QList<Group> all{{known.id, 3}, {QStringLiteral("end-times"), 1}};
    EXPECT_EQ(searchGroups(all, known.name.toLower()).size(), 1);
    EXPECT_EQ(searchGroups(all, QStringLiteral("end-times")).size(), 1);
    EXPECT_TRUE(searchGroups(all, QStringLiteral("end times")).isEmpty());
    EXPECT_EQ(searchGroups(all, QString()).size(), 2);
    EXPECT_EQ(topicsLine(1), "1 topic");
    EXPECT_EQ(topicsLine(0), "0 topics");
    EXPECT_EQ(lettersLine(1), "1 letter");
}

TEST(LettersTopicRules, CountsSkipUnknownIdsAndBreakTiesByName)
{
    // Every built-in topic once, the last two twice: the two most used first, the rest by
    // name in code-unit order.
    QHash<QString, QStringList> topics;
    // Letter "l0" lists the first topic, "l1" the second and so on, and "extra" lists the first
    // two again, which lifts those to 2. The tests below need those two and at least two more
    // topics to compare, hence the minimum of four.
    const QList<Topic> &table = defaultTopics();
    ASSERT_GE(table.size(), 4);
    for (int i = 0; i < table.size(); ++i) {
        // Each of these letters also lists "end-times", so that id would have the highest count of
        // all if unknown ids were not dropped.
        topics.insert(QStringLiteral("l%1").arg(i), {table[i].id, QStringLiteral("end-times")});
    }
    topics.insert(QStringLiteral("extra"), {table[0].id, table[1].id});
    const auto counts = orderedTopicCounts(topics);
    // The expected size comes from distinct ids rather than table.size(), so a topic id that stood
    // twice in the table would still count as one entry.
    QSet<QString> distinct;
    for (const Topic &topic : table) {
        distinct.insert(topic.id);
    }
    ASSERT_EQ(counts.size(), distinct.size());
    EXPECT_EQ(counts[0].letters, 2);
    EXPECT_EQ(counts[1].letters, 2);
    // The first two tie at 2, so only their names can decide their order. The loop then starts at
    // index 2, because names start over where the count falls.
    EXPECT_LT(counts[0].topic.name, counts[1].topic.name);
    for (int i = 2; i + 1 < counts.size(); ++i) {
        EXPECT_LE(counts[i].topic.name, counts[i + 1].topic.name);
    }
    for (const Count &count : counts) {
        EXPECT_NE(count.topic.id, "end-times");
    }
    EXPECT_TRUE(orderedTopicCounts({}).isEmpty());
}

TEST(LettersTopicRules, SheetSearchesNamesOnly)
{
    // The id and the name share no text, so a match shows which of the two was searched. Unlike
    // the search in the Topics view, this one must not find a topic by its id.
    Topic named;
    named.id = QStringLiteral("zz-id");
    named.name = QStringLiteral("Grace");
    const QList<Count> counts{{named, 1}};
    EXPECT_EQ(searchCounts(counts, QStringLiteral("grace")).size(), 1);
    EXPECT_TRUE(searchCounts(counts, QStringLiteral("zz-id")).isEmpty());
    // With a query the line quotes it, and with an empty one it says that there are no topics at
    // all.
    EXPECT_EQ(sheetEmptyLine(QStringLiteral("grace")), "No topics match \"grace\".");
    EXPECT_EQ(sheetEmptyLine(QString()), "No letter topics are available yet.");
}

} // namespace
