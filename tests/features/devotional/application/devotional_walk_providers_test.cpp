// The providers of the devotional walk's stops over scripted services: the commentary on
// the day's verse (none until the installed commentaries have loaded, then worked out again
// when the study store's pair moves; the catalogue's first entry, none when it fails or is
// empty; a translation without a loaded index fails), the hymn of the day (the catalogue's
// when nothing installed gives one), the letter's pull quote, and the family's rules: a
// value kept in memory, shown while it is worked out again and after a later failure.

#include "data/local_bible_study_repository.h"
#include "features/devotional/application/devotional_providers.h"
#include "recording_preference_store.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/session/user_session.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/sync/library_sync_service.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// The key for the hymn and quote providers. The expectations below do not depend on which hymn
// this date picks, as the hymns of one library share a tradition.
const QString kWalkDay = QStringLiteral("2026-05-02");

// A text source whose one index a test fills, or that has none loaded.
class WalkIndexText final : public BibleTextSource
{
public:
    BibleIndex index;
    // Set to false, it makes getBibleIndex throw, which is how a test brings about a failed key.
    bool loaded = true;

    // Loads nothing, so a test that clears `loaded` keeps it cleared even if a load is asked for.
    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return loaded; }
    const BibleIndex &getBibleIndex(const QString &translationId) const override
    {
        if (!loaded) {
            throw StateError(QStringLiteral("Bible index not loaded for ") + translationId);
        }
        return index;
    }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return QList<BibleVerseData>(); }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
};

// The author is what the tests tell entries apart by; the text is the same for each.
CommentaryEntry hostedEntry(const QString &author)
{
    CommentaryEntry entry;
    entry.id = QStringLiteral("hosted-") + author;
    entry.category = CommentaryCategory::earlyFathers;
    entry.author = author;
    entry.text = QStringLiteral("The Lord is my shepherd.");
    return entry;
}

// Verse 1 has an entry in the installed commentary and verse 2 has none, so the choice of anchor
// decides whether the catalogue is needed.
const DevotionalWalkAnchor kPsalm23v1{QStringLiteral("psalms"), 23, 1};
const DevotionalWalkAnchor kPsalm23v2{QStringLiteral("psalms"), 23, 2};

// Installs a commentary with a single entry, on Psalms 23:1, but does not load it. A test decides
// when that happens by calling study.hydrateCommentaries, and until then the provider has no
// installed entries to look in.
class DevotionalCommentaryProviderTest : public ::testing::Test
{
protected:
    DevotionalCommentaryProviderTest()
    {
        // The session's user is shared by the whole process and goes into preference keys, so it
        // is cleared before anything is stored and again in the destructor.
        UserSession::setFromSupabaseUserId(std::nullopt);
        // The order matters: Genesis comes first, and the first book stands in for one the index
        // does not have.
        text.index.books = {BibleBookMeta{QStringLiteral("genesis"), QStringLiteral("Genesis")},
            BibleBookMeta{QStringLiteral("psalms"), QStringLiteral("Psalms")}};
        QFile file(paths.root() + QStringLiteral("/mhcc.json"));
        // ASSERT_TRUE cannot be used in a constructor because it returns from the function, so a
        // failure is only recorded here.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"meta":{"category":"Puritans","author":"Matthew Henry"},"entries":{"Psalms":{"23":{"1":[{"t":"A shepherd."}]}}}})");
        // Closing flushes the text to disk before the storage service is given the path.
        file.close();
        CommentaryManifestEntry installed;
        installed.id = QStringLiteral("mhcc");
        installed.author = QStringLiteral("Matthew Henry");
        installed.category = QStringLiteral("Puritans");
        installed.dataPath = file.fileName();
        // Installed before the study store is initialized, so the store starts with the commentary
        // already in place.
        runTask(storage.install(installed));
        runTask(study.initialize());
    }
    ~DevotionalCommentaryProviderTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Built on first use. Resetting m_provider therefore gives the next call a new provider with
    // no remembered answers, over the same stores.
    DevotionalCommentaryProvider &provider()
    {
        if (!m_provider) {
            DevotionalCommentaryProviderDeps deps;
            deps.translation = &translation;
            deps.study = &study;
            deps.text = &text;
            deps.catalog = [this](QString bookName, QString bookId, int chapter, int verse) -> Task<QList<CommentaryEntry>> {
                // Noted before the failure below, so a catalogue that fails still shows up as
                // asked.
                asked << QStringLiteral("%1 %2 %3:%4").arg(bookName, bookId).arg(chapter).arg(verse);
                if (catalogueFails) {
                    // Thrown inside a coroutine, so it reaches the provider when the task is
                    // awaited.
                    throw StateError(QStringLiteral("offline"));
                }
                // Reads the fixture's list at the time of the call, so a test can change it after
                // the provider has been built.
                co_return catalogue;
            };
            m_provider = std::make_unique<DevotionalCommentaryProvider>(deps);
            QObject::connect(m_provider.get(), &DevotionalCommentaryProvider::changed,
                [this](const DevotionalWalkAnchor &anchor) { changes << anchor.verse; });
        }
        return *m_provider;
    }

    // The anchor's value once no try of it runs.
    DevotionalCommentaryValue settled(const DevotionalWalkAnchor &anchor)
    {
        // Asking for the value is also what starts the first try. EXPECT_TRUE is used because
        // ASSERT_TRUE cannot leave a function that returns a value; after a timeout the unfinished
        // value is returned.
        EXPECT_TRUE(waitFor([&] { return !provider().value(anchor).loading; }));
        return provider().value(anchor);
    }

    ScopedAppPaths paths;
    FakeClock clock{QDateTime(QDate(2026, 5, 2), QTime(9, 0), Qt::UTC)};
    RecordingPreferenceStore prefs;
    LibrarySyncService librarySync{nullptr};
    CommentaryStorageService storage{CommentaryStorageDeps{&prefs, &librarySync, nullptr, BackendReader{}}};
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore study{BibleStudyStoreDeps{&repository, nullptr, &clock, &storage, &prefs}};
    WalkIndexText text;
    TranslationStore translations{prefs};
    DevotionalTranslationIdProvider translation{translations};
    QList<CommentaryEntry> catalogue;
    bool catalogueFails = false;
    QStringList asked;
    QList<int> changes;
    // Declared last and so destroyed first, before the stores and the text source it holds
    // pointers to.
    std::unique_ptr<DevotionalCommentaryProvider> m_provider;
};

TEST_F(DevotionalCommentaryProviderTest, NoneUntilInstalledCommentariesLoadThenTheInstalledEntry)
{
    // Filled although it must not be used: with an empty catalogue, finding no value would not
    // show that the provider had waited.
    catalogue = {hostedEntry(QStringLiteral("Augustine"))};
    const DevotionalCommentaryValue before = settled(kPsalm23v1);
    // Having no commentary yet is a full answer and not a failure, which is why `answered` is true
    // while the value is empty.
    EXPECT_TRUE(before.answered);
    EXPECT_EQ(before.value, std::nullopt);
    EXPECT_TRUE(asked.isEmpty()) << "the catalogue waits for the installed commentaries";

    changes.clear();
    runTask(study.hydrateCommentaries());
    // Waits for the value itself and not through settled, which could return the earlier empty
    // answer if the new try had not started yet.
    ASSERT_TRUE(waitFor([&] { return provider().value(kPsalm23v1).value.has_value(); }));
    const DevotionalWalkCommentary after = *provider().value(kPsalm23v1).value;
    EXPECT_EQ(after.citation, QStringLiteral("Psalms 23:1"));
    EXPECT_EQ(after.entry.author, QStringLiteral("Matthew Henry"));
    // The pair may move twice on the way (entries in, then the flag); each move is one try.
    EXPECT_FALSE(changes.isEmpty());
    // Each notification was for verse 1, the one anchor that has been asked for.
    EXPECT_EQ(changes.count(1), changes.size());
    // The installed entry was enough, so the filled catalogue was never read.
    EXPECT_TRUE(asked.isEmpty());

    // A change of the study store that leaves the pair as it was works nothing out again.
    changes.clear();
    // The signal is sent by hand with nothing in the store altered, so the provider has to compare
    // the pair to know that there is no work.
    Q_EMIT study.changed();
    pumpEvents();
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(DevotionalCommentaryProviderTest, AVerseWithoutAnInstalledEntryAsksTheCatalogue)
{
    runTask(study.hydrateCommentaries());
    const struct
    {
        const char *name;
        QList<CommentaryEntry> entries;
        bool fails;
        std::optional<QString> author;
    } cases[] = {
        {"the catalogue's first entry", {hostedEntry(QStringLiteral("Augustine")), hostedEntry(QStringLiteral("Chrysostom"))}, false,
            QStringLiteral("Augustine")},
        {"an empty catalogue", {}, false, std::nullopt},
        {"a failing catalogue", {hostedEntry(QStringLiteral("Augustine"))}, true, std::nullopt},
    };
    for (const auto &c : cases) {
        // The cases share one anchor, and a kept answer from the case before would be returned
        // without asking the catalogue.
        m_provider.reset();
        asked.clear();
        catalogue = c.entries;
        catalogueFails = c.fails;
        const DevotionalCommentaryValue value = settled(kPsalm23v2);
        // Holds for the failing catalogue too: its error is turned into an answer of none, unlike
        // a missing index, which fails the key.
        EXPECT_EQ(value.failure, std::nullopt) << c.name;
        EXPECT_EQ(value.value ? std::optional<QString>(value.value->entry.author) : std::nullopt, c.author) << c.name;
        if (value.value) {
            EXPECT_EQ(value.value->citation, QStringLiteral("Psalms 23:2")) << c.name;
        }
        // Exactly one question per case, with both the name and the id of the book taken from the
        // index.
        EXPECT_EQ(asked, QStringList{QStringLiteral("Psalms psalms 23:2")}) << c.name;
    }
}

TEST_F(DevotionalCommentaryProviderTest, TheBookComesFromTheTranslationsIndex)
{
    runTask(study.hydrateCommentaries());
    catalogue = {hostedEntry(QStringLiteral("Augustine"))};
    // A book the index lacks is read under the index's first book.
    const DevotionalCommentaryValue unknown = settled(DevotionalWalkAnchor{QStringLiteral("psalmz"), 3, 4});
    ASSERT_TRUE(unknown.value);
    // Chapter and verse are carried over unchanged; the book alone is replaced.
    EXPECT_EQ(unknown.value->citation, QStringLiteral("Genesis 3:4"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Genesis genesis 3:4")});

    // Without the translation's index the key fails and shows nothing.
    m_provider.reset();
    // Switched off after the reset, so the new provider has no earlier answer to show in place of
    // the failure.
    text.loaded = false;
    const DevotionalCommentaryValue unloaded = settled(kPsalm23v2);
    // This is what tells a failed key from one that was answered with none, as the value is empty
    // in both.
    EXPECT_FALSE(unloaded.answered);
    EXPECT_EQ(unloaded.value, std::nullopt);
    EXPECT_TRUE(unloaded.failure.has_value());
}

// ---- The hymn of the day ----

HymnLibrary libraryOf(const QStringList &ids, const QString &tradition)
{
    HymnLibrary library;
    // The hymn itself gets no tradition. It is found through the appearance, which names the hymn
    // by id and the hymnal by its short code "h1", and the hymnal carries the tradition.
    library.hymnalSources = {HymnalSource{QStringLiteral("h1"), QStringLiteral("h1"), QStringLiteral("Hymnal"), tradition}};
    for (const QString &id : ids) {
        Hymn hymn;
        hymn.id = id;
        hymn.title = QStringLiteral("Hymn ") + id;
        library.hymns.append(hymn);
        HymnalAppearance appearance;
        appearance.hymnalShortCode = QStringLiteral("h1");
        appearance.hymnId = id;
        library.appearances.append(appearance);
    }
    return library;
}

TEST(DevotionalDayHymnProviderTest, TheInstalledHymnElseTheCataloguesWithItsTraditions)
{
    const struct
    {
        const char *name;
        HymnLibrary installed;
        bool installedFails;
        std::optional<QString> tradition;
        // How often the catalogue may be read. Zero in the last case means that a broken library
        // is reported as a failure and not covered up by the catalogue.
        int catalogueReads;
    } cases[] = {
        {"the installed library gives the hymn", libraryOf({QStringLiteral("a")}, QStringLiteral("lutheran")), false,
            QStringLiteral("lutheran"), 0},
        {"an empty installed library falls back to the catalogue", HymnLibrary{}, false, QStringLiteral("methodist"), 1},
        {"a library that cannot be read gives nothing", HymnLibrary{}, true, std::nullopt, 0},
    };
    for (const auto &c : cases) {
        int catalogueReads = 0;
        DevotionalDayHymnProviderDeps deps;
        deps.load = [&]() -> Task<HymnLibrary> {
            if (c.installedFails) {
                throw FormatError(QStringLiteral("mistyped row"));
            }
            co_return c.installed;
        };
        deps.loadCatalog = [&]() -> Task<HymnLibrary> {
            ++catalogueReads;
            co_return libraryOf({QStringLiteral("c1"), QStringLiteral("c2")}, QStringLiteral("methodist"));
        };
        DevotionalDayHymnProvider provider(deps);
        // Starts the work; the result is read again below, once nothing is loading.
        provider.value(kWalkDay);
        ASSERT_TRUE(waitFor([&] { return !provider.value(kWalkDay).loading; })) << c.name;
        EXPECT_EQ(provider.value(kWalkDay).value.has_value(), c.tradition.has_value()) << c.name;
        if (c.tradition) {
            // The installed library and the catalogue use different traditions, so this also shows
            // which of the two gave the hymn.
            EXPECT_EQ(provider.value(kWalkDay).value->traditions, QStringList{*c.tradition}) << c.name;
        }
        EXPECT_EQ(provider.value(kWalkDay).failure.has_value(), c.installedFails) << c.name;
        EXPECT_EQ(catalogueReads, c.catalogueReads) << c.name;
    }
}

// ---- The pull quote ----

Letter walkLetter(const QString &id)
{
    Letter letter;
    letter.id = id;
    letter.title = QStringLiteral("To the Romans");
    letter.author = QStringLiteral("Ignatius");
    letter.tradition = QStringLiteral("early_church");
    return letter;
}

TEST(DevotionalQuoteProviderTest, TheFirstQuotableParagraphOfTheLetterOfTheDay)
{
    const QString quotable = QStringLiteral("Let me be given to the wild beasts, for through them I can attain unto God, who is my hope.");
    // The greeting in the first case is passed over for a paragraph in a later section. The other
    // three cases give no quote for different reasons: no letter, no body, no suitable paragraph.
    const struct
    {
        const char *name;
        QList<Letter> letters;
        std::optional<LetterBody> body;
        std::optional<QString> text;
    } cases[] = {
        {"a quotable paragraph after the greeting", {walkLetter(QStringLiteral("ign-rom"))},
            LetterBody{QStringLiteral("ign-rom"), QStringLiteral("To the Romans"), std::nullopt, QStringLiteral("Ignatius"),
                {LetterSection{QStringLiteral("s1"), std::nullopt, {QStringLiteral("Ignatius, to the church at Rome:")}},
                    LetterSection{QStringLiteral("s2"), std::nullopt, {quotable}}}},
            quotable},
        {"no letters", {}, std::nullopt, std::nullopt},
        {"a letter without a body", {walkLetter(QStringLiteral("ign-rom"))}, std::nullopt, std::nullopt},
        {"no paragraph worth quoting", {walkLetter(QStringLiteral("ign-rom"))},
            LetterBody{QStringLiteral("ign-rom"), QStringLiteral("To the Romans"), std::nullopt, QStringLiteral("Ignatius"),
                {LetterSection{QStringLiteral("s1"), std::nullopt, {QStringLiteral("Farewell.")}}}},
            std::nullopt},
    };
    for (const auto &c : cases) {
        DevotionalQuoteProviderDeps deps;
        deps.loadCatalog = [&]() -> Task<LetterLibrary> {
            LetterLibrary library;
            library.letters = c.letters;
            // Present in every case, even without letters, so a portrait alone must not produce a
            // quote.
            library.portraitsByLetter.insert(QStringLiteral("ign-rom"), QStringLiteral("assets/portraits/ignatius.png"));
            co_return library;
        };
        // Ignores which letter is asked for, which is enough because a case has at most one.
        deps.loadBody = [&](Letter) -> Task<std::optional<LetterBody>> { co_return c.body; };
        DevotionalQuoteProvider provider(deps);
        provider.value(kWalkDay);
        ASSERT_TRUE(waitFor([&] { return !provider.value(kWalkDay).loading; })) << c.name;
        const DevotionalQuoteValue value = provider.value(kWalkDay);
        EXPECT_EQ(value.value ? std::optional<QString>(value.value->text) : std::nullopt, c.text) << c.name;
        if (value.value) {
            EXPECT_EQ(value.value->letter.id, QStringLiteral("ign-rom")) << c.name;
            EXPECT_EQ(value.value->portraitPath, QStringLiteral("assets/portraits/ignatius.png")) << c.name;
        }
    }
}

// ---- The family ----

TEST(DevotionalValueFamilyTest, KeepsAnswersAndShowsTheLastOneWhileReloadingAndAfterAFailure)
{
    QObject owner;
    int computes = 0;
    // Controls how a try runs: while empty, the computation finishes at once; while it holds a
    // promise, the computation waits until the test settles that promise.
    std::optional<Promise<std::optional<QString>>> held;
    QStringList notified;
    DevotionalValueFamily<QString, QString> family(
        &owner,
        [&](QString key) -> Task<std::optional<QString>> {
            ++computes;
            if (held) {
                // Takes its own future before waiting, so a try stays tied to the promise it began
                // with even after the test puts a new one in `held`.
                const SharedFuture<std::optional<QString>> waiting = held->future();
                co_return co_await waiting;
            }
            co_return key + QStringLiteral("!");
        },
        [&](const QString &key) { notified << key; });

    // The computation does not suspend here, so the very first call already returns the finished
    // value.
    EXPECT_EQ(family.value(QStringLiteral("a")).value, QStringLiteral("a!"));
    EXPECT_EQ(family.value(QStringLiteral("a")).value, QStringLiteral("a!"));
    EXPECT_EQ(computes, 1) << "a kept key answers from memory";
    EXPECT_EQ(notified, QStringList{QStringLiteral("a")});

    // Has to come before recompute, otherwise the new try would finish at once and the loading
    // state could not be seen.
    held.emplace();
    family.recompute(QStringLiteral("a"));
    EXPECT_TRUE(family.value(QStringLiteral("a")).loading);
    EXPECT_EQ(family.value(QStringLiteral("a")).value, QStringLiteral("a!")) << "the earlier answer shows meanwhile";

    held->setException(std::make_exception_ptr(StateError(QStringLiteral("gone"))));
    ASSERT_TRUE(waitFor([&] { return !family.value(QStringLiteral("a")).loading; }));
    EXPECT_EQ(family.value(QStringLiteral("a")).value, QStringLiteral("a!")) << "a later failure keeps the answer";
    // The failure is reported beside the kept answer, so a caller has to look at both.
    EXPECT_TRUE(family.value(QStringLiteral("a")).failure.has_value());

    // A try overtaken by a newer one keeps nothing of its own.
    Promise<std::optional<QString>> first;
    // The copy shares its state with `first`, which lets the test settle this try after `held` has
    // moved on to another promise.
    held = first;
    family.recompute(QStringLiteral("a"));
    held.emplace();
    family.recompute(QStringLiteral("a"));
    // Settles the older try while the newer one is still waiting. Its value must neither be stored
    // nor end the loading state.
    first.setValue(QStringLiteral("stale"));
    pumpEvents();
    EXPECT_TRUE(family.value(QStringLiteral("a")).loading);
    held->setValue(QStringLiteral("fresh"));
    ASSERT_TRUE(waitFor([&] { return !family.value(QStringLiteral("a")).loading; }));
    EXPECT_EQ(family.value(QStringLiteral("a")).value, QStringLiteral("fresh"));
    // A successful try also clears the failure left by the earlier one.
    EXPECT_EQ(family.value(QStringLiteral("a")).failure, std::nullopt);
}

} // namespace
