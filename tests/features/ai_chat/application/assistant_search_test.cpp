// The assistant's search while typing: how a query is read, the word-prefix matching and
// its excerpts, the six-row lists in source order, the range search's notes and topics and
// the verse search's sources, over fake catalogues, a study store and the emulator's cross
// references.

#include "features/ai_chat/application/assistant_search.h"

#include "constants/bible_books.h"
#include "cross_reference_backend.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "memory_study_repository.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "offline_confession_library.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The loaders take their data by value, so the coroutine frame owns a copy and does not depend on
// the caller's object while the task runs.
Task<HymnLibrary> searchHymnsOf(HymnLibrary library)
{
    co_return library;
}

Task<LetterLibrary> searchLettersOf(LetterLibrary library)
{
    co_return library;
}

Task<QList<Hymn>> searchIndexedHymnsOf(QList<Hymn> hymns)
{
    co_return hymns;
}

Task<HymnLibrary> searchHymnsFailing()
{
    throw StateError(QStringLiteral("catalogue down"));
    // Not reached, but it makes the function a coroutine, so the exception travels in the task, as
    // it would from a real loader, instead of leaving the call itself.
    co_return HymnLibrary{};
}

Hymn searchHymn(const QString &id, const QString &title, std::optional<QString> author = {}, std::optional<QString> firstLine = {})
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = title;
    hymn.author = std::move(author);
    hymn.firstLine = std::move(firstLine);
    return hymn;
}

QStringList searchTitles(const QList<AssistantSearchItem> &items)
{
    QStringList titles;
    for (const AssistantSearchItem &item : items) {
        titles.append(item.title);
    }
    return titles;
}

QStringList searchRoutes(const QList<AssistantSearchItem> &items)
{
    QStringList routes;
    for (const AssistantSearchItem &item : items) {
        routes.append(item.route);
    }
    return routes;
}

class AssistantSearchTest : public ::testing::Test, protected CrossReferenceBackend
{
protected:
    AssistantSearchTest()
    {
        // The user is cleared first because UserSession makes the key for the flag below, and both
        // have to be in place before the store is initialised.
        UserSession::setFromSupabaseUserId(std::nullopt);
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        Json books = Json::array();
        for (const BibleBookMeta &book : kCanonicalBooks()) {
            books.push_back(Json{{"id", ss(book.id)}, {"name", ss(book.name)}});
        }
        textAssets.add(QStringLiteral("assets/bible/translations/web/index.json"),
            toJsonBytes(Json{{"id", "web"}, {"translation", "web"}, {"books", books}}));
        BibleJsonService::Deps textDeps;
        textDeps.assets = &textAssets;
        web = std::make_unique<BibleJsonService>(textDeps);
        runTask(web->loadBibleData(QStringLiteral("web")));
        // Same assets but no load, so this service knows no book names; it serves the cases that
        // search before an index is there.
        noIndex = std::make_unique<BibleJsonService>(textDeps);
        BibleStudyStoreDeps storeDeps;
        storeDeps.repository = &repository;
        storeDeps.prefs = &prefs;
        store = std::make_unique<BibleStudyStore>(storeDeps);
        runTask(store->initialize());
        // The proof covers one chapter, since its end is null. The "&" and the space in the
        // section's id are there to show that the route escapes them.
        const Json proof{{"bookId", "john"}, {"chapterStart", 3}, {"chapterEnd", nullptr}, {"verseStart", 16}, {"citation", "John 3:16"}};
        const Json section{{"id", "q&a 1"}, {"label", "Q. 1"}, {"text", "t"}, {"proofTexts", Json::array({proof})}};
        confessionAssets.add(ConfessionLibraryService::bundledEntryById(QStringLiteral("heidelberg-catechism"))->assetPath,
            toJsonBytes(Json{{"meta", {{"id", "heidelberg-catechism"}, {"title", "Heidelberg Catechism"}}},
                {"chapters", Json::array({Json{{"number", 1}, {"sections", Json::array({section})}}})}}));
    }

    // The lambdas read the fixture's fields when they are called, so a test can change a catalogue
    // between two searches. They capture this, so the returned deps must not outlive the fixture.
    AssistantSearchDeps deps(const BibleJsonService *texts = nullptr)
    {
        AssistantSearchDeps deps;
        deps.study = store.get();
        deps.letterLinks = &letterLinks;
        deps.texts = texts ? texts : web.get();
        deps.loadHymnCatalog = [this] { return searchHymnsOf(catalog); };
        deps.loadHymnLibrary = [this] { return searchHymnsOf(device); };
        // The range asked for is ignored: whatever a test puts in the field is returned for any
        // book and chapters.
        deps.catalogHymnsForChapters = [this](QString, int, int) { return searchIndexedHymnsOf(indexed); };
        deps.loadLetters = [this] { return searchLettersOf(letters); };
        deps.crossReferences = service.get();
        deps.confessions = &confessions.library;
        return deps;
    }

    AssistantSearchResults search(const QString &query, const BibleJsonService *texts = nullptr)
    {
        return runTask(assistantSearch(deps(texts), query));
    }

    // Replacing the repository's data is not enough; the store has to be initialised again to take
    // it up.
    void setStudy(const BibleStudySnapshot &data)
    {
        repository.stored = data;
        runTask(store->initialize());
    }

    static StudyNote studyNote(const QString &id, const QString &title, const QString &content)
    {
        StudyNote note;
        note.id = id;
        // The note's id is part of the passage id, so each note gets a route of its own: id "1"
        // opens "/diagram/john_3_1".
        note.passageId = QStringLiteral("john_3_") + id;
        note.title = title;
        note.content = content;
        return note;
    }

    // A verse note is stored as two records, the note and an appearance that holds its verses and
    // points back by id. An empty verse list gives a note that names no verse.
    static void addVerseNote(BibleStudySnapshot &data, const QString &id, const QString &title, QList<VerseRef> verses,
        const QStringList &topicIds = {}, const QString &content = {})
    {
        VerseNote note;
        note.id = id;
        note.title = title;
        note.content = content;
        note.topicIds = topicIds;
        data.verseNotes.append(note);
        data.verseNoteAppearances.append(VerseNoteAppearance{QStringLiteral("app-") + id, id, std::move(verses), 0});
    }

    // The order of the fields matters: whatever keeps a pointer or reference to another field
    // comes after it and so is destroyed first, such as web after textAssets, the store after
    // prefs and repository, and confessions after confessionAssets.
    MemoryPreferenceStore prefs;
    FakeClock clock;
    FakeAssetSource textAssets;
    std::unique_ptr<BibleJsonService> web;
    std::unique_ptr<BibleJsonService> noIndex;
    MemoryStudyRepository repository;
    std::unique_ptr<BibleStudyStore> store;
    PersonalLetterRefsStore letterLinks{PersonalRecordsStoreDeps{&prefs, &clock}};
    // Word searches look in this one; a range search falls back on the device library below when
    // the index has no hymns for it.
    HymnLibrary catalog;
    HymnLibrary device;
    QList<Hymn> indexed;
    LetterLibrary letters;
    FakeAssetSource confessionAssets;
    OfflineConfessionLibrary confessions{confessionAssets};
};

} // namespace

TEST_F(AssistantSearchTest, AQueryIsReadAsAVerseAChapterABookOrWords)
{
    struct Case
    {
        const char *query;
        // False runs the query against the service without an index; the book's name then stays in
        // lower case in the title.
        bool withIndex;
        const char *title; // nullptr: no reader row
        const char *route;
    };
    // A single letter gives no row, while three are enough to find a book, and spaces at the ends
    // are ignored. A verse range keeps its end in the title, but the route opens at its first
    // verse.
    const Case cases[] = {
        {"", true, nullptr, nullptr},
        {"  q ", true, nullptr, nullptr},
        {"gen", true, "Open Genesis in the Bible", "/bible?book=genesis"},
        {"gen", false, "Open genesis in the Bible", "/bible?book=genesis"},
        {"john 3", true, "Open John 3 in the Bible", "/bible?book=john&chapter=3"},
        {" John 3:16 ", true, "Open John 3:16 in the Bible", "/bible?book=john&chapter=3&verse=16"},
        {"john 3:16-18", true, "Open John 3:16-18 in the Bible", "/bible?book=john&chapter=3&verse=16"},
        {"1 john 4:8", true, "Open 1 John 4:8 in the Bible", "/bible?book=1-john&chapter=4&verse=8"},
        // A one-chapter book reads its number as a verse of chapter 1.
        {"jude 5", true, "Open Jude 1 in the Bible", "/bible?book=jude&chapter=1"},
        // Beyond any integer: words, not a reference.
        {"john 99999999999999999999999", true, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        const AssistantSearchResults results = search(QString::fromUtf8(c.query), c.withIndex ? web.get() : noIndex.get());
        if (!c.title) {
            EXPECT_FALSE(results.verse);
            continue;
        }
        ASSERT_TRUE(results.verse);
        EXPECT_EQ(results.verse->title, QString::fromUtf8(c.title));
        EXPECT_EQ(results.verse->route, QString::fromUtf8(c.route));
        EXPECT_FALSE(results.verse->push);
        EXPECT_EQ(results.verse->kind, AssistantResultKind::bibleVerse);
    }
    EXPECT_TRUE(search(QString()).isEmpty());
    EXPECT_TRUE(AssistantSearchResults::empty().isEmpty());
}

TEST_F(AssistantSearchTest, WordsMatchAtTheStartOfAWordAndAnExcerptComesOnlyFromTheTextsThatMayGiveOne)
{
    for (int i = 1; i <= 7; ++i) {
        catalog.hymns.append(searchHymn(QStringLiteral("g%1").arg(i), QStringLiteral("Grace Hymn %1").arg(i)));
    }
    // The prepends leave the order Untitled, Newton, Disgrace, then the seven numbered hymns.
    // "Disgrace" has the letters inside a word and is passed over, so the six rows run out at
    // Grace Hymn 4.
    catalog.hymns.prepend(searchHymn(QStringLiteral("dis"), QStringLiteral("Disgrace and shame")));
    catalog.hymns.prepend(searchHymn(QStringLiteral("line"), QStringLiteral("Newton"), QStringLiteral("J. Newton"),
        QStringLiteral("Amazing grace! how sweet the sound")));
    // Both its author and its first line match. The missing excerpt below shows that a match in
    // the author is enough to suppress the one from the first line.
    catalog.hymns.prepend(
        searchHymn(QStringLiteral("by author"), QStringLiteral("Untitled"), QStringLiteral("Gracey Smith"), QStringLiteral("grace again")));

    // Case does not matter for matching, and the highlight handed back is the lower-case form of
    // the query.
    const AssistantSearchResults results = search(QStringLiteral("GRACE"));
    EXPECT_EQ(
        searchTitles(results.hymns), (QStringList{"Untitled", "Newton", "Grace Hymn 1", "Grace Hymn 2", "Grace Hymn 3", "Grace Hymn 4"}));
    ASSERT_EQ(results.hymns.size(), 6);
    // Matched by the author: no excerpt; by the first line alone: its excerpt and the query.
    EXPECT_FALSE(results.hymns[0].snippet);
    EXPECT_FALSE(results.hymns[0].highlight);
    EXPECT_EQ(results.hymns[1].snippet, QStringLiteral("Amazing grace! how sweet the sound"));
    EXPECT_EQ(results.hymns[1].highlight, QStringLiteral("grace"));
    EXPECT_FALSE(results.hymns[2].snippet);
    // The id goes into the query string, so its space has to be escaped.
    EXPECT_EQ(results.hymns[0].route, QStringLiteral("/now-playing?play=by%20author"));
    EXPECT_TRUE(results.hymns[0].push);
    EXPECT_FALSE(results.verse);

    // A phrase of words, and metacharacters taken literally.
    EXPECT_EQ(searchTitles(search(QStringLiteral("amazing grace!")).hymns), QStringList{"Newton"});
    // Read as a pattern, the dot would stand for any character and find "grace".
    EXPECT_TRUE(search(QStringLiteral("gr.ce")).hymns.isEmpty());
}

TEST_F(AssistantSearchTest, LettersMatchOnTheirShownTitleAuthorOrDescription)
{
    Letter shortTitled;
    shortTitled.id = QStringLiteral("a/1");
    shortTitled.title = QStringLiteral("A long letter on mercy");
    shortTitled.shortTitle = QStringLiteral("On Hope");
    shortTitled.author = QStringLiteral("Augustine");
    shortTitled.tradition = QStringLiteral("patristic");
    // A copy, so the two letters share author and tradition and differ in the title shown and the
    // description.
    Letter described = shortTitled;
    described.id = QStringLiteral("b");
    described.shortTitle = std::nullopt;
    described.title = QStringLiteral("To a friend");
    // "mercy" has 23 characters before it and 32 after it, which fits the excerpt's window of 32
    // on each side, so the sentence comes back whole.
    described.description = QStringLiteral("A pastor writes of the mercy shown to him in a long illness.");
    letters.letters = {shortTitled, described};
    letters.portraitsByLetter.insert(QStringLiteral("b"), QStringLiteral("https://example.org/b.png"));

    const AssistantSearchResults results = search(QStringLiteral("mercy"));
    ASSERT_EQ(results.letters.size(), 1); // the long title is not the one shown
    const AssistantSearchItem &item = results.letters[0];
    EXPECT_EQ(item.title, QStringLiteral("To a friend"));
    EXPECT_EQ(item.subtitle, QStringLiteral("Augustine"));
    EXPECT_EQ(item.snippet, QStringLiteral("A pastor writes of the mercy shown to him in a long illness."));
    EXPECT_EQ(item.portrait, QStringLiteral("https://example.org/b.png"));
    EXPECT_EQ(item.traditions, QStringList{"patristic"});
    // The slash in the id is escaped, or the route would gain another path segment.
    EXPECT_EQ(searchRoutes(search(QStringLiteral("hope")).letters), QStringList{"/letters/a%2F1"});
}

TEST_F(AssistantSearchTest, StudyNotesComeBeforeVerseNotesThatNameAVerse)
{
    BibleStudySnapshot data;
    // The first title is blank, so the row is called "Untitled note" and its match comes from the
    // content, which gives the excerpt. The second matches by its title and gets none.
    data.notes = {studyNote(QStringLiteral("1"), QStringLiteral("  "), QStringLiteral("Faith comes by hearing.")),
        studyNote(QStringLiteral("2"), QStringLiteral("Faithful sayings"), QStringLiteral("x"))};
    // Its title matches, but without a verse there is no place in the reader to open, so it must
    // not be listed.
    addVerseNote(data, QStringLiteral("nowhere"), QStringLiteral("Faith without a verse"), {});
    addVerseNote(data, QStringLiteral("v"), QStringLiteral("On faith"), {VerseRef{QStringLiteral("romans"), 10, 17}});
    Topic topic;
    topic.id = QStringLiteral("t/1");
    topic.name = QStringLiteral("Faith and works");
    data.topics = {topic};
    setStudy(data);

    AssistantSearchResults results = search(QStringLiteral("faith"));
    EXPECT_EQ(searchTitles(results.notes), (QStringList{"Untitled note", "Faithful sayings", "On faith"}));
    ASSERT_EQ(results.notes.size(), 3);
    EXPECT_EQ(results.notes[0].subtitle, QStringLiteral("Study note"));
    EXPECT_EQ(results.notes[0].route, QStringLiteral("/diagram/john_3_1?mode=notes"));
    EXPECT_EQ(results.notes[0].snippet, QStringLiteral("Faith comes by hearing."));
    EXPECT_FALSE(results.notes[1].snippet);
    EXPECT_EQ(results.notes[2].subtitle, QStringLiteral("Verse note"));
    EXPECT_EQ(results.notes[2].route, QStringLiteral("/bible?book=romans&chapter=10&verse=17"));
    EXPECT_FALSE(results.notes[2].push);
    EXPECT_EQ(searchRoutes(results.topics), QStringList{"/topics/t%2F1"});

    // Six study notes fill the list before any verse note is looked at.
    for (int i = 3; i <= 6; ++i) {
        // Notes 3 to 6 join the first two and make six.
        data.notes.append(studyNote(QString::number(i), QStringLiteral("Faith %1").arg(i), QString()));
    }
    setStudy(data);
    results = search(QStringLiteral("faith"));
    EXPECT_EQ(results.notes.size(), 6);
    // Rows for verse notes have push false, so finding none of those means that the six are study
    // notes.
    EXPECT_TRUE(std::none_of(results.notes.begin(), results.notes.end(), [](const AssistantSearchItem &item) { return !item.push; }));
}

TEST_F(AssistantSearchTest, AnExcerptIsAWindowAroundTheFirstMatchCutAtSpaces)
{
    struct Case
    {
        const char *text;
        const char *query;
        const char *excerpt; // nullptr: none
    };
    // In the last case the match starts at 40, so the window opens at 8, inside "bbbb"; the space
    // at 9 moves the start to "cccc". It closes 32 characters after the match, inside "oooo", and
    // goes back to the space before that word, ending at "nnnn".
    const Case cases[] = {
        {"no such word", "grace", nullptr},
        {"disgrace only", "grace", nullptr},
        // Near both ends: nothing cut, white space collapsed.
        {"  By   grace\n you are saved ", "grace", "By grace you are saved"},
        // Cut after the first space inside the window before the match, and at the last
        // space inside it after the match.
        {"aaaa bbbb cccc dddd eeee ffff gggg hhhh grace iiii jjjj kkkk llll mmmm nnnn oooo pppp", "grace",
            "…cccc dddd eeee ffff gggg hhhh grace iiii jjjj kkkk llll mmmm nnnn…"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QString> excerpt = keywordSnippet(QString::fromUtf8(c.text), QString::fromUtf8(c.query));
        if (!c.excerpt) {
            EXPECT_FALSE(excerpt);
        } else {
            EXPECT_EQ(excerpt, QString::fromUtf8(c.excerpt));
        }
    }
    // No space between a window's edge and the match: the window stays as it is.
    const QString x = QStringLiteral("x").repeated(40);
    const QString y = QStringLiteral("y").repeated(40);
    // The comma and 31 letters make the 32 characters kept on each side. The other 9 letters are
    // replaced by an ellipsis.
    EXPECT_EQ(keywordSnippet(x + QStringLiteral(",grace,") + y, QStringLiteral("grace")),
        QStringLiteral("…") + x.left(31) + QStringLiteral(",grace,") + y.left(31) + QStringLiteral("…"));
    // A match that starts within 32 characters of the start and ends within 32 of the end.
    const QString edge = QStringLiteral("a").repeated(31) + QStringLiteral(" grace ") + QStringLiteral("b").repeated(31);
    // 31 letters and a space are exactly 32 on either side, so the window reaches both ends and no
    // ellipsis is added.
    EXPECT_EQ(keywordSnippet(edge, QStringLiteral("grace")), edge);
    EXPECT_TRUE(keywordWordRegExp(QStringLiteral("grace")).match(QStringLiteral("Graceful")).hasMatch());
    EXPECT_FALSE(keywordWordRegExp(QStringLiteral("grace")).match(QStringLiteral("disgrace")).hasMatch());
    // As a pattern "a+" would match "aaa"; taken literally it needs a plus sign in the text.
    EXPECT_FALSE(keywordWordRegExp(QStringLiteral("a+")).match(QStringLiteral("aaa")).hasMatch());
}

TEST_F(AssistantSearchTest, ARangeListsItsNotesTopicsAndSourcesAndAVerseListsItsOwn)
{
    // The last two numbers of a row are the target's end verse and its votes. Two rows point at
    // Romans 5:8, one of them running on to verse 9.
    emu.seed(QStringLiteral("cross_references"),
        Json::array({row("john", 3, 16, "romans", 5, 8, 8, 12), row("john", 3, 16, "romans", 5, 8, 9, 11),
            row("john", 3, 17, "luke", 19, 10, 10, 3)}));
    BibleStudySnapshot data;
    for (int i = 1; i <= 6; ++i) {
        // The book id has a capital here and must still match "john"; the route keeps it as it was
        // stored.
        addVerseNote(data, QStringLiteral("n%1").arg(i), QStringLiteral("Note %1").arg(i), {VerseRef{QStringLiteral("John"), 3, i}});
    }
    // The seventh note is not listed, yet its topics count.
    addVerseNote(data, QStringLiteral("n7"), QString(), {VerseRef{QStringLiteral("mark"), 1, 1}, VerseRef{QStringLiteral("john"), 3, 16}},
        {QStringLiteral("t1"), QStringLiteral("gone"), QStringLiteral("t2")});
    // Lies in chapter 4, so its topic is missing from the search for John 3 and appears when the
    // whole book is searched.
    addVerseNote(
        data, QStringLiteral("elsewhere"), QStringLiteral("Acts"), {VerseRef{QStringLiteral("john"), 4, 1}}, {QStringLiteral("t3")});
    // No topic is stored under the id "gone", so the seventh note's link to it gives no row.
    for (const char *id : {"t1", "t2", "t3"}) {
        Topic topic;
        topic.id = QString::fromLatin1(id);
        topic.name = QStringLiteral("Topic ") + topic.id;
        data.topics.append(topic);
    }
    setStudy(data);
    device.hymns = {searchHymn(QStringLiteral("h1"), QStringLiteral("Device hymn"), QStringLiteral("Watts"))};
    HymnScriptureRef hymnRef;
    hymnRef.hymnId = QStringLiteral("h1");
    hymnRef.bookId = QStringLiteral("JOHN");
    hymnRef.chapterStart = 2;
    // The reference runs from chapter 2 to 4, so a search for chapter 3 falls inside it although
    // neither end is 3.
    hymnRef.chapterEnd = 4;
    HymnScriptureRef missing = hymnRef;
    missing.hymnId = QStringLiteral("not in the library");
    // A reference to an unknown hymn is passed over, and the repeated one must still give a single
    // row.
    device.scriptureRefs = {missing, hymnRef, hymnRef};

    const AssistantSearchResults chapter = search(QStringLiteral("john 3"));
    EXPECT_EQ(searchTitles(chapter.notes), (QStringList{"Note 1", "Note 2", "Note 3", "Note 4", "Note 5", "Note 6"}));
    EXPECT_EQ(chapter.notes[0].route, QStringLiteral("/bible?book=John&chapter=3&verse=1"));
    EXPECT_EQ(searchTitles(chapter.topics), (QStringList{"Topic t1", "Topic t2"}));
    // One target once, most votes first.
    EXPECT_EQ(searchTitles(chapter.crossRefs), (QStringList{"Romans 5:8", "Luke 19:10"}));
    EXPECT_EQ(searchTitles(chapter.hymns), QStringList{"Device hymn"});
    EXPECT_EQ(chapter.hymns[0].subtitle, QStringLiteral("Watts"));
    ASSERT_EQ(chapter.confessions.size(), 1);
    EXPECT_EQ(chapter.confessions[0].route, QStringLiteral("/confessions/heidelberg-catechism?section=q%26a%201"));
    // A null chapter end means the proof stops in chapter 3, so chapter 4 does not find it.
    EXPECT_TRUE(search(QStringLiteral("john 4")).confessions.isEmpty());

    // The catalogue's index, when it has hymns for the range, comes before the device.
    indexed = {searchHymn(QStringLiteral("c1"), QStringLiteral("Indexed")), searchHymn(QStringLiteral("c1"), QStringLiteral("Indexed"))};
    // Two indexed entries with one id give one row, and the device hymn is gone: the two sources
    // are not merged.
    EXPECT_EQ(searchTitles(search(QStringLiteral("john")).hymns), QStringList{"Indexed"});
    EXPECT_EQ(search(QStringLiteral("john")).topics.size(), 3);

    // The verse keeps both rows of one target, and its topics come from its verse notes.
    const AssistantSearchResults verse = search(QStringLiteral("john 3:16"));
    EXPECT_EQ(searchTitles(verse.crossRefs), (QStringList{"Romans 5:8", "Romans 5:8-9"}));
    // The route carries the first verse alone, so both rows open the same place.
    EXPECT_EQ(searchRoutes(verse.crossRefs), (QStringList{"/bible?book=romans&chapter=5&verse=8", "/bible?book=romans&chapter=5&verse=8"}));
    EXPECT_EQ(searchTitles(verse.topics), (QStringList{"Topic t1", "Topic t2"}));
    // A note has no route of its own: it opens the verse, in place.
    ASSERT_EQ(verse.notes.size(), 1);
    EXPECT_EQ(verse.notes[0].title, QStringLiteral("Untitled note"));
    // The note's first verse is Mark 1:1, yet the row opens the verse that was searched for.
    EXPECT_EQ(verse.notes[0].route, QStringLiteral("/bible?book=john&chapter=3&verse=16"));
    EXPECT_FALSE(verse.notes[0].push);
    EXPECT_TRUE(verse.hymns.isEmpty()); // the store holds no hymn library
    EXPECT_EQ(searchTitles(verse.confessions), QStringList{"Heidelberg Catechism"});
    EXPECT_TRUE(verse.confessions[0].push);
}

TEST_F(AssistantSearchTest, ACatalogueThatFailsFailsTheSearch)
{
    // Starts from working sources and replaces one, so the failure can come from nowhere else. It
    // has to reach the caller and not turn into an empty hymn list beside the other results.
    AssistantSearchDeps failing = deps();
    failing.loadHymnCatalog = [] { return searchHymnsFailing(); };
    EXPECT_THROW(runTask(assistantSearch(failing, QStringLiteral("grace"))), StateError);
}
