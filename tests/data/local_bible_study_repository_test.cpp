#include "data/local_bible_study_repository.h"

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

TEST_F(LocalStudyRepositoryTest, OneUnreadableValueFailsTheWholeLoad)
{
    const struct
    {
        const char *key;
        const char *value;
    } cases[] = {
        {"bible_passages", ""},
        {"bible_notes", "{}"},
        {"bible_passage_topics", "[]"},
        {"bible_passage_topics", R"({"john_3_16":[1]})"},
        {"bible_verse_note_appearances", R"([{"id":"a","noteId":"n","verses":[],"createdAt":"1"}])"},
        {"bible_topics_deleted", "[3]"},
    };
    for (const auto &c : cases) {
        prefs.clear();
        repository.saveNow(StudySamples::everyKind());
        prefs.setString(QString::fromLatin1(c.key) + QStringLiteral("_user_1"), QString::fromLatin1(c.value));
        EXPECT_THROW(repository.loadNow(), FormatError) << c.key << " = " << c.value;
    }
}

} // namespace
