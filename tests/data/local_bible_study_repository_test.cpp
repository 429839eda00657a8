#include "data/local_bible_study_repository.h"

#include "data/passage_topic_map.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "study_samples.h"

#include <gtest/gtest.h>

namespace {

const QStringList kNineKeys = {"bible_topics", "bible_passages", "bible_references", "bible_notes", "bible_markups", "bible_passage_topics",
    "bible_verse_notes", "bible_verse_note_appearances", "bible_topics_deleted"};

class LocalStudyRepositoryTest : public ::testing::Test
{
protected:
    ~LocalStudyRepositoryTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository{&prefs};
};

TEST_F(LocalStudyRepositoryTest, SavesNineKeysPerUserAndLoadsThemBack)
{
    EXPECT_EQ(repository.loadNow(), BibleStudySnapshot());
    BibleStudySnapshot saved = StudySamples::everyKind();
    saved.deletedTopicIds = {QStringLiteral("topic-old")};
    repository.saveNow(BibleStudySnapshot());
    for (const QString &key : kNineKeys) {
        EXPECT_TRUE(prefs.contains(key + QStringLiteral("_user_1"))) << key.toStdString();
    }
    EXPECT_EQ(prefs.getString(QStringLiteral("bible_passage_topics_user_1")), QStringLiteral("{}"));

    UserSession::setFromSupabaseUserId(QStringLiteral("u-42"));
    repository.saveNow(saved);
    EXPECT_EQ(repository.loadNow(), saved);
    UserSession::setFromSupabaseUserId(std::nullopt);
    EXPECT_EQ(repository.loadNow(), BibleStudySnapshot());
}

// A damaged value costs only what it held itself: the other collections load, the
// value is kept under "<key>_damaged_v1" before the next save writes the key again, and
// a later damage never replaces the first copy.
TEST_F(LocalStudyRepositoryTest, ADamagedValueIsKeptAsideAndTheRestLoads)
{
    const BibleStudySnapshot sample = StudySamples::everyKind();
    const QString markup = toJsonString(sample.markups.first().toJson());
    const QString randomBytes = QString::fromLatin1("\x8f\x01{\x7f\xfe]\"\\u12");
    const struct
    {
        const char *key;
        QString value;
        // How much of the key's own collection survives: none or the first record.
        bool keepsFirstRecord;
    } cases[] = {
        {"bible_markups", QStringLiteral("[") + markup.left(markup.size() / 2), false},
        {"bible_markups", randomBytes, false},
        {"bible_markups", QStringLiteral("{\"mark-1\":") + markup + QStringLiteral("}"), false},
        {"bible_markups", QStringLiteral("[") + markup + QStringLiteral(",{\"id\":3}]"), true},
        {"bible_passages", QStringLiteral("[{\"id\":"), false},
        {"bible_notes", QStringLiteral("{}"), false},
        {"bible_passage_topics", QStringLiteral("[]"), false},
        {"bible_passage_topics", QStringLiteral(R"({"john_3_16":[1]})"), false},
        {"bible_verse_note_appearances", QStringLiteral(R"([{"id":"a","noteId":"n","verses":[],"createdAt":"1"}])"), false},
        {"bible_topics_deleted", QStringLiteral("[3]"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.toStdString());
        prefs.clear();
        repository.saveNow(sample);
        const QString key = QString::fromLatin1(c.key) + QStringLiteral("_user_1");
        const QString backup = key + QStringLiteral("_damaged_v1");
        prefs.setString(key, c.value);

        BibleStudySnapshot loaded;
        ASSERT_NO_THROW(loaded = repository.loadNow());
        BibleStudySnapshot expected = sample;
        const QString base = QString::fromLatin1(c.key);
        if (base == "bible_markups" && !c.keepsFirstRecord) {
            expected.markups.clear();
        } else if (base == "bible_passages") {
            expected.passages.clear();
        } else if (base == "bible_notes") {
            expected.notes.clear();
        } else if (base == "bible_passage_topics") {
            expected.passageTopics = PassageTopicMap();
        } else if (base == "bible_verse_note_appearances") {
            expected.verseNoteAppearances.clear();
        }
        EXPECT_EQ(loaded, expected);
        EXPECT_EQ(prefs.getString(backup), c.value);

        // The next change writes the key again; the copy stays, also across a restart and
        // a second damage.
        loaded.markups.append(StudySamples::highlight(QStringLiteral("mark-2")));
        repository.saveNow(loaded);
        LocalBibleStudyRepository restarted(&prefs);
        EXPECT_EQ(restarted.loadNow(), loaded);
        prefs.setString(key, QStringLiteral("[{"));
        restarted.loadNow();
        EXPECT_EQ(prefs.getString(backup), c.value);
    }
}

} // namespace
