// The once-per-device clean-up of study records whose passage is missing, over crafted
// preference stores: what is kept and removed, the backup of what was removed, the topic
// counts, the namespaces found, the marker and the values that fail the run.

#include "features/study/application/orphan_cleanup.h"

#include "recording_preference_store.h"
#include "test_support.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Stores the text unparsed, which lets the failing cases put in broken or empty JSON.
void putOrphanJson(PreferenceStore &prefs, const QString &key, const char *json)
{
    prefs.setString(key, QString::fromUtf8(json));
}

// An absent key gives a null Json, which differs from the arrays and objects expected below, so a
// value that was lost shows up as a failed comparison.
Json orphanJson(const PreferenceStore &prefs, const QString &key)
{
    const std::optional<QString> text = prefs.getString(key);
    return text ? parseJson(*text) : Json();
}

// One namespace with two passages and records pointing at them and at missing ones.
void putOrphanNamespace(PreferenceStore &prefs, const QString &ns)
{
    // Only p1 and p2 exist; p3 and p9 are the missing ones. That makes r2, r3 and r4, n2, m4 and
    // the topic entry of p3 the orphans. Tests that use this helper rely on these counts in their
    // log lines.
    prefs.setString(QStringLiteral("bible_passages_") + ns, QStringLiteral(R"([{"id":"p1","text":"a"},{"id":"p2"}])"));
    putOrphanJson(prefs, QStringLiteral("bible_references_") + ns,
        R"([{"id":"r1","fromPassageId":"p1","toPassageId":"p2","type":"echo"},{"id":"r2","fromPassageId":"p1","toPassageId":"p3"},)"
        R"({"id":"r3","fromPassageId":"p3","toPassageId":"p1"},{"id":"r4","fromPassageId":"p2"}])");
    putOrphanJson(prefs, QStringLiteral("bible_notes_") + ns, R"([{"id":"n1","passageId":"p1","content":"kept"},{"id":"n2","passageId":"p3"}])");
    putOrphanJson(prefs, QStringLiteral("bible_markups_") + ns,
        R"([{"id":"m1","bookId":"john"},{"id":"m2","passageId":null},{"id":"m3","passageId":"p2"},{"id":"m4","passageId":"p9"}])");
    putOrphanJson(prefs, QStringLiteral("bible_passage_topics_") + ns, R"({"p1":["grace","faith"],"p3":["grace"],"p2":["grace","grace"]})");
    // The counts of grace and hope are wrong on purpose, so that a recount is visible, while faith
    // is already right.
    putOrphanJson(prefs, QStringLiteral("bible_topics_") + ns,
        R"([{"id":"grace","name":"Grace","passageCount":9},{"id":"faith","name":"Faith","passageCount":1},{"id":"hope","passageCount":4}])");
}

} // namespace

TEST(OrphanCleanup, RemovesOrphansKeepsThemAsideAndRecountsTopics)
{
    RecordingPreferenceStore prefs;
    const QString ns = QStringLiteral("user_abc");
    putOrphanNamespace(prefs, ns);
    // Members are read from the element's own level only, escapes and all.
    putOrphanJson(prefs, QStringLiteral("bible_notes_") + ns,
        R"([{"id":"n1","passageId":"p1","content":"kept"},{"id":"n2","passageId":"p3"},)"
        R"({"id":"n3","content":"see \"passageId\":\"p9\" {[","meta":{"passageId":"p9"},"passageId":"p\u0031"},)"
        R"( {"id":"n4", "passageId" : 12 , "content":""} ])");
    // Verse notes name no passage, so the run must leave them alone.
    putOrphanJson(prefs, QStringLiteral("bible_verse_notes_") + ns, R"([{"id":"v1"}])");
    // Drops the writes made while seeding, so that the list compared below holds only what the run
    // wrote.
    prefs.writes.clear();
    LogCapture log;

    runTask(pruneOrphanedUserData(&prefs));

    // A reference needs both ends: r2 and r3 each have one end at the missing p3, and r4 has no
    // second end at all.
    EXPECT_EQ(orphanJson(prefs, QStringLiteral("bible_references_") + ns),
        Json::parse(R"([{"id":"r1","fromPassageId":"p1","toPassageId":"p2","type":"echo"}])"));
    // n3 stays because its own passageId decodes to p1; the p9 inside its text and the one nested
    // in meta don't count. n4 goes, since the number 12 can't name a passage.
    EXPECT_EQ(orphanJson(prefs, QStringLiteral("bible_notes_") + ns),
        Json::parse(R"([{"id":"n1","passageId":"p1","content":"kept"},)"
                    R"({"id":"n3","content":"see \"passageId\":\"p9\" {[","meta":{"passageId":"p9"},"passageId":"p\u0031"}])"));
    // A markup may do without a passage: m1 has no passageId and m2 has null, and both stay. Only
    // m4, which names a missing passage, is removed. This differs from references and notes, where
    // an unusable id makes an orphan.
    EXPECT_EQ(orphanJson(prefs, QStringLiteral("bible_markups_") + ns),
        Json::parse(R"([{"id":"m1","bookId":"john"},{"id":"m2","passageId":null},{"id":"m3","passageId":"p2"}])"));
    EXPECT_EQ(orphanJson(prefs, QStringLiteral("bible_passage_topics_") + ns), Json::parse(R"({"p1":["grace","faith"],"p2":["grace","grace"]})"));
    // Links are counted as listed, repeats included: grace gets one from p1 and two from p2, which
    // makes 3, and the removed p3 adds nothing. Hope is linked nowhere and falls from 4 to 0.
    EXPECT_EQ(orphanJson(prefs, QStringLiteral("bible_topics_") + ns),
        Json::parse(R"([{"id":"grace","name":"Grace","passageCount":3},{"id":"faith","name":"Faith","passageCount":1},{"id":"hope","passageCount":0}])"));
    // The backup keeps removed records whole, under their key without the namespace, so they could
    // be put back. Old topic counts are not in it, as they follow from the links.
    EXPECT_EQ(orphanJson(prefs, QStringLiteral("bible_orphans_backup_v1_") + ns),
        Json::parse(R"({"bible_references":[{"id":"r2","fromPassageId":"p1","toPassageId":"p3"},{"id":"r3","fromPassageId":"p3","toPassageId":"p1"},)"
                    R"({"id":"r4","fromPassageId":"p2"}],"bible_notes":[{"id":"n2","passageId":"p3"},{"id":"n4","passageId":12,"content":""}],"bible_markups":[{"id":"m4","passageId":"p9"}],)"
                    R"("bible_passage_topics":{"p3":["grace"]}})"));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[cleanup]")), QStringList{"[cleanup] user_abc: removed 3 refs, 2 notes, 1 markups, 1 topic-links"});
    // The backup and the pruned values in one batch, then the marker; passages and verse
    // notes are not written.
    EXPECT_EQ(prefs.writes,
        (QStringList{"batch", "set bible_orphans_backup_v1_user_abc", "set bible_references_user_abc", "set bible_notes_user_abc",
            "set bible_markups_user_abc", "set bible_passage_topics_user_abc", "set bible_topics_user_abc",
            "set data_integrity_orphan_cleanup_v1"}));
    // The marker comes last in the writes above, so a run that stops earlier is tried again the
    // next time.
    EXPECT_EQ(prefs.getBool(OrphanCleanup::kMarker), true);

    // A later run after the marker reads nothing but the marker and writes nothing.
    prefs.writes.clear();
    prefs.reads.clear();
    runTask(pruneOrphanedUserData(&prefs));
    EXPECT_EQ(prefs.reads, QStringList{"value data_integrity_orphan_cleanup_v1"});
    EXPECT_TRUE(prefs.writes.isEmpty());
}

TEST(OrphanCleanup, WritesOnlyWhatChangesInEachNamespaceAndSetsTheMarkerOnce)
{
    RecordingPreferenceStore prefs;
    // Two users to clean, one without passages (untouched), one whose data is whole, and a
    // copy of a damaged value kept aside, which names no namespace of its own.
    putOrphanNamespace(prefs, QStringLiteral("user_1"));
    putOrphanNamespace(prefs, QStringLiteral("user_b"));
    // Without a list of passages there is nothing to judge against. A missing list must not be
    // taken for an empty one, or all the notes and references of this user would count as orphans.
    putOrphanJson(prefs, QStringLiteral("bible_references_user_c"), R"([{"id":"r","fromPassageId":"x","toPassageId":"y"}])");
    putOrphanJson(prefs, QStringLiteral("bible_notes_user_c"), R"([{"id":"n","passageId":"x"}])");
    putOrphanJson(prefs, QStringLiteral("bible_passages_user_d"), R"([{"id":"p1"}])");
    putOrphanJson(prefs, QStringLiteral("bible_notes_user_d"), R"([{"id":"n","passageId":"p1"}])");
    putOrphanJson(prefs, QStringLiteral("bible_passage_topics_user_d"), R"({"p1":["grace"]})");
    // The count already matches the single link in the map, so not even the topics may be written
    // again.
    putOrphanJson(prefs, QStringLiteral("bible_topics_user_d"), R"([{"id":"grace","passageCount":1}])");
    putOrphanJson(prefs, QStringLiteral("bible_passages_user_d_damaged_v1"), R"([{"id":"q"}])");
    // This note would be an orphan if the damaged copy were read as a namespace; it must come
    // through unchanged.
    putOrphanJson(prefs, QStringLiteral("bible_notes_user_d_damaged_v1"), R"([{"id":"n","passageId":"gone"}])");
    prefs.writes.clear();
    LogCapture log;

    runTask(pruneOrphanedUserData(&prefs));

    // User_c and user_d get no line: a namespace with nothing removed is not logged. Here one note
    // is removed, as the shared sample has n2 alone.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[cleanup]")),
        (QStringList{"[cleanup] user_1: removed 3 refs, 1 notes, 1 markups, 1 topic-links",
            "[cleanup] user_b: removed 3 refs, 1 notes, 1 markups, 1 topic-links"}));
    // Each cleaned namespace has its own batch, but the marker covers the whole device and is set
    // once.
    EXPECT_EQ(prefs.writes.count(QStringLiteral("batch")), 2);
    EXPECT_EQ(prefs.writes.count(QStringLiteral("set data_integrity_orphan_cleanup_v1")), 1);
    for (const QString &write : std::as_const(prefs.writes)) {
        // A substring check, so it also catches a backup key for these users and the damaged copy
        // of user_d.
        EXPECT_FALSE(write.contains(QStringLiteral("user_c")) || write.contains(QStringLiteral("user_d"))) << write.toStdString();
    }
    EXPECT_EQ(orphanJson(prefs, QStringLiteral("bible_notes_user_d_damaged_v1")), Json::parse(R"([{"id":"n","passageId":"gone"}])"));

    // Names are listed once each, in the order first met, and backup keys count too. The namespace
    // starts at the first "_user_", so "user_f_user_g" stays whole. Keys of damaged copies, keys
    // without the "bible_" start and keys without a user part give nothing.
    EXPECT_EQ(OrphanCleanup::userNamespaces({"bible_notes_premerge_backup_v1_user_b", "bible_orphans_backup_v1_user_c", "bible_passages_user_a",
                  "bible_topics_user_a", "bible_passages_user_e_damaged_v1", "bible_passages_user_f_user_g", "reading_user_h", "bible_nothing"}),
        (QStringList{"user_b", "user_c", "user_a", "user_f_user_g"}));
}

TEST(OrphanCleanup, AValueThatDoesNotDecodeFailsTheRunAndLeavesTheMarkerUnset)
{
    struct Case
    {
        const char *key;
        const char *value;
    };
    // Each value breaks the shape its key needs: cut-off JSON, an object for a list, an id that is
    // no string, an element that is no object, a topic entry that is no list of strings, or empty
    // text. A note whose passageId is a number is different: it decodes and is simply an orphan.
    const Case cases[] = {
        {"bible_passages_user_x", "[{\"id\":"},
        {"bible_passages_user_x", "{}"},
        {"bible_passages_user_x", "[{\"id\":7}]"},
        {"bible_references_user_x", "[1]"},
        {"bible_notes_user_x", "{\"id\":\"n\"}"},
        {"bible_passage_topics_user_x", "{\"p1\":\"grace\"}"},
        {"bible_passage_topics_user_x", "{\"p1\":[1]}"},
        {"bible_topics_user_x", "[{\"id\":null}]"},
        {"bible_markups_user_x", ""},
    };
    for (const Case &c : cases) {
        // A new store for each case, so neither a marker nor a bad value carries over.
        RecordingPreferenceStore prefs;
        putOrphanNamespace(prefs, QStringLiteral("user_x"));
        // Replaces one value of an otherwise readable namespace, so the error can come only from
        // that value.
        putOrphanJson(prefs, QString::fromUtf8(c.key), c.value);
        prefs.writes.clear();
        EXPECT_THROW(runTask(pruneOrphanedUserData(&prefs)), FormatError) << c.key << " " << c.value;
        EXPECT_FALSE(prefs.contains(OrphanCleanup::kMarker)) << c.key << " " << c.value;
        // The readable lists still hold orphans, yet nothing is written: the values have to be
        // decoded before the first write, or a failing run would leave the data half cleaned.
        EXPECT_TRUE(prefs.writes.isEmpty()) << c.key << " " << c.value;
    }
    RecordingPreferenceStore prefs;
    putOrphanNamespace(prefs, QStringLiteral("user_x"));
    // A number stored where text belongs must fail the same way, not pass for a missing value.
    prefs.setInt(QStringLiteral("bible_notes_user_x"), 3);
    EXPECT_THROW(runTask(pruneOrphanedUserData(&prefs)), FormatError);
}
