// What the assistant gathers for one verse: comments keyed by the KJV book name, hymns
// once with their first hymnal, notes with their topic counts, confession sections and
// letters from the catalogue and the user's links, with routes built from encoded ids.

#include "features/ai_chat/application/assistant_sources.h"

#include "constants/bible_books.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "memory_study_repository.h"
#include "models/letters/letter_library.h"
#include "offline_confession_library.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/storage/commentary_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "services/sync/library_sync_service.h"
#include "test_support.h"
#include "utils/clock.h"

#include <QSaveFile>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The library comes in by value, so the coroutine frame holds its own copy and nothing dangles if
// the task runs after the caller's temporary has gone. Loader lambdas call this plain function
// instead of being coroutines themselves, whose captures would live in the closure and not in the
// frame.
Task<HymnLibrary> sourcesHymnLibraryOf(HymnLibrary library)
{
    co_return library;
}

Task<LetterLibrary> sourcesLetterLibraryOf(LetterLibrary library)
{
    co_return library;
}

// Both hymns refer to John 3 and differ in the rest: the first has an author and three hymnals,
// the second has neither, so its subtitle and tags must come out empty.
HymnLibrary sourcesHymnLibrary()
{
    HymnLibrary library;
    Hymn grace;
    // The space and the slash are there for the route, which must carry them as
    // amazing%20grace%2F1.
    grace.id = QStringLiteral("amazing grace/1");
    grace.title = QStringLiteral("Amazing Grace");
    grace.author = QStringLiteral("John Newton");
    Hymn bare;
    bare.id = QStringLiteral("bare");
    bare.title = QStringLiteral("Nameless");
    library.hymns = {grace, bare};
    library.hymnalSources = {HymnalSource{"a", "A", "Hymnal A", "reformed"}, HymnalSource{"b", "B", "Hymnal B", "lutheran"},
        HymnalSource{"c", "C", "Hymnal C", "anglican"}};
    // Three appearances of one hymn must still give one item, named after the first of them: "John
    // Newton · Hymnal A" with the tag "reformed".
    for (const char *code : {"A", "B", "C"}) {
        HymnalAppearance appearance;
        appearance.hymnalShortCode = QString::fromLatin1(code);
        appearance.hymnId = grace.id;
        library.appearances.append(appearance);
    }
    // Only a book and a chapter are set, so the reference counts for John 3:16 without naming a
    // verse.
    HymnScriptureRef graceRef;
    graceRef.id = QStringLiteral("r1");
    graceRef.hymnId = grace.id;
    graceRef.bookId = QStringLiteral("john");
    graceRef.chapterStart = 3;
    HymnScriptureRef bareRef = graceRef;
    bareRef.id = QStringLiteral("r2");
    bareRef.hymnId = bare.id;
    library.scriptureRefs = {graceRef, bareRef};
    return library;
}

// The book is written "John" here while the verse under test says "john", so the letter tests also
// depend on book ids matching across case. An empty optional is meaningful: it leaves that end of
// the range open for the coverage rule to settle.
LetterScriptureRef sourcesLetterRef(
    const char *letterId, int chapter, std::optional<int> verseStart, std::optional<int> chapterEnd, std::optional<int> verseEnd)
{
    LetterScriptureRef ref;
    ref.letterId = QString::fromLatin1(letterId);
    ref.bookId = QStringLiteral("John");
    ref.chapterStart = chapter;
    ref.verseStart = verseStart;
    ref.chapterEnd = chapterEnd;
    ref.verseEnd = verseEnd;
    return ref;
}

Letter sourcesLetter(const char *id, const char *title, std::optional<QString> shortTitle = std::nullopt)
{
    Letter letter;
    letter.id = QString::fromLatin1(id);
    letter.title = QString::fromLatin1(title);
    letter.shortTitle = shortTitle;
    letter.author = QStringLiteral("Author of ") + letter.id;
    letter.tradition = QStringLiteral("Reformed");
    return letter;
}

QStringList sourcesTitles(const QList<AssistantSourceItem> &items)
{
    QStringList titles;
    for (const AssistantSourceItem &item : items) {
        titles.append(item.title);
    }
    return titles;
}

// Holds a real study store over in-memory storage, with the collaborators kept as members because
// the dependency structs carry bare pointers to them. Tests fill the members first and then call
// deps().
class AssistantSourcesTest : public ::testing::Test
{
protected:
    // The order matters: session and preferences are settled first, then the Bible index is
    // loaded, and the store starts last, once everything it points to is ready.
    AssistantSourcesTest()
    {
        // Clears the user before UserSession::key is called below, so that key is formed for a
        // session with no user.
        UserSession::setFromSupabaseUserId(std::nullopt);
        // Records the note migration as already done before the store initializes.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        // The index lists ids and names alone; that is enough to turn "john" into "John", the name
        // commentaries are keyed by.
        Json books = Json::array();
        for (const BibleBookMeta &book : kCanonicalBooks()) {
            books.push_back(Json{{"id", ss(book.id)}, {"name", ss(book.name)}});
        }
        textAssets.add(QStringLiteral("assets/bible/translations/kjv/index.json"),
            toJsonBytes(Json{{"id", "kjv"}, {"translation", "kjv"}, {"books", books}}));
        BibleJsonService::Deps textDeps;
        textDeps.assets = &textAssets;
        // Both services share the same assets, but loadBibleData runs on this one alone. The other
        // stays without an index, which lets a test compare the two lookups.
        kjv = std::make_unique<BibleJsonService>(textDeps);
        runTask(kjv->loadBibleData(QStringLiteral("kjv")));
        noIndex = std::make_unique<BibleJsonService>(textDeps);

        BibleStudyStoreDeps storeDeps;
        storeDeps.repository = &repository;
        storeDeps.commentaries = &commentaries;
        storeDeps.prefs = &prefs;
        storeDeps.loadHymnLibrary = [] { return sourcesHymnLibraryOf(sourcesHymnLibrary()); };
        store = std::make_unique<BibleStudyStore>(storeDeps);
        // Attached before any commentary is installed, so that later installs can reach the store.
        store->attachCommentaryStorageListener();
        runTask(store->initialize());
        runTask(store->hydrateHymnLibrary());
        runTask(letterLinks.initialize());
    }

    // Writes the index under the scoped app folder and installs it from there. A failed ASSERT
    // leaves only this helper, so the calling test goes on and would fail at its own checks.
    void installCommentary(const QString &id, const QByteArray &index)
    {
        QSaveFile file(paths.root() + QLatin1Char('/') + id + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(index);
        // QSaveFile writes to a temporary file, and the final name holds the data only after
        // commit(), so this must come before the install that is given the path.
        ASSERT_TRUE(file.commit());
        CommentaryManifestEntry entry;
        entry.id = id;
        // The entry's author is just the id. The expected title "Matthew Henry" therefore has to
        // come from the meta block inside the index.
        entry.author = id;
        entry.category = QStringLiteral("Puritans");
        entry.dataPath = file.fileName();
        runTask(commentaries.install(entry));
    }

    // Adds to the store's current snapshot, puts the result in the repository and initializes the
    // store again to load it. Starting from the current snapshot keeps the notes of earlier calls,
    // so several calls add up.
    void addVerseNote(const QString &id, const QString &title, const QStringList &topicIds, QList<VerseRef> verses)
    {
        BibleStudySnapshot data = store->currentSnapshot();
        VerseNote note;
        note.id = id;
        note.title = title;
        note.topicIds = topicIds;
        data.verseNotes.append(note);
        data.verseNoteAppearances.append(VerseNoteAppearance{QStringLiteral("app-") + id, id, std::move(verses), 0});
        repository.stored = data;
        runTask(store->initialize());
    }

    // Built afresh for each call. The letter loader reads the member when it runs, so a test may
    // change the catalogue between calls, but the confession pointer is taken now, so that library
    // must exist before this is called.
    AssistantSourcesDeps deps(const BibleJsonService *texts)
    {
        AssistantSourcesDeps deps;
        deps.study = store.get();
        deps.letterLinks = &letterLinks;
        deps.texts = texts;
        deps.loadLetters = [this] { return sourcesLetterLibraryOf(letters); };
        deps.confessions = confessions ? &confessions->library : nullptr;
        return deps;
    }

    // A range of three verses, 16 to 18. Items for verse 17 in these tests lie inside it and must
    // still be left out, since only the first verse counts.
    static DetectedVerse john316() { return DetectedVerse{QStringLiteral("John 3:16-18"), QStringLiteral("john"), 3, 16, 18}; }

    // Declared first, so the folder is there before the services below are built and goes only
    // after they are destroyed.
    TestSupport::ScopedAppPaths paths;
    MemoryPreferenceStore prefs;
    FakeClock clock;
    FakeAssetSource textAssets;
    std::unique_ptr<BibleJsonService> kjv;
    std::unique_ptr<BibleJsonService> noIndex;
    LibrarySyncService sync{nullptr};
    CommentaryStorageService commentaries{CommentaryStorageDeps{&prefs, &sync, nullptr, BackendReader{}}};
    MemoryStudyRepository repository;
    // Comes after the repository, commentaries and preferences it points to, so it is destroyed
    // before them.
    std::unique_ptr<BibleStudyStore> store;
    PersonalLetterRefsStore letterLinks{PersonalRecordsStoreDeps{&prefs, &clock}};
    LetterLibrary letters;
    FakeAssetSource confessionAssets;
    std::unique_ptr<OfflineConfessionLibrary> confessions;
};

} // namespace

TEST_F(AssistantSourcesTest, TheStoreGivesCommentsHymnsAndNotesOfTheFirstVerse)
{
    installCommentary(QStringLiteral("mhcc"), R"({"meta":{"category":"Puritans","author":"Matthew Henry"},
        "entries":{"John":{"3":{"16":[{"t":"God's love.","w":"Concise"}],"17":[{"t":"Not the first verse."}]}}}})");
    // The synchronous gathering below reads whatever the store has at that moment, so the test
    // waits until the installed comment can be found.
    ASSERT_TRUE(TestSupport::waitFor([this] { return store->getCommentariesForVerse(QStringLiteral("John"), 3, 16).size() == 1; }));
    addVerseNote(QStringLiteral("n1"), QStringLiteral("Love"), {QStringLiteral("t1")}, {VerseRef{QStringLiteral("john"), 3, 16}});
    // A title of blanks gives "Untitled note", and no topics give no subtitle, not "0 topics". The
    // capital in the book id must not hide the note.
    addVerseNote(QStringLiteral("n2"), QStringLiteral("   "), {}, {VerseRef{QStringLiteral("John"), 3, 16}});
    // No topics with these ids are added, so "3 topics" shows that the ids on the note are what is
    // counted.
    addVerseNote(QStringLiteral("n3"), QStringLiteral("Three"), {"a", "b", "c"}, {VerseRef{QStringLiteral("john"), 3, 16}});
    addVerseNote(QStringLiteral("n4"), QStringLiteral("Later verse"), {}, {VerseRef{QStringLiteral("john"), 3, 17}});

    const AssistantSources sources = assistantSourcesSync(deps(kjv.get()), john316());
    EXPECT_EQ(sources.commentaries, (QList<AssistantSourceItem>{{QStringLiteral("Matthew Henry"), QStringLiteral("Concise"), {}, {}, {}}}));
    EXPECT_EQ(sources.hymns,
        (QList<AssistantSourceItem>{{QStringLiteral("Amazing Grace"), QStringLiteral("John Newton · Hymnal A"),
                                        QStringLiteral("/now-playing?play=amazing%20grace%2F1"), {}, {QStringLiteral("reformed")}},
            {QStringLiteral("Nameless"), std::nullopt, QStringLiteral("/now-playing?play=bare"), {}, {}}}));
    EXPECT_EQ(sources.notes,
        (QList<AssistantSourceItem>{{QStringLiteral("Love"), QStringLiteral("1 topic"), {}, {}, {}},
            {QStringLiteral("Untitled note"), std::nullopt, {}, {}, {}},
            {QStringLiteral("Three"), QStringLiteral("3 topics"), {}, {}, {}}}));
    EXPECT_TRUE(sources.confessions.isEmpty());
    EXPECT_TRUE(sources.letters.isEmpty());

    // Without the KJV index the book is asked for by its id, which no commentary keys.
    EXPECT_TRUE(assistantSourcesSync(deps(noIndex.get()), john316()).commentaries.isEmpty());
}

TEST_F(AssistantSourcesTest, LettersFollowTheCoverageRuleAndComeOnceInCatalogueOrder)
{
    // The letters stand here in another order than their references below. The expected result
    // follows the references, so "mine" comes first although it is fourth in this list.
    letters.letters = {sourcesLetter("whole", "Whole chapters"), sourcesLetter("ends", "Ends at sixteen", QStringLiteral("Sixteen")),
        sourcesLetter("stops", "One verse"), sourcesLetter("mine", "Linked twice"), sourcesLetter("only-mine", "Linked by me"),
        sourcesLetter("later", "Later chapter")};
    letters.portraitsByLetter.insert(QStringLiteral("ends"), QStringLiteral("/portraits/ends.png"));
    // Traced for 3:16: "mine" and "stops" name that verse, and "whole" spans chapters 2 to 4.
    // "ends" runs from 1:5 to 3:5 and stops short of it, while "later" starts at verse 17.
    letters.scriptureRefs = {
        sourcesLetterRef("mine", 3, 16, std::nullopt, std::nullopt),
        sourcesLetterRef("whole", 2, std::nullopt, 4, std::nullopt), // no verses: every verse of 2–4
        sourcesLetterRef("ends", 1, 5, 3, std::nullopt), // no last verse: chapter 3 ends at verse 5
        sourcesLetterRef("stops", 3, 16, std::nullopt, std::nullopt),
        sourcesLetterRef("gone", 3, std::nullopt, std::nullopt, std::nullopt), // the catalogue lacks the letter
        sourcesLetterRef("later", 3, 17, std::nullopt, 20),
    };
    // These links test three things: "only-mine" covers 3:1 to 3:30 and has no catalogue
    // reference, so it comes after the catalogue's letters; "mine" is already found there and must
    // not appear twice; "nowhere" is stored, but no letter has that id, so it is dropped.
    ASSERT_TRUE(runTask(letterLinks.add(QStringLiteral("john"), 3, 1, 3, 30, QStringLiteral("only-mine"))));
    ASSERT_TRUE(runTask(letterLinks.add(QStringLiteral("john"), 3, 16, 3, 16, QStringLiteral("mine"))));
    ASSERT_TRUE(runTask(letterLinks.add(QStringLiteral("john"), 3, 16, 3, 16, QStringLiteral("nowhere"))));

    const QList<AssistantSourceItem> found = runTask(lettersForVerse(&letterLinks, john316(), deps(kjv.get()).loadLetters));
    EXPECT_EQ(sourcesTitles(found), (QStringList{"Linked twice", "Whole chapters", "One verse", "Linked by me"}));
    ASSERT_EQ(found.size(), 4);
    EXPECT_EQ(found[0],
        (AssistantSourceItem{QStringLiteral("Linked twice"), QStringLiteral("Author of mine"), QStringLiteral("/letters/mine"),
            std::nullopt, {QStringLiteral("Reformed")}}));

    // A one-chapter reference with a first verse and no last covers that verse alone.
    letters.scriptureRefs = {sourcesLetterRef("ends", 3, 16, std::nullopt, std::nullopt)};
    // With no link store the saved links play no part, so "mine" and "only-mine" disappear and the
    // single catalogue reference is left.
    const QList<AssistantSourceItem> single = runTask(lettersForVerse(nullptr, john316(), deps(kjv.get()).loadLetters));
    ASSERT_EQ(single.size(), 1);
    // The short title is preferred when a letter has one. "Linked twice" above has none and shows
    // its full title.
    EXPECT_EQ(single[0].title, QStringLiteral("Sixteen"));
    EXPECT_EQ(single[0].portrait, QStringLiteral("/portraits/ends.png"));
    EXPECT_TRUE(
        runTask(lettersForVerse(nullptr, DetectedVerse{{}, QStringLiteral("john"), 3, 17, 17}, deps(kjv.get()).loadLetters)).isEmpty());
}

TEST_F(AssistantSourcesTest, LoadingAddsConfessionSectionsAndLettersWithEncodedRoutes)
{
    // Makes a proof text for a single verse: the end chapter is null and no end verse is given.
    // The section proved by 3:17 must therefore not match, although the verse asked about runs to
    // 18.
    const auto proof = [](int chapter, int verse) {
        return Json{{"bookId", "john"}, {"chapterStart", chapter}, {"chapterEnd", nullptr}, {"verseStart", verse}, {"citation", "John"}};
    };
    // The id holds an ampersand and a space. Unencoded, the ampersand would end the section
    // parameter of the route early; it must appear as q%26a%201.
    Json sections = Json::array({Json{{"id", "q&a 1"}, {"label", "Q. 1"}, {"text", "t"}, {"proofTexts", Json::array({proof(3, 16)})}},
        Json{{"id", "two"}, {"label", "Q. 2"}, {"text", "t"}, {"proofTexts", Json::array({proof(3, 17)})}}});
    // The document is registered under the path the bundled entry names, which is where the
    // library looks for it.
    confessionAssets.add(ConfessionLibraryService::bundledEntryById(QStringLiteral("heidelberg-catechism"))->assetPath,
        toJsonBytes(Json{{"meta", {{"id", "heidelberg-catechism"}, {"title", "Heidelberg Catechism"}}},
            {"chapters", Json::array({Json{{"number", 1}, {"sections", sections}}})}}));
    confessions = std::make_unique<OfflineConfessionLibrary>(confessionAssets);
    letters.letters = {sourcesLetter("a/b c", "Slash letter")};
    // No verses at all means the whole of chapter 3, so 3:16 is covered.
    letters.scriptureRefs = {sourcesLetterRef("a/b c", 3, std::nullopt, std::nullopt, std::nullopt)};

    const AssistantSources sources = runTask(loadAssistantSources(deps(kjv.get()), john316()));
    EXPECT_EQ(sources.confessions,
        (QList<AssistantSourceItem>{{QStringLiteral("Heidelberg Catechism"), QStringLiteral("Q. 1"),
            QStringLiteral("/confessions/heidelberg-catechism?section=q%26a%201"), {}, {}}}));
    ASSERT_EQ(sources.letters.size(), 1);
    // The slash in the id becomes %2F; left as it is, it would split the id into two path
    // segments.
    EXPECT_EQ(sources.letters[0].route, QStringLiteral("/letters/a%2Fb%20c"));
    // The asynchronous load must also still return what the store gives.
    EXPECT_EQ(sourcesTitles(sources.hymns), (QStringList{"Amazing Grace", "Nameless"}));
}
