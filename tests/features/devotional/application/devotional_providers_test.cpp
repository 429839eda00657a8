// The devotional's providers: the translation and language it reads in, the plan of a day
// and level kept in memory and built again only when what it is made from changes, the
// earlier plan shown while the next is built, and a day that keeps its steps when the hymn
// library it warms is damaged.

#include "features/devotional/application/devotional_providers.h"

#include "features/devotional/application/devotional_plan_builder.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "services/bible/translation_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/reading_plans/weekly_reading_plan.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "devotional_fixtures.h"

#include <QDir>
#include <QFile>

using DevotionalFixtures::FakeDailyContent;
using TestSupport::runTask;

namespace {

// The day key that belongs to the clock set in the fixture; the two have to be changed together.
const QString kProvidersToday = QStringLiteral("2026-03-29");

// Real stores and services run over preferences in memory, and only the daily content is a fake.
// Each verse build leaves one entry in content.requests and each finished change one in changes,
// so the two lists tell how often the provider worked. The client, the scheduler and the clock
// come from BackendTest.
class DevotionalProvidersTest : public BackendTest
{
protected:
    DevotionalProvidersTest()
        : translations(prefs)
        , widgets(&prefs)
        , hymnDownloads(&prefs)
        , letterDownloads(&prefs)
    {
        // Set before the stores load, since they read today from this clock.
        clock.setNow(QDateTime(QDate(2026, 3, 29), QTime(10, 0)));
        signInAsServiceClient();
        // The assets come before the canon's books, which are read from them on the next line.
        DevotionalFixtures::addFixtureCanon(assets);
        runTask(canon.books());
        runTask(profiles.initialize());
        runTask(plan.initialize());
        runTask(widgets.initialize());
        // From here each service gets plain pointers to the ones before it, so the order follows
        // the dependencies: sync, storage, data service, and the provider last.
        sync = std::make_unique<LibrarySyncService>(client.get());
        hymnStorage = std::make_unique<HymnStorageService>(HymnStorageDeps{&prefs, sync.get(), nullptr});
        hymns = std::make_unique<HymnDataService>(HymnDataDeps{BackendReader{client.get(), &scheduler}, hymnStorage.get(), &hymnDownloads});
        LetterStorageDeps letterStorageDeps;
        letterStorageDeps.prefs = &prefs;
        letterStorageDeps.librarySync = sync.get();
        letterStorage = std::make_unique<LetterStorageService>(letterStorageDeps);
        LetterCollectionCatalogDeps catalogDeps;
        catalogDeps.backend = BackendReader{client.get(), &scheduler};
        catalogDeps.storage = letterStorage.get();
        catalogDeps.clock = &clock;
        letterCatalog = std::make_unique<LetterCollectionCatalogService>(catalogDeps);
        letters = std::make_unique<LetterDataService>(LetterDataDeps{letterStorage.get(), &letterDownloads, letterCatalog.get()});
        fullLetters = std::make_unique<LetterFullCatalogProvider>(*letters);

        DevotionalPlanProviderDeps deps;
        deps.translation = &translationId;
        deps.language = &language;
        deps.widgets = &widgets;
        deps.fullLetters = fullLetters.get();
        deps.profiles = &profiles;
        deps.readingPlan = &plan;
        deps.hymns = hymns.get();
        deps.letters = letters.get();
        deps.builder = &builder;
        provider = std::make_unique<DevotionalPlanProvider>(deps);
        // Each signal is kept as day and level, such as 2026-03-29/1, so a test sees which key
        // changed and how often.
        QObject::connect(provider.get(), &DevotionalPlanProvider::changed,
            [this](const QString &dayKey, int level) { changes.append(dayKey + QLatin1Char('/') + QString::number(level)); });
    }

    // The key's value once no build of it runs.
    DevotionalPlanValue settled(const QString &dayKey = kProvidersToday, int level = 1)
    {
        // Asking for a value is also what starts its build, so the first poll sets it going and
        // later ones wait for loading to end. A timeout is reported here, but the value is still
        // returned.
        EXPECT_TRUE(TestSupport::waitFor([&] { return !provider->value(dayKey, level).loading; }));
        return provider->value(dayKey, level);
    }
    // Today's first level built, with the full letter catalogue in: nothing more is on its way.
    void settleToday()
    {
        // The first wait builds without the full letter catalogue. Its arrival may call for
        // another build, so events are pumped and the key is awaited again. Without this, a late
        // rebuild would be counted against the first change a test makes.
        settled();
        // The assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(TestSupport::waitFor([&] { return fullLetters->hasValue(); }));
        TestSupport::pumpEvents();
        settled();
        content.requests.clear();
        changes.clear();
    }

    void installHymnal(const Json &rows)
    {
        const QString folder = paths.root() + QStringLiteral("/documents/hymnals/broken");
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/index.compact.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toJsonBytes(Json{{"hymns", rows}}));
        // Closed before the install, so that the whole index is on disk when the hymnal is first
        // read.
        file.close();
        HymnalManifestEntry entry;
        entry.id = QStringLiteral("broken");
        entry.name = QStringLiteral("Broken");
        entry.shortCode = QStringLiteral("broken");
        entry.dataPath = file.fileName();
        entry.installedAt = 1;
        runTask(hymnStorage->install(entry));
    }

    // Declared ahead of the stores and services, so the scoped folders are in place before those
    // are built and go away after them.
    TestSupport::ScopedAppPaths paths;
    MemoryPreferenceStore prefs;
    FakeAssetSource assets;
    BibleCanon canon{BibleCanon::Deps{&assets}};
    TranslationStore translations;
    DevotionalTranslationIdProvider translationId{translations};
    DevotionalProfileStore profiles{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalLanguageProvider language{profiles};
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock, &canon}};
    WidgetPreferencesStore widgets;
    DownloadedHymnsStore hymnDownloads;
    DownloadedLettersStore letterDownloads;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<HymnStorageService> hymnStorage;
    std::unique_ptr<HymnDataService> hymns;
    std::unique_ptr<LetterStorageService> letterStorage;
    std::unique_ptr<LetterCollectionCatalogService> letterCatalog;
    std::unique_ptr<LetterDataService> letters;
    std::unique_ptr<LetterFullCatalogProvider> fullLetters;
    FakeDailyContent content;
    DevotionalPlanBuilder builder{DevotionalPlanBuilderDeps{&content}};
    // Declared after everything it points to, so it is destroyed before them.
    std::unique_ptr<DevotionalPlanProvider> provider;
    QStringList changes;
};

TEST_F(DevotionalProvidersTest, TheDevotionalReadsAWholeBibleInTheProfilesLanguage)
{
    const struct
    {
        QString reader;
        QString devotional;
    } cases[] = {
        {QStringLiteral("web"), QStringLiteral("web")},
        {QStringLiteral("nbla"), QStringLiteral("nbla")},
        {QStringLiteral("sblgnt"), QStringLiteral("kjv")}, // the New Testament alone
        {QStringLiteral("lxxgr"), QStringLiteral("kjv")},
        {QStringLiteral("not-a-translation"), QStringLiteral("kjv")},
    };
    // The mapping is a static function and needs no store, so ids can be tried without changing
    // the reader's own choice.
    for (const auto &c : cases) {
        EXPECT_EQ(DevotionalTranslationIdProvider::devotionalTranslationFor(c.reader), c.devotional) << c.reader.toStdString();
    }

    int translationChanges = 0;
    QObject::connect(&translationId, &DevotionalTranslationIdProvider::changed, [&] { ++translationChanges; });
    EXPECT_EQ(translationId.translationId(), QStringLiteral("kjv"));
    translations.setTranslationId(QStringLiteral("sblgnt"));
    // The reader's translation did change, but the devotional's answer is the same kjv as before.
    // The signal goes by the answer, which spares the plan a needless build.
    EXPECT_EQ(translationChanges, 0) << "still the KJV";
    translations.setTranslationId(QStringLiteral("web"));
    EXPECT_EQ(translationId.translationId(), QStringLiteral("web"));
    EXPECT_EQ(translationChanges, 1);

    int languageChanges = 0;
    QObject::connect(&language, &DevotionalLanguageProvider::changed, [&] { ++languageChanges; });
    runTask(profiles.update([](const DevotionalProfile &p) { return p.copyWith({.faithStage = FaithStage::seeker}); }));
    EXPECT_EQ(languageChanges, 0) << "another field of the profile";
    runTask(profiles.update([](const DevotionalProfile &p) { return p.copyWith({.language = QStringLiteral("es")}); }));
    EXPECT_EQ(language.language(), StudyLanguage::es);
    EXPECT_EQ(languageChanges, 1);
    runTask(profiles.update([](const DevotionalProfile &p) { return p.copyWith({.language = QStringLiteral("fr")}); }));
    // A language the devotional does not have falls back to English. Coming from Spanish that is a
    // real change, so it is signalled.
    EXPECT_EQ(language.language(), StudyLanguage::en);
    EXPECT_EQ(languageChanges, 2);
}

TEST_F(DevotionalProvidersTest, AKeyIsBuiltAgainOnlyWhenWhatItIsMadeOfChanges)
{
    settleToday();
    ASSERT_TRUE(provider->value(kProvidersToday, 1).steps);
    EXPECT_EQ(provider->value(kProvidersToday, 1).steps->first().id, QStringLiteral("scripture"));
    TestSupport::pumpEvents();
    EXPECT_TRUE(content.requests.isEmpty()) << "an unchanged key answers from memory";

    using Change = std::function<void()>;
    // The rows run in order on the same stores and each builds on those before it. Ruth is started
    // while the mode does not follow books and so changes nothing; Exodus is started after the
    // switch to book by book and does. Moving a row can change what it should expect.
    const struct
    {
        const char *what;
        Change change;
        bool rebuilds;
    } cases[] = {
        {"the widget switched on", [&] { runTask(widgets.setEnabled(true)); }, false},
        {"the catechism source", [&] { runTask(widgets.setCatechismSourceId(QStringLiteral("heidelberg-catechism"))); }, true},
        {"the confession source", [&] { runTask(widgets.setConfessionSourceId(QStringLiteral("belgic-confession"))); }, true},
        {"the second translation", [&] { translations.setSecondTranslationId(QStringLiteral("web")); }, false},
        {"a New Testament alone", [&] { translations.setTranslationId(QStringLiteral("sblgnt")); }, false},
        {"a whole Bible", [&] { translations.setTranslationId(QStringLiteral("asv")); }, true},
        {"a book started outside its mode", [&] { runTask(plan.startBook(QStringLiteral("ruth"))); }, false},
        {"the language, with the profile",
            [&] { runTask(profiles.update([](const DevotionalProfile &p) { return p.copyWith({.language = QStringLiteral("es")}); })); },
            true},
        {"the book-by-book mode",
            [&] {
                runTask(profiles.update(
                    [](const DevotionalProfile &p) { return p.copyWith({.readingMode = ScriptureReadingMode::canonical}); }));
            },
            true},
        {"another active book", [&] { runTask(plan.startBook(QStringLiteral("exodus"))); }, true},
        {"a chapter marked read", [&] { runTask(plan.markChapterRead(QStringLiteral("exodus"), 1)); }, false},
        {"the same profile saved", [&] { runTask(profiles.save(profiles.profile())); }, false},
    };
    for (const auto &c : cases) {
        content.requests.clear();
        changes.clear();
        c.change();
        // Lets signals that are still queued reach the provider. Asked at once, it could answer
        // with the old value, which is not loading, and the rebuild would be missed.
        TestSupport::pumpEvents();
        settled();
        // One build at most, even where a change arrives by two ways: a new language alters both
        // the language provider and the profile, and still counts once.
        EXPECT_EQ(content.requests.size(), c.rebuilds ? 1 : 0) << c.what;
        EXPECT_EQ(changes.size(), c.rebuilds ? 1 : 0) << c.what;
    }
    // What a build is made of now: today's chapter of the active book stays pinned although
    // it has been marked read.
    content.requests.clear();
    // The loop left another catechism set, so going back to this one is a change that forces a
    // build. Its request then shows all the inputs together.
    runTask(widgets.setCatechismSourceId(QStringLiteral("westminster-shorter-catechism")));
    TestSupport::pumpEvents();
    settled();
    ASSERT_EQ(content.requests.size(), 1);
    EXPECT_EQ(content.requests.at(0).translationId, QStringLiteral("asv"));
    EXPECT_EQ(content.requests.at(0).chapter, (PlanReading{"exodus", 1}));
    EXPECT_EQ(content.requests.at(0).catechismSourceId, QStringLiteral("westminster-shorter-catechism"));
    EXPECT_EQ(provider->value(kProvidersToday, 1).steps->first().title, QStringLiteral("Escritura"));
}

TEST_F(DevotionalProvidersTest, TheEarlierPlanStaysUntilTheNewOneIsReady)
{
    settleToday();
    // A copy, so that it can be compared after the provider has moved on to the new steps.
    const QList<DevotionalStep> before = *provider->value(kProvidersToday, 1).steps;
    EXPECT_EQ(before.first().subtitle, QStringLiteral("Romans 8"));

    // Held before anything changes, so the build begins and then waits, and the state in between
    // can be looked at.
    content.hold();
    content.answer.title = QStringLiteral("John 3:16");
    content.answer.deepLink = QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=web");
    translations.setTranslationId(QStringLiteral("web"));
    TestSupport::pumpEvents();
    DevotionalPlanValue meanwhile = provider->value(kProvidersToday, 1);
    EXPECT_TRUE(meanwhile.loading);
    // While the next build runs, the value is marked as loading and still has the earlier steps,
    // so the day does not go blank.
    EXPECT_EQ(meanwhile.steps, before);
    ASSERT_EQ(content.requests.size(), 1) << "one build for the change";
    EXPECT_EQ(content.requests.at(0).translationId, QStringLiteral("web"));
    // The signal comes with the finished steps, not with the start of the build.
    EXPECT_TRUE(changes.isEmpty());

    content.release();
    const DevotionalPlanValue after = settled();
    ASSERT_TRUE(after.steps);
    EXPECT_EQ(after.steps->first().subtitle, QStringLiteral("John 3"));
    EXPECT_EQ(changes, QStringList{kProvidersToday + QStringLiteral("/1")});
    // Still the one request from before the release: the waiting build was finished and not
    // started again.
    EXPECT_EQ(content.requests.size(), 1);

    // A new day's key is its own value.
    content.requests.clear();
    // The first question about another day builds it from its own date, and today's steps do not
    // stand in for it.
    EXPECT_TRUE(settled(QStringLiteral("2026-03-30")).steps);
    EXPECT_EQ(content.requests.size(), 1);
    EXPECT_EQ(content.requests.at(0).when.date(), QDate(2026, 3, 30));
}

TEST_F(DevotionalProvidersTest, ADamagedHymnLibraryStillLeavesTheDayItsSteps)
{
    // The second row has no title. The first one is sound, so this is a library that is damaged
    // only in part.
    installHymnal(TestSupport::json(R"([{"id":"h1","title":"Fine"},{"id":"h2","hymn_number":12}])"));
    // Shows that the library really cannot be loaded; otherwise the steps below would prove
    // nothing.
    EXPECT_THROW(runTask(hymns->load()), JsonDecodeError);
    // The full catalogue is in already, so the day is built once.
    ASSERT_TRUE(TestSupport::waitUntilReady(fullLetters->value(), std::chrono::seconds(10)));

    // Has to exist before the build starts, because the warm-up writes its line while that runs.
    LogCapture log;
    const DevotionalPlanValue value = settled();
    ASSERT_TRUE(value.steps);
    EXPECT_EQ(value.steps->size(), 1);
    // The hymn error is logged and goes no further: the value has its steps and no failure.
    EXPECT_FALSE(value.failure);
    const QStringList lines = log.linesStartingWith(QStringLiteral("[Devotional]"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("[Devotional] plan warm-up failed: "))) << lines.first().toStdString();

    // A practice level asks for no verse but is warmed alike.
    EXPECT_EQ(settled(kProvidersToday, 4).steps->size(), 3);
}

TEST_F(DevotionalProvidersTest, AChapterThatCannotBeHadFailsTheValue)
{
    // A source with no assets added, so the reading plan's file cannot be found when the chapter
    // is looked up.
    FakeAssetSource none;
    WeeklyReadingPlan missing{QStringLiteral("assets/devotional/nt_year_plan.json"), WeeklyReadingPlan::Deps{&none}};
    DevotionalPlanProviderDeps deps;
    deps.translation = &translationId;
    deps.language = &language;
    deps.widgets = &widgets;
    deps.fullLetters = fullLetters.get();
    deps.profiles = &profiles;
    deps.readingPlan = &plan;
    deps.hymns = hymns.get();
    deps.letters = letters.get();
    deps.builder = &builder;
    // Only the New Testament plan is replaced. The rest is shared with the fixture, so a failure
    // can be traced to this one source.
    deps.sources.ntYear = &missing;
    // Made after the plan it points to, and therefore destroyed before it.
    DevotionalPlanProvider failing(deps);
    runTask(profiles.update([](const DevotionalProfile &p) { return p.withReadingMode(ScriptureReadingMode::ntYear); }));

    EXPECT_TRUE(TestSupport::waitFor([&] { return !failing.value(kProvidersToday, 1).loading; }));
    const DevotionalPlanValue value = failing.value(kProvidersToday, 1);
    EXPECT_FALSE(value.steps);
    ASSERT_TRUE(value.failure);
    EXPECT_TRUE(value.failure->contains(QStringLiteral("nt_year_plan.json"))) << value.failure->toStdString();
    // The chapter is found before the verse is asked for, so a failed lookup ends the build early.
    // The fixture's own provider is not asked for a value in this test and adds no requests.
    EXPECT_TRUE(content.requests.isEmpty());
    // steps() reports the same failure as an error, so a caller that uses it alone does not take
    // the missing steps for a plan still loading.
    EXPECT_TRUE(failing.steps(kProvidersToday, 1).hasError());
}

} // namespace
