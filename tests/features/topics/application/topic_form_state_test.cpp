// The two topic forms' state: the new-topic page's start, its save (a blank name, one topic
// however often it is pressed, a store failure that lets the user try again) and where it
// goes after a scan; the edit dialog's seeding, the predicates of its action row and its
// save, separate save and delete.

#include "features/topics/application/topic_form_state.h"

#include "features/topics/application/topic_scan_results_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"

#include "memory_study_repository.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Each test gets its own fixture, so topics and scans made in one test are not there in the next.
// The forms work on the same two stores that the helpers below read, which lets a test check an
// outcome against what was really stored.
class TopicFormStateTest : public ::testing::Test
{
protected:
    TopicFormStateTest()
        : study(BibleStudyStoreDeps{&repository, nullptr})
        , results(&prefs)
    {
        // The user is set before either store initialises, so both start with someone signed in.
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
        runTask(study.initialize());
        runTask(results.initialize());
    }
    // The session is reached through static calls and would outlive the fixture, so the user is
    // cleared here before the next test runs. The stores still exist at this point, as members are
    // destroyed after this body.
    ~TopicFormStateTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Returns every match rather than the first, so a test can prove that a name was stored
    // exactly once. The comparison is exact: a name saved with its outer spaces would not be
    // found.
    QList<Topic> topicsNamed(const QString &name) const
    {
        QList<Topic> named;
        for (const Topic &topic : study.currentSnapshot().topics) {
            if (topic.name == name) {
                named.append(topic);
            }
        }
        return named;
    }

    // Reads the current snapshot on each call, so it shows the latest save and gives nullopt once
    // the topic is deleted.
    std::optional<Topic> topicById(const QString &id) const
    {
        for (const Topic &topic : study.currentSnapshot().topics) {
            if (topic.id == id) {
                return topic;
            }
        }
        return std::nullopt;
    }

    // A topic the user made, and optionally a stored scan for it.
    Topic covenant(bool withScan, std::optional<QString> description = QStringLiteral("God's promises to Abraham"))
    {
        // Calling this twice gives two topics with the same name but different ids, so tests tell
        // them apart by id.
        const Topic topic = runTask(study.addTopic(QStringLiteral("Covenant"), QStringLiteral("#112233"), description));
        if (withScan) {
            TopicScanResult result;
            result.topicId = topic.id;
            // One verse is enough for the topic to count as having scan data.
            result.verses = {{QStringLiteral("gen"), 15, 18, std::nullopt, std::nullopt, std::nullopt}};
            runTask(results.save(result, {}));
        }
        return topic;
    }

    // Order matters: each store is built with a pointer to the member above it, and is destroyed
    // before that member.
    MemoryStudyRepository repository;
    BibleStudyStore study;
    MemoryPreferenceStore prefs;
    TopicScanResultsStore results;
};

} // namespace

TEST_F(TopicFormStateTest, NewTopicSavesOnceWithItsDefaultsOrAsksForAName)
{
    NewTopicFormState form;
    EXPECT_EQ(form.name(), "");
    EXPECT_EQ(form.description(), "");
    EXPECT_EQ(form.color(), "#00D4AA");
    EXPECT_EQ(form.colorLabel(), "#00D4AA");

    // Spaces alone count as no name. The form must not stay busy after the refusal, or the next
    // save would be ignored.
    form.setName(QStringLiteral("   "));
    EXPECT_EQ(runTask(form.save(study)).kind, TopicFormOutcome::Kind::missingName);
    EXPECT_FALSE(form.busy());

    // The name is trimmed before it is stored, and a description of spaces alone is stored as
    // nullopt, not as an empty string.
    form.setName(QStringLiteral("  Adoption "));
    form.setDescription(QStringLiteral("   "));
    // A second press while the first is under way does nothing.
    auto first = TestSupport::start(form.save(study));
    // Both saves are started before either result is taken. Finishing the first one here would
    // clear the busy state, and the second would be an ordinary save.
    auto second = TestSupport::start(form.save(study));
    const TopicFormOutcome saved = TestSupport::resultOf(first);
    EXPECT_EQ(TestSupport::resultOf(second).kind, TopicFormOutcome::Kind::ignored);
    ASSERT_EQ(saved.kind, TopicFormOutcome::Kind::done);
    const QList<Topic> made = topicsNamed(QStringLiteral("Adoption"));
    // Stops the test on a wrong count, because first() below needs a list that is not empty.
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(saved.result, made.first().id);
    EXPECT_EQ(made.first().color, "#00D4AA");
    EXPECT_EQ(made.first().description, std::nullopt);
    EXPECT_TRUE(made.first().isCustom);
}

TEST_F(TopicFormStateTest, AFailedSaveReportsAndLetsTheUserTryAgain)
{
    NewTopicFormState form;
    form.setName(QStringLiteral("Adoption"));
    form.setColor(QStringLiteral("#ABCDEF"));
    repository.failSaves = true;
    const TopicFormOutcome failed = runTask(form.save(study));
    EXPECT_EQ(failed.kind, TopicFormOutcome::Kind::failed);
    EXPECT_EQ(failed.message, "Couldn't save the topic: disk full");
    // The failure path has to clear the busy state too, otherwise the retry below would come back
    // as ignored.
    EXPECT_FALSE(form.busy());
    repository.failSaves = false;
    // No setter is called again: the name and colour are still in the form after the failure.
    EXPECT_EQ(runTask(form.save(study)).kind, TopicFormOutcome::Kind::done);
}

TEST_F(TopicFormStateTest, AScanWithATopicLeadsToItsPage)
{
    EXPECT_EQ(NewTopicFormState::locationAfterScan(std::nullopt), std::nullopt);
    EXPECT_EQ(NewTopicFormState::locationAfterScan(QStringLiteral("topic_17")), "/topics/topic_17");
    // The id is percent-encoded as a single path segment, so its slash adds no further segment and
    // its question mark starts no query.
    EXPECT_EQ(NewTopicFormState::locationAfterScan(QStringLiteral("a/b?c")), "/topics/a%2Fb%3Fc");
}

TEST_F(TopicFormStateTest, TheEditDialogOffersASeparateSaveOnlyForATopicWithDataAndAnEdit)
{
    // The two topics match in name, description and colour. Only the stored scan sets them apart,
    // so a difference between rows one and three comes from the scan.
    const Topic bare = covenant(false);
    const Topic scanned = covenant(true);
    struct Case
    {
        const char *what;
        // A reference is enough, since both topics outlive the list of cases.
        const Topic &topic;
        QString name;
        QString description;
        QString color;
        bool offers;
        bool note;
        bool tip;
    };
    const QString same = QStringLiteral("God's promises to Abraham");
    // A separate save needs stored data and a changed name or description; a new colour alone is
    // not enough. In the last two rows the name is unchanged once trimmed, which brings the tip.
    // The fourth description still shares God, promises and Abraham with the stored one, so there
    // is no rewrite note, while the fifth shares none of these and gets it.
    const QList<Case> cases{
        {"no data, renamed", bare, "Covenants", same, "#112233", false, false, false},
        {"data, only the colour", scanned, "Covenant", same, "#FFFFFF", false, false, false},
        {"data, renamed", scanned, "Covenant of grace", same, "#112233", true, false, false},
        {"data, description reworded", scanned, "Covenant", "Promises God made to Abraham", "#112233", true, false, true},
        {"data, description rewritten", scanned, " Covenant ", "A binding agreement between parties", "#112233", true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EditTopicFormState form(c.topic, study, results);
        QSignalSpy edited(&form, &TopicFormState::edited);
        form.setName(c.name);
        form.setDescription(c.description);
        form.setColor(c.color);
        // A lower bound, because the rows change different fields and some setters are given the
        // value the form already holds.
        EXPECT_GE(edited.size(), 1);
        EXPECT_EQ(form.offersSeparateSave(), c.offers);
        EXPECT_EQ(form.showsRewriteNote(), c.note);
        EXPECT_EQ(form.showsNameTip(), c.tip);
    }
}

TEST_F(TopicFormStateTest, TheEditDialogSavesInPlaceAsANewTopicOrDeletes)
{
    // The blocks below run in order on this one topic, each relying on what the last one stored.
    // This copy keeps the old values, so later blocks seed their form from topicById instead.
    const Topic topic = covenant(true);
    {
        SCOPED_TRACE("a cleared description is stored as empty in place");
        EditTopicFormState form(topic, study, results);
        EXPECT_EQ(form.description(), "God's promises to Abraham");
        form.setDescription(QStringLiteral("  "));
        form.setColor(QStringLiteral("#445566"));
        const TopicFormOutcome outcome = runTask(form.save());
        EXPECT_EQ(outcome.kind, TopicFormOutcome::Kind::done);
        EXPECT_EQ(outcome.result, std::nullopt);
        // The stored optional must hold an empty string: nullopt would not compare equal to
        // QString().
        EXPECT_EQ(topicById(topic.id)->description, QString());
        EXPECT_EQ(topicById(topic.id)->color, "#445566");
    }
    {
        SCOPED_TRACE("a separate save leaves the original and its scan");
        EditTopicFormState form(*topicById(topic.id), study, results);
        EXPECT_EQ(form.description(), "");
        form.setName(QStringLiteral("Covenant (new)"));
        const TopicFormOutcome outcome = runTask(form.saveAsNew());
        ASSERT_EQ(outcome.kind, TopicFormOutcome::Kind::done);
        const QList<Topic> made = topicsNamed(QStringLiteral("Covenant (new)"));
        ASSERT_EQ(made.size(), 1);
        // The prefix tells the caller that a new topic was made. A save in place returns no
        // result, and a delete returns "deleted".
        EXPECT_EQ(outcome.result, "new:" + made.first().id);
        // The form was seeded with an empty description, which becomes nullopt for a new topic,
        // unlike the save in place above. The colour is the one the first block stored.
        EXPECT_EQ(made.first().description, std::nullopt);
        EXPECT_EQ(made.first().color, "#445566");
        EXPECT_TRUE(topicById(topic.id));
        EXPECT_TRUE(results.resultFor(topic.id));
        // Scans are looked up by topic id, so the new topic starts without one.
        EXPECT_FALSE(results.resultFor(made.first().id));
    }
    {
        SCOPED_TRACE("a blank name saves nothing");
        EditTopicFormState form(*topicById(topic.id), study, results);
        form.setName(QStringLiteral(" "));
        // Here a blank name is ignored, whereas the new-topic form answers missingName.
        EXPECT_EQ(runTask(form.save()).kind, TopicFormOutcome::Kind::ignored);
        EXPECT_EQ(runTask(form.saveAsNew()).kind, TopicFormOutcome::Kind::ignored);
        EXPECT_EQ(topicById(topic.id)->name, "Covenant");
    }
    {
        SCOPED_TRACE("delete takes the topic and its scan");
        EditTopicFormState form(*topicById(topic.id), study, results);
        const TopicFormOutcome outcome = runTask(form.remove());
        EXPECT_EQ(outcome.result, "deleted");
        // Both stores have to be cleared; removing only the topic would leave a scan under an id
        // that no longer exists.
        EXPECT_FALSE(topicById(topic.id));
        EXPECT_FALSE(results.resultFor(topic.id));
    }
}
