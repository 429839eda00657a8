/*
 * Checks how a local and a remote study snapshot are merged and how two snapshots are compared for
 * changes. Local items keep their places and unknown remote ones are appended. Items with a time
 * are replaced only by a strictly newer remote copy, and remote deletions override both sides. The
 * helpers build items that differ only in the fields a rule looks at, and most tests compare ids
 * in order because position is part of the result.
 */
#include "services/sync/snapshot_merge.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::idsOf;

namespace {

// Every passage gets the same reference, so passages differ only in id and text. The text serves
// to tell which copy of an id survived.
BiblePassage mergePassage(const QString &id, const QString &text = QString())
{
    BiblePassage value;
    value.id = id;
    value.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
    value.text = text;
    return value;
}

Topic mergeTopic(const QString &id, qint64 updatedAt, const QString &name = QStringLiteral("Grace"))
{
    Topic value;
    value.id = id;
    value.name = name;
    value.color = QStringLiteral("#112233");
    value.updatedAt = updatedAt;
    return value;
}

StudyNote mergeNote(const QString &id, qint64 updatedAt, const QString &content)
{
    StudyNote value;
    value.id = id;
    value.passageId = QStringLiteral("john_3_16");
    value.content = content;
    value.updatedAt = updatedAt;
    return value;
}

// The update time is optional on a verse note, and the merge falls back to the creation time when
// it is missing, so both are parameters.
VerseNote mergeVerseNote(const QString &id, qint64 createdAt, std::optional<qint64> updatedAt, const QString &content)
{
    VerseNote value;
    value.id = id;
    value.content = content;
    value.createdAt = createdAt;
    value.updatedAt = updatedAt;
    return value;
}

// The note id ties an appearance to its verse note. The deletion test relies on that link to see
// appearances disappear with their note.
VerseNoteAppearance mergeAppearance(const QString &id, const QString &noteId)
{
    return VerseNoteAppearance{id, noteId, {VerseRef{QStringLiteral("john"), 3, 16}}, 1};
}

TEST(SnapshotMergeTest, AdditiveListsKeepFirstPlacesLastCopiesAndAppendRemoteNewcomers)
{
    BibleStudySnapshot local;
    // The id a occurs twice on the local side. The merged list keeps its first position, index 0,
    // with the text of its last copy.
    local.passages = {mergePassage("a", "first a"), mergePassage("b"), mergePassage("a", "last a")};
    BibleStudySnapshot remote;
    remote.passages = {mergePassage("c"), mergePassage("a", "remote a"), mergePassage("c", "second c"), mergePassage("d")};

    // A null first argument means that there are no remote deletions to apply.
    const BibleStudySnapshot merged = mergeSnapshots(nullptr, local, remote);
    EXPECT_EQ(idsOf(merged.passages), (QStringList{"a", "b", "c", "d"}));
    // Passages carry no time to compare, so the local copy of a stays and the remote text is
    // ignored.
    EXPECT_EQ(merged.passages[0].text, QStringLiteral("last a"));
    EXPECT_EQ(merged.passages[2].text, QString()); // the first remote copy of c
}

TEST(SnapshotMergeTest, NewerRemoteCopiesReplaceInPlaceOnlyWhenStrictlyNewer)
{
    BibleStudySnapshot local;
    // Against the remote list below, t1 ties at 100 and stays local, t2 loses to 101, t3 exists
    // only here and t4 is appended. The remote list names t2 before t1, which must not move them.
    local.topics = {mergeTopic("t1", 100, "Local 1"), mergeTopic("t2", 100, "Local 2"), mergeTopic("t3", 5)};
    local.notes = {mergeNote("n1", 50, "mine")};
    local.verseNotes = {mergeVerseNote("v1", 70, std::nullopt, "mine"), mergeVerseNote("v2", 10, 90, "mine")};
    BibleStudySnapshot remote;
    remote.topics = {mergeTopic("t2", 101, "Remote 2"), mergeTopic("t1", 100, "Remote 1"), mergeTopic("t4", 1)};
    remote.notes = {mergeNote("n1", 49, "older")};
    // v1 has no update time: its creation time (70) is what the remote copy must beat.
    remote.verseNotes = {mergeVerseNote("v1", 0, 71, "theirs"), mergeVerseNote("v2", 0, 90, "tie")};

    const BibleStudySnapshot merged = mergeSnapshots(nullptr, local, remote);
    EXPECT_EQ(idsOf(merged.topics), (QStringList{"t1", "t2", "t3", "t4"}));
    EXPECT_EQ(merged.topics[0].name, QStringLiteral("Local 1"));
    EXPECT_EQ(merged.topics[1].name, QStringLiteral("Remote 2"));
    EXPECT_EQ(merged.notes[0].content, QStringLiteral("mine"));
    EXPECT_EQ(merged.verseNotes[0].content, QStringLiteral("theirs"));
    EXPECT_EQ(merged.verseNotes[1].content, QStringLiteral("mine"));
}

TEST(SnapshotMergeTest, RemoteDeletionsWinOverAnyLocalCopy)
{
    BibleStudySnapshot local;
    local.passages = {mergePassage("john_3_16"), mergePassage("rom_8_28")};
    // A time of 999 does not save this topic: a deletion is not weighed against update times.
    local.topics = {mergeTopic("t1", 999)};
    local.verseNotes = {mergeVerseNote("v1", 1, 500, "kept"), mergeVerseNote("v2", 1, 500, "gone")};
    local.verseNoteAppearances = {mergeAppearance("a1", "v1"), mergeAppearance("a2", "v2"), mergeAppearance("a3", "v1")};
    local.deletedTopicIds = {"old"};
    BibleStudySnapshot remote;
    // The remote side still lists gen_1_1 and t1 although both are named as deleted, so the
    // deletions must filter the remote rows as well as the local ones.
    remote.passages = {mergePassage("gen_1_1")};
    remote.topics = {mergeTopic("t1", 1)};

    RemoteDeletedIds deleted;
    deleted.passages = {"john_3_16", "gen_1_1"};
    deleted.topics = {"t1"};
    deleted.verseNotes = {"v2"};
    deleted.verseNoteAppearances = {"a3"};
    const BibleStudySnapshot merged = mergeSnapshots(&deleted, local, remote);
    EXPECT_EQ(idsOf(merged.passages), QStringList{"rom_8_28"});
    EXPECT_TRUE(merged.topics.isEmpty());
    EXPECT_EQ(idsOf(merged.verseNotes), QStringList{"v1"});
    // a2 goes with its verse note, a3 by its own deletion.
    EXPECT_EQ(idsOf(merged.verseNoteAppearances), QStringList{"a1"});
    // The local list of deleted topics passes through unchanged. The remotely deleted t1 is not
    // added to it.
    EXPECT_EQ(merged.deletedTopicIds, QStringList{"old"});
}

TEST(SnapshotMergeTest, PassageTopicsUniteThenLoseDeletedPairsAndEmptyPassages)
{
    BibleStudySnapshot local;
    local.passageTopics.insert("p1", {"t1", "t1", "t2"});
    local.passageTopics.insert("p2", {"t3"});
    // An entry without topics does not survive the merge, even though no deletion names p3.
    local.passageTopics.insert("p3", {});
    BibleStudySnapshot remote;
    remote.passageTopics.insert("p1", {"t4", "t2"});
    remote.passageTopics.insert("p4", {"t5", "t5"});
    RemoteDeletedIds deleted;
    // A deleted pair is written as the passage id, a space and the topic id. It removes that topic
    // from that passage only.
    deleted.passageTopics = {"p2 t3", "p1 t2"};

    const BibleStudySnapshot merged = mergeSnapshots(&deleted, local, remote);
    EXPECT_EQ(merged.passageTopics.passageIds(), (QStringList{"p1", "p4"}));
    // The local t1, t1, t2 and the remote t4, t2 unite to t1, t2, t4. Taking out the deleted t2
    // leaves t1, t4. Passage p2 loses its only topic and so drops out of the map.
    EXPECT_EQ(merged.passageTopics.value("p1"), (QStringList{"t1", "t4"}));
    EXPECT_EQ(merged.passageTopics.value("p4"), (QStringList{"t5", "t5"})); // a remote-only list as it came
}

TEST(SnapshotMergeTest, ChangesAreSeenPositionByPositionAndPerPassage)
{
    BibleStudySnapshot base;
    base.passages = {mergePassage("a"), mergePassage("b")};
    base.notes = {mergeNote("n1", 1, "text")};
    base.passageTopics.insert("a", {"t1"});
    base.passageTopics.insert("b", {"t2"});

    // The change is applied to a copy of the base snapshot, and the name is printed when the
    // expectation fails.
    struct Case
    {
        const char *name;
        std::function<void(BibleStudySnapshot &)> change;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](BibleStudySnapshot &) {}, false},
        {"a newer version of one note", [](BibleStudySnapshot &s) { s.notes[0] = mergeNote("n1", 2, "edited"); }, true},
        {"one passage gone and another come", [](BibleStudySnapshot &s) { s.passages[1] = mergePassage("c"); }, true},
        {"same passages in another order",
            [](BibleStudySnapshot &s) {
                // The ids and contents are the same, but lists are compared position by position,
                // so a new order counts as a change.
                s.passages = {mergePassage("b"), mergePassage("a")};
            },
            true},
        {"a topic more on a passage",
            [](BibleStudySnapshot &s) {
                s.passageTopics.insert("b", {"t2", "t3"});
            },
            true},
        {"map written in another order",
            [](BibleStudySnapshot &s) {
                // Unlike the lists, the topic map is compared passage by passage, so the order in
                // which its entries were inserted makes no difference.
                s.passageTopics = PassageTopicMap();
                s.passageTopics.insert("b", {"t2"});
                s.passageTopics.insert("a", {"t1"});
            },
            false},
    };
    for (const Case &c : cases) {
        // Starting again from the base keeps one case's edit from leaking into the next.
        BibleStudySnapshot after = base;
        c.change(after);
        EXPECT_EQ(snapshotHasChanges(base, after), c.changed) << c.name;
    }
    // A pull that brought nothing new merges to an unchanged snapshot.
    EXPECT_FALSE(snapshotHasChanges(base, mergeSnapshots(nullptr, base, base)));
}

} // namespace
