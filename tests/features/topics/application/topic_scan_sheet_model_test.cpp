// The topic scan sheet's state: when a scan may start, the run with its progress and stop,
// saving into the scanned topic or a new one, the retry after a failed save, and what a
// refused back action leads to.

#include "features/topics/application/topic_scan_sheet_model.h"

#include "data/local_bible_study_repository.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/domain/topic_scan_config_rules.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "utils/async.h"
#include "utils/errors.h"

#include "recording_preference_store.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Runs TopicScanSheetModel against real study and results stores, with a scripted scan in place of
// the service. The fixture's model() hands the sheet the stores, the script's runner and a catalog
// loader that waits on a promise. From there start() calls the runner, play() reports progress and
// returns a run, and saveResults() writes a topic and its scan result, which the tests read back
// from the stores. The script and the promise belong to the fixture, so a test sets them before it
// starts the sheet and can inspect them after the sheet is gone.
TopicScanVerse scanSheetVerse(const char *bookId, int chapter, int verse)
{
    return TopicScanVerse{QLatin1String(bookId), chapter, verse, TopicScanAttestation::word, std::nullopt, 1.0};
}

// A scan service that reports one part, then waits for the test before its request
// ends; a stop is honoured as the service does, after the request in flight.
struct ScriptedTopicScan
{
    // Holds a run at its midpoint when gated is set; the test completes it to let play() go on.
    Promise<void> gate;
    bool gated = false;
    // When set, play() throws this before any progress is reported, so the sheet never gets a run.
    std::optional<QString> failWith;
    // The two matches behind every count of 2 in these tests; a test clears the list to get an
    // empty summary.
    QList<TopicScanVerse> verses = {scanSheetVerse("eph", 2, 8), scanSheetVerse("rom", 3, 24)};
    int runs = 0;
    QString lastName;
    QString lastDefinition;
    // Shared with the model, so a test can still ask whether the run was cancelled after the sheet
    // has been destroyed.
    std::shared_ptr<TopicScanCancelToken> lastToken;

    // The arguments come by value because a coroutine keeps its own copies across a suspension.
    // The script is a plain pointer and must outlive the run, which holds as long as the fixture
    // owns it.
    static Task<TopicScanRun> play(ScriptedTopicScan *script, std::shared_ptr<TopicScanCancelToken> token, QString definition,
        QString name, std::function<void(const TopicScanProgress &)> onProgress)
    {
        // The call is counted and its arguments kept before the possible throw, so a failed start
        // can be inspected too.
        ++script->runs;
        script->lastName = name;
        script->lastDefinition = definition;
        script->lastToken = token;
        if (script->failWith) {
            throw StateError(*script->failWith);
        }
        // Sent before the gate, so a sheet held there already has a progress of 0 of 2 parts to
        // show.
        onProgress(TopicScanProgress{0, 2, QStringLiteral("Bible · Pauline Epistles"), 0, 0, 0, {}});
        if (script->gated) {
            const SharedFuture<void> waiting = script->gate.future();
            co_await waiting;
        }
        TopicScanRun run;
        run.result.topicName = name;
        run.result.definition = definition;
        run.result.scannedAt = 1000;
        run.result.verses = script->verses;
        run.coverage.bookIds = {QStringLiteral("eph"), QStringLiteral("rom")};
        // The token is read after the gate. A stop during the wait therefore marks the run
        // incomplete, while the verses filled in above stay in it.
        run.complete = !token->cancelled();
        if (!token->cancelled()) {
            onProgress(TopicScanProgress{2, 2, QStringLiteral("Done"), int(script->verses.size()), 0, 0, {}});
        }
        co_return run;
    }

    // The lambda is not a coroutine itself: it passes everything on to play(), so nothing depends
    // on the lambda once the task exists. The catalog and the scope are dropped, since whether
    // they allow a scan is for the model to decide before it calls.
    TopicScanSheetModel::RunScan runner()
    {
        return [this](std::shared_ptr<TopicScanCancelToken> token, TopicScanCatalogInfo, QString definition, QString name,
                   std::function<void(const TopicScanProgress &)> onProgress,
                   TopicScanScope) { return play(this, std::move(token), std::move(definition), std::move(name), std::move(onProgress)); };
    }
};

class TopicScanSheetModelTest : public ::testing::Test
{
protected:
    TopicScanSheetModelTest()
        : repository(&studyPrefs)
        , study(BibleStudyStoreDeps{&repository, nullptr})
        , results(&resultPrefs)
    {
        // The user is set before the stores initialise, so both load with a signed-in reader. The
        // session is global, which is why the destructor clears it again.
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
        runTask(study.initialize());
        runTask(results.initialize());
    }
    ~TopicScanSheetModelTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // A model whose figures are already in (or still loading when `loaded` is false).
    std::unique_ptr<TopicScanSheetModel> model(
        const QString &name, const QString &definition, std::optional<Topic> source = std::nullopt, bool loaded = true)
    {
        TopicScanSheetModel::Deps deps{
            &study, &results, scan.runner(), [this]() -> Task<TopicScanCatalogInfo> {
                const SharedFuture<TopicScanCatalogInfo> waiting = figures.future();
                // The inner lambda captures nothing and takes the future as a parameter, so the
                // coroutine holds its own copy after the lambda object is gone.
                return [](SharedFuture<TopicScanCatalogInfo> f) -> Task<TopicScanCatalogInfo> { co_return co_await f; }(waiting);
            }};
        auto made = std::make_unique<TopicScanSheetModel>(name, definition, std::move(source), std::move(deps));
        // Loading begins before the promise is completed; with loaded false it simply stays
        // pending.
        made->loadCatalog();
        if (loaded) {
            figures.setValue(TopicScanCatalogInfo{{}, {{QString(), 305}}});
            // Lets anything the delivery queued on the event loop run before the test gets the
            // sheet.
            QCoreApplication::processEvents();
        }
        return made;
    }

    Topic addTopic(const QString &name, const QString &color, bool custom)
    {
        Topic topic = runTask(study.addTopic(name, color, QStringLiteral("Old definition")));
        if (!custom) {
            // A built-in topic as the seed leaves it.
            BibleStudySnapshot snapshot = study.currentSnapshot();
            // The returned topic is refreshed as well as the stored one, because tests pass it to
            // the sheet as the source and the model tells built-in from custom by it.
            for (Topic &each : snapshot.topics) {
                if (each.id == topic.id) {
                    each.isCustom = false;
                    topic = each;
                }
            }
            // This write goes past the store, so the store is initialised again to pick up the
            // changed flag.
            repository.saveNow(snapshot);
            runTask(study.initialize());
        }
        return topic;
    }

    // Keeps the snapshot's order, which lets a test tell an older topic from a newer one of the
    // same name.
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

    // Runs a scan to its summary and saves it; answers the id the model saved into.
    std::optional<QString> scanAndSave(TopicScanSheetModel &sheet)
    {
        QSignalSpy saved(&sheet, &TopicScanSheetModel::saved);
        runTask(sheet.start());
        EXPECT_EQ(sheet.phase(), TopicScanSheetModel::Phase::summary);
        runTask(sheet.saveResults());
        // No saved signal means the save did not go through, and the caller sees that as a missing
        // id.
        if (saved.isEmpty()) {
            return std::nullopt;
        }
        return saved.first().first().toString();
    }

    // Members are built in this order and destroyed in reverse. The preference stores must come
    // before the repository and the stores that hold pointers to them.
    MemoryPreferenceStore studyPrefs;
    LocalBibleStudyRepository repository;
    BibleStudyStore study;
    // Separate from the study preferences, so a test can make result writes fail while topic
    // writes still succeed.
    RecordingPreferenceStore resultPrefs;
    TopicScanResultsStore results;
    ScriptedTopicScan scan;
    Promise<TopicScanCatalogInfo> figures;
};

} // namespace

TEST_F(TopicScanSheetModelTest, StartsOnlyFromAReadyConfiguration)
{
    const TopicScanScope nothing(QStringList(), false, {}, false, {});
    // Each refused case spoils a single condition and leaves the others valid, so a wrong start
    // points at the rule that let it through.
    struct Case
    {
        const char *what;
        QString name;
        bool loaded;
        std::optional<TopicScanScope> scope;
        bool starts;
    };
    const QList<Case> cases{
        {"figures still loading", "Grace", false, std::nullopt, false},
        {"a blank name", "   ", true, std::nullopt, false},
        {"no books, letters or hymns", "Grace", true, nothing, false},
        {"the default scope and a name", "Grace", true, std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An uncompleted promise for each case, so figures delivered to one sheet are not already
        // there for the next.
        figures = Promise<TopicScanCatalogInfo>();
        scan.runs = 0;
        auto sheet = model(c.name, QStringLiteral("favour"), std::nullopt, c.loaded);
        EXPECT_EQ(sheet->scope(), TopicScanScope::opening());
        if (c.scope) {
            sheet->setScope(*c.scope);
        }
        runTask(sheet->start());
        // A refused start() still finishes normally; it shows only in the runner not being called
        // and the phase staying at config.
        EXPECT_EQ(scan.runs, c.starts ? 1 : 0);
        EXPECT_EQ(sheet->phase(), c.starts ? TopicScanSheetModel::Phase::summary : TopicScanSheetModel::Phase::config);
    }
}

TEST_F(TopicScanSheetModelTest, AFailedStartReturnsToTheConfigurationWithItsSentence)
{
    scan.failWith = QStringLiteral("Sign in to scan topics with AI.");
    auto sheet = model(QStringLiteral("  Grace "), QStringLiteral(" favour "));
    QSignalSpy failed(sheet.get(), &TopicScanSheetModel::startFailed);
    runTask(sheet->start());
    EXPECT_EQ(sheet->phase(), TopicScanSheetModel::Phase::config);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().first().toString(), "Scan couldn't start: Sign in to scan topics with AI.");
    // The scan gets the trimmed text, "  Grace " becoming "Grace", while the sheet keeps what the
    // user typed.
    EXPECT_EQ(scan.lastName, "Grace");
    EXPECT_EQ(scan.lastDefinition, "favour");
    EXPECT_EQ(sheet->name(), "  Grace ");
}

TEST_F(TopicScanSheetModelTest, SavesIntoTheUsersTopicOrANewOne)
{
    const Topic own = addTopic(QStringLiteral("Mercy"), QStringLiteral("#112233"), true);
    const Topic builtIn = addTopic(QStringLiteral("Steadfastness"), QStringLiteral("#445566"), false);

    {
        SCOPED_TRACE("the user's own topic is updated in place");
        auto sheet = model(QStringLiteral("Mercy renamed"), QStringLiteral(""), own);
        EXPECT_TRUE(sheet->scanInPlace());
        EXPECT_EQ(scanAndSave(*sheet), own.id);
        const QList<Topic> renamed = topicsNamed(QStringLiteral("Mercy renamed"));
        ASSERT_EQ(renamed.size(), 1);
        EXPECT_EQ(renamed.first().id, own.id);
        EXPECT_EQ(renamed.first().color, "#112233");
        // An emptied definition replaces "Old definition" with an empty string. The description is
        // still present, unlike that of a new topic saved without one.
        EXPECT_EQ(renamed.first().description, QString());
        ASSERT_TRUE(results.resultFor(own.id));
        EXPECT_EQ(results.resultFor(own.id)->verses.size(), 2);
    }
    {
        SCOPED_TRACE("a built-in topic gives a new topic of its colour");
        auto sheet = model(QStringLiteral("Steadfastness"), QStringLiteral("Trust in God"), builtIn);
        EXPECT_FALSE(sheet->scanInPlace());
        const std::optional<QString> id = scanAndSave(*sheet);
        ASSERT_TRUE(id);
        EXPECT_NE(*id, builtIn.id);
        const QList<Topic> faiths = topicsNamed(QStringLiteral("Steadfastness"));
        // The built-in topic stays beside the new one under the same name. The new one comes last
        // and takes the colour and the scan result, while the first keeps its old description.
        ASSERT_EQ(faiths.size(), 2);
        EXPECT_EQ(faiths.last().id, *id);
        EXPECT_EQ(faiths.last().color, "#445566");
        EXPECT_EQ(faiths.last().description, "Trust in God");
        EXPECT_EQ(faiths.first().description, "Old definition");
        EXPECT_TRUE(results.resultFor(*id));
        EXPECT_FALSE(results.resultFor(builtIn.id));
    }
    {
        SCOPED_TRACE("the add-topic flow: no source, the new topic colour, no description");
        auto sheet = model(QStringLiteral("Covenant"), QStringLiteral("  "));
        const std::optional<QString> id = scanAndSave(*sheet);
        ASSERT_TRUE(id);
        const QList<Topic> made = topicsNamed(QStringLiteral("Covenant"));
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made.first().color, "#00D4AA");
        // The two spaces trim to nothing, so the new topic has no description at all rather than
        // an empty one.
        EXPECT_EQ(made.first().description, std::nullopt);
        EXPECT_TRUE(made.first().isCustom);
    }
}

TEST_F(TopicScanSheetModelTest, ARetryAfterTheResultFailedToStoreReusesTheNewTopic)
{
    int refusals = 0;
    // Refuses the first write of the scan results and accepts later ones. The topic goes through
    // the other preference store, so the first save creates it and then fails on its result.
    resultPrefs.failWrite = [&](const QString &key) {
        if (key.contains(TopicScanResultsStore::kBaseKey) && refusals == 0) {
            ++refusals;
            return true;
        }
        return false;
    };
    auto sheet = model(QStringLiteral("Covenant"), QStringLiteral("Promises"));
    QSignalSpy failed(sheet.get(), &TopicScanSheetModel::saveFailed);
    QSignalSpy saved(sheet.get(), &TopicScanSheetModel::saved);
    runTask(sheet->start());
    runTask(sheet->saveResults());
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.first().first().toString().startsWith("Couldn't save the topic: "));
    EXPECT_FALSE(sheet->saving());
    EXPECT_EQ(topicsNamed(QStringLiteral("Covenant")).size(), 1);

    // The retry must remember the topic made by the failed attempt; creating another would leave
    // two named "Covenant".
    runTask(sheet->saveResults());
    ASSERT_EQ(saved.size(), 1);
    const QList<Topic> made = topicsNamed(QStringLiteral("Covenant"));
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(saved.first().first().toString(), made.first().id);
    EXPECT_TRUE(results.resultFor(made.first().id));
}

TEST_F(TopicScanSheetModelTest, StopLetsTheRequestInFlightEndAndReviewsItsMatches)
{
    scan.gated = true;
    auto sheet = model(QStringLiteral("Grace"), QStringLiteral("favour"));
    QSignalSpy progressed(sheet.get(), &TopicScanSheetModel::progressChanged);
    QSignalSpy changed(sheet.get(), &TopicScanSheetModel::changed);
    // Started without waiting for the end, since the run is suspended at the gate until the test
    // opens it.
    const SharedFuture<void> running = TestSupport::start(sheet->start());
    EXPECT_EQ(sheet->phase(), TopicScanSheetModel::Phase::running);
    // The phase changed once; the report reaches only those who follow the progress.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(sheet->canPop());
    EXPECT_EQ(sheet->blockedPop(), TopicScanSheetModel::BlockedPop::confirmAbandon);
    EXPECT_EQ(progressed.size(), 1);
    ASSERT_TRUE(sheet->progress());
    EXPECT_EQ(TopicScanConfigRules::abandonScanMessage(std::nullopt).section(QLatin1Char('\n'), 0, 0), "The scan is still running.");

    // Stopping only cancels the token. The phase stays running until the request returns, so its
    // matches are not lost.
    sheet->stop();
    EXPECT_TRUE(scan.lastToken->cancelled());
    EXPECT_EQ(sheet->phase(), TopicScanSheetModel::Phase::running);
    scan.gate.setValue();
    TestSupport::resultOf(running);
    EXPECT_EQ(sheet->phase(), TopicScanSheetModel::Phase::summary);
    ASSERT_TRUE(sheet->run());
    EXPECT_FALSE(sheet->run()->complete);
    EXPECT_EQ(sheet->matchCount(), 2);
    // The question changes with the phase: leaving a running scan abandons it, leaving a summary
    // discards two unsaved matches.
    EXPECT_EQ(sheet->blockedPop(), TopicScanSheetModel::BlockedPop::confirmDiscard);
}

TEST_F(TopicScanSheetModelTest, AnEmptySummaryClosesAtOnceAndAClosedSheetDropsItsRun)
{
    scan.verses.clear();
    {
        auto sheet = model(QStringLiteral("Grace"), QString());
        EXPECT_TRUE(sheet->canPop());
        runTask(sheet->start());
        EXPECT_FALSE(sheet->canPop());
        // Even an empty summary refuses the plain pop, but with no matches to lose the answer is
        // to close without asking.
        EXPECT_EQ(sheet->blockedPop(), TopicScanSheetModel::BlockedPop::close);
    }
    scan.gated = true;
    // Declared outside the block so the run's future outlives the sheet that started it.
    std::optional<SharedFuture<void>> running;
    {
        auto sheet = model(QStringLiteral("Grace"), QString());
        running = TestSupport::start(sheet->start());
    }
    // The sheet went: its run is told to stop and its end touches nothing.
    EXPECT_TRUE(scan.lastToken->cancelled());
    // The run resumes with its sheet already destroyed, so whatever follows the wait must not
    // reach into the model.
    scan.gate.setValue();
    TestSupport::resultOf(*running);
}

TEST(TopicScanSheetTexts, AbandonAndDiscardSentences)
{
    const QString cached = QStringLiteral(
        "\n\nStopping keeps everything found so far, and the finished parts are cached, so re-running the scan later re-uses them.");
    struct Case
    {
        std::optional<TopicScanProgress> progress;
        QString opening;
    };
    // The match figure is a sum: in the last case the counts 1, 0 and 1 give "2 matches", while 1,
    // 0 and 0 give the singular. Without progress the sentence has no figures.
    const QList<Case> cases{
        {std::nullopt, "The scan is still running."},
        {TopicScanProgress{1, 4, "Hymns · part 1", 1, 0, 0, {}}, "1 of 4 parts done · 1 match found so far."},
        {TopicScanProgress{3, 4, "Letters", 1, 0, 1, {}}, "3 of 4 parts done · 2 matches found so far."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TopicScanConfigRules::abandonScanMessage(c.progress), c.opening + cached);
    }
    const QString rest = QStringLiteral(
        " from this scan haven't been saved. The scan's parts stay cached for a later re-run, but these matches will be gone until then.");
    EXPECT_EQ(TopicScanConfigRules::discardScanMessage(1), "1 match" + rest);
    EXPECT_EQ(TopicScanConfigRules::discardScanMessage(2), "2 matches" + rest);
}
