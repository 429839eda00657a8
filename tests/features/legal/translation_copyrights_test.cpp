#include "features/legal/application/translation_copyrights.h"

#include <gtest/gtest.h>

namespace {

QStringList copyrightIds(const QList<const BibleTranslation *> &entries)
{
    QStringList ids;
    for (const BibleTranslation *entry : entries) {
        ids.append(entry->id);
    }
    return ids;
}

// Streaming is expressed by a set onlineBibleId, and a missing notice by leaving rightsNotice at
// its default. For example, ("both", true, "Other", true) gives the abbreviation BOTH, the online
// id remote-both and the notice "Notice of both".
BibleTranslation copyrightEntry(
    const char *id, bool licensed, std::optional<QString> publisher = std::nullopt, bool streamed = false, bool notice = true)
{
    BibleTranslation entry;
    entry.id = QString::fromLatin1(id);
    entry.abbreviation = entry.id.toUpper();
    entry.licensed = licensed;
    entry.publisher = std::move(publisher);
    if (streamed) {
        entry.onlineBibleId = QStringLiteral("remote-") + entry.id;
    }
    if (notice) {
        entry.rightsNotice = QStringLiteral("Notice of ") + entry.id;
    }
    return entry;
}

} // namespace

TEST(TranslationCopyrights, TheRealTableGroupsItsNoticesByWhereTheTextComesFrom)
{
    const TranslationCopyrightLists lists = translationCopyrightLists(fullTranslationTable());
    EXPECT_EQ(copyrightIds(lists.licensed), (QStringList{"esv", "nasb", "nbla", "thgnt"}));
    // The size is asserted because the lines below index both groups.
    ASSERT_EQ(lists.publisherGroups.size(), 2);
    EXPECT_EQ(lists.publisherGroups[0].heading(), QStringLiteral("Licensed from Crossway"));
    EXPECT_EQ(copyrightIds(lists.publisherGroups[0].entries), (QStringList{"esv", "thgnt"}));
    EXPECT_EQ(lists.publisherGroups[1].heading(), QStringLiteral("Licensed from The Lockman Foundation"));
    EXPECT_EQ(copyrightIds(lists.publisherGroups[1].entries), (QStringList{"nasb", "nbla"}));
    EXPECT_EQ(copyrightIds(lists.streamed), (QStringList{"nkjv", "csb"}));
    EXPECT_EQ(copyrightIds(lists.open), (QStringList{"bsb", "web", "lxxgr", "sblgnt", "srgnt", "asv", "geneva", "rv", "miqra"}));
    // The KJV carries no notice, so no list names it.
    const QStringList all = copyrightIds(lists.licensed) + copyrightIds(lists.streamed) + copyrightIds(lists.open);
    EXPECT_FALSE(all.contains(QStringLiteral("kjv")));
}

TEST(TranslationCopyrights, AFixtureTableGroupsPublishersAndLeavesOutEmptyLists)
{
    // House comes up again after nameless, so two must join the group that one opened; the groups
    // stand in order of first appearance. The silent entry is licensed and streamed, yet without a
    // notice it is missing from both the House group and the streamed list.
    const QList<BibleTranslation> table = {
        copyrightEntry("one", true, QStringLiteral("House")),
        copyrightEntry("silent", true, QStringLiteral("House"), true, false),
        copyrightEntry("nameless", true),
        copyrightEntry("two", true, QStringLiteral("House")),
        copyrightEntry("both", true, QStringLiteral("Other"), true),
    };
    const TranslationCopyrightLists lists = translationCopyrightLists(table);
    ASSERT_EQ(lists.publisherGroups.size(), 3);
    EXPECT_EQ(lists.publisherGroups[0].publisher, QStringLiteral("House"));
    EXPECT_EQ(copyrightIds(lists.publisherGroups[0].entries), (QStringList{"one", "two"}));
    EXPECT_EQ(lists.publisherGroups[1].heading(), QStringLiteral("Licensed from their publishers"));
    EXPECT_EQ(copyrightIds(lists.publisherGroups[1].entries), QStringList{"nameless"});
    // Licensed and streamed: in both lists.
    EXPECT_EQ(copyrightIds(lists.publisherGroups[2].entries), QStringList{"both"});
    EXPECT_EQ(copyrightIds(lists.streamed), QStringList{"both"});
    EXPECT_TRUE(lists.open.isEmpty());

    const QList<BibleTranslation> openTable = {copyrightEntry("free", false)};
    const TranslationCopyrightLists openOnly = translationCopyrightLists(openTable);
    EXPECT_TRUE(openOnly.streamed.isEmpty());
    EXPECT_TRUE(openOnly.publisherGroups.isEmpty());
    EXPECT_EQ(copyrightIds(openOnly.open), QStringList{"free"});
}
