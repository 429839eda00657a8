// The data of a verse orbit: the verse's topic sources, a topic's passages and the church
// letters citing the verse, from the built-in data, installed letters and the backend, with
// each failure's log line.

#include "features/topic_orbit/application/verse_orbit_sources.h"

#include "services/assets/asset_source.h"
#include "services/connectivity/connectivity_service.h"
#include "services/insights/book_insights_index.h"
#include "services/topics/topic_associations_service.h"

#include "backend_test_fixture.h"
#include "scoped_insights_index.h"

#include <QUrl>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Used to pick this endpoint's GETs out of the emulator's request record. The tests compare counts
// taken before and after a lookup, which is how they show that no request was sent.
const QString kOrbitSourcesTopicPath = QStringLiteral("/rest/v1/topic_verse_sources");
const QString kOrbitSourcesRefsPath = QStringLiteral("/rest/v1/letter_scripture_refs");

// The index loader must hand back a task, so the links are wrapped in a finished coroutine. They
// arrive by value: the coroutine frame then owns them, whatever happens to the caller's copy.
Task<BookInsightsIndex::Ptr> orbitSourcesIndex(BookInsightsIndex::Links links)
{
    co_return std::make_shared<const BookInsightsIndex>(std::move(links));
}

// One number fills both author_count and letter_count. Rows that leave it out carry 0 for both, as
// the source tests do, where the counts play no part.
Json orbitTopicRow(const char *topic, const char *book, int chapter, int verse, const char *source, int authors = 0)
{
    return Json{{"topic_id", topic}, {"book_id", book}, {"chapter", chapter}, {"verse", verse}, {"source", source},
        {"author_count", authors}, {"letter_count", authors}};
}

// The year is a Json value rather than an int so that a row can hold null, as the undated "anselm"
// row does.
Json orbitCatalogRow(const char *id, const char *author, Json year)
{
    return Json{{"id", id}, {"title", std::string("Letter ") + id}, {"author", author}, {"year_written", year}, {"tradition", "Reformed"},
        {"full_text_url", std::string("https://letters.example/") + id}, {"is_public_domain", true}};
}

// Null bounds widen a reference. With only a chapter it stands for that whole chapter, and with
// chapterEnd it spans chapters: ("anselm", "john", 1, nullptr, 4) runs from chapter 1 to 4 and so
// takes in 3:16.
Json orbitRefRow(
    const char *letter, const char *book, int chapter, Json verse = nullptr, Json chapterEnd = nullptr, Json verseEnd = nullptr)
{
    return Json{{"letter_id", letter}, {"book_id", book}, {"chapter_start", chapter}, {"verse_start", verse}, {"chapter_end", chapterEnd},
        {"verse_end", verseEnd}, {"ref_type", "citation"}, {"source", "corpus"}};
}

// Puts the catalogue entry where the joined query returns it, nested under the table's name. The
// catalogue is any Json, so a test can also plant a value that is no object.
Json withOrbitCatalog(Json row, Json catalog)
{
    row["letters_catalog"] = std::move(catalog);
    return row;
}

Letter orbitInstalledLetter(const char *id, const char *author, int year)
{
    Letter letter;
    letter.id = QString::fromLatin1(id);
    letter.title = QString::fromLatin1(id);
    letter.author = QString::fromLatin1(author);
    letter.yearWritten = year;
    letter.tradition = QStringLiteral("Reformed");
    return letter;
}

LetterScriptureRef orbitInstalledRef(const char *letter, const char *book, int chapter, int verse)
{
    LetterScriptureRef ref;
    ref.letterId = QString::fromLatin1(letter);
    ref.bookId = QString::fromLatin1(book);
    ref.chapterStart = chapter;
    ref.verseStart = verse;
    return ref;
}

// Being a coroutine, it throws from inside the task's body, so a failure takes the same route as a
// library load that breaks while running. Both parameters are copies and stay valid in the
// coroutine frame.
Task<LetterLibrary> orbitLibraryOf(LetterLibrary library, std::optional<QString> failure)
{
    if (failure) {
        throw StateError(*failure);
    }
    co_return library;
}

// Flattens each entry to "topic=source", so that one list comparison checks the order of the
// topics and the source that won for each.
QStringList orbitSourceEntries(const VerseTopicSources &sources)
{
    QStringList out;
    for (const VerseTopicSources::Entry &entry : sources.entries()) {
        out << entry.topicId + QLatin1Char('=') + entry.source;
    }
    return out;
}

// Gives entries such as "titus|2|11 AI-tagged ai". The trailing "ai" comes from the aiTagged flag
// and the words before it from the label, so a mismatch between the two shows up.
QStringList orbitCandidates(const QList<OrbitPassageCandidate> &candidates)
{
    QStringList out;
    for (const OrbitPassageCandidate &candidate : candidates) {
        out << verseKey(candidate.reference) + QLatin1Char(' ') + candidate.sourceLabel
                + (candidate.aiTagged ? QStringLiteral(" ai") : QString());
    }
    return out;
}

QStringList orbitLetterIds(const QList<Letter> &letters)
{
    QStringList out;
    for (const Letter &letter : letters) {
        out << letter.id;
    }
    return out;
}

// Holds a fake backend, network and asset source together with an installed letter collection.
// Tests change these members between lookups, and a VerseOrbitSources built earlier sees the
// change because it works through pointers and a callback into the fixture.
class VerseOrbitSourcesTest : public BackendTest
{
protected:
    VerseOrbitSourcesTest()
    {
        installed.letters = {orbitInstalledLetter("calvin-1540", "John Calvin", 1540),
            orbitInstalledLetter("calvin-1550", "John Calvin", 1550), orbitInstalledLetter("beza-1560", "Theodore Beza", 1560)};
        // Two installed letters cite John 3:16. The upper-case "JOHN" makes the book match depend
        // on ignoring case, and beza-1560 cites 3:17 only, so it must not be counted. The romans
        // row gives calvin-1540 a second reference, which a lookup for John has to keep.
        installed.scriptureRefs = {orbitInstalledRef("calvin-1540", "john", 3, 16), orbitInstalledRef("calvin-1540", "romans", 5, 8),
            orbitInstalledRef("calvin-1550", "JOHN", 3, 16), orbitInstalledRef("beza-1560", "john", 3, 17)};
        installed.topicsByLetter[QStringLiteral("calvin-1540")] = {QStringLiteral("grace")};
    }

    // The loader is set through a static call and would outlive the fixture, so it is cleared
    // here; otherwise a later test would read this test's links instead of the backend.
    void TearDown() override { BookInsightsIndex::setLoaderForTesting({}); }

    // The result points at the fixture's members and must not outlive it. Without an argument it
    // gets the associations service that is never loaded, so a letter's topics can come from the
    // installed library alone.
    VerseOrbitSources sources(TopicAssociationsService *associations = nullptr)
    {
        VerseOrbitSourcesDeps deps;
        deps.data.client = client.get();
        deps.data.scheduler = &scheduler;
        deps.data.connectivity = &connectivity;
        deps.data.assets = &assets;
        deps.offline = &offline;
        deps.associations = associations ? associations : &unloaded;
        // Reads installed and installedFailure when the letters are asked for, not when the object
        // is built. A test can therefore switch the failure on and off for an object it already
        // has.
        deps.installedLetters = [this] { return orbitLibraryOf(installed, installedFailure); };
        return VerseOrbitSources(deps);
    }

    // The same backend pieces for a TopicAssociationsService that can really load, unlike the
    // member built from empty dependencies.
    TopicDataDeps dataDeps()
    {
        TopicDataDeps deps;
        deps.client = client.get();
        deps.scheduler = &scheduler;
        deps.connectivity = &connectivity;
        deps.assets = &assets;
        return deps;
    }

    void seedHostedLetters()
    {
        emulator.seed(QStringLiteral("letters_catalog"),
            Json::array({orbitCatalogRow("luther-1535", "Martin Luther", 1535), orbitCatalogRow("luther-1520", "Martin Luther", 1520),
                orbitCatalogRow("anselm", "Anselm of Canterbury", nullptr), orbitCatalogRow("augustine-400", "Augustine of Hippo", 400),
                orbitCatalogRow("calvin-1540", "John Calvin", 1540)}));
        // For John 3:16 the rows cover each way to match or miss. Matching are an exact verse, a
        // whole chapter, chapters 1 to 4 and verses 14 to 17. Missing are verses 1 to 5, chapter 2
        // alone and 4:1. calvin-1540 is also installed and must count once, and "ghost" has no
        // catalogue row.
        emulator.seed(QStringLiteral("letter_scripture_refs"),
            Json::array({
                orbitRefRow("luther-1535", "john", 3, 16, nullptr, 16),
                orbitRefRow("luther-1520", "john", 3),
                orbitRefRow("anselm", "john", 1, nullptr, 4),
                orbitRefRow("augustine-400", "john", 3, 14, nullptr, 17),
                orbitRefRow("augustine-400", "john", 3, 1, nullptr, 5),
                orbitRefRow("augustine-400", "romans", 5, 8),
                orbitRefRow("calvin-1540", "john", 3, 16),
                orbitRefRow("ghost", "john", 3, 16),
                orbitRefRow("luther-1520", "john", 2, nullptr, 2),
                orbitRefRow("luther-1535", "john", 4, 1),
            }));
    }

    std::unique_ptr<SupabaseClient> client = makeClient(secrets);
    // Declaration order matters from here on: offline, connectivity, unloaded and index are built
    // from the addresses or pointers of members above them, and members are initialised in the
    // order they are declared.
    FakeAssetSource assets;
    TopicOfflineAssets offline{&assets};
    FakeConnectivitySource *network = new FakeConnectivitySource();
    ConnectivityService connectivity{network};
    TopicAssociationsService unloaded{TopicDataDeps{}, &offline};
    ScopedInsightsIndex index{&assets, &connectivity};
    LetterLibrary installed;
    // Empty means the installed collection loads; a text makes the load throw a StateError with
    // that text.
    std::optional<QString> installedFailure;
};

} // namespace

TEST_F(VerseOrbitSourcesTest, TopicSourcesKeepTheStrongestInFirstPlaceAndABuiltInIndexNeverAsksTheBackend)
{
    // A topic keeps the place of its first row while a stronger source may replace the one it had.
    // grace comes second as llm and becomes confessional without moving; love stays llm, as the
    // catechism row does not displace it; faith keeps corpus-citation although an llm row follows.
    // The hope row belongs to verse 17.
    emulator.seed(QStringLiteral("topic_verse_sources"),
        Json::array({orbitTopicRow("love", "john", 3, 16, "llm"), orbitTopicRow("grace", "john", 3, 16, "llm"),
            orbitTopicRow("grace", "john", 3, 16, "confessional"), orbitTopicRow("love", "john", 3, 16, "catechism"),
            orbitTopicRow("faith", "john", 3, 16, "corpus-citation"), orbitTopicRow("faith", "john", 3, 16, "llm"),
            orbitTopicRow("hope", "john", 3, 17, "confessional")}));
    VerseOrbitSources orbit = sources();
    EXPECT_EQ(orbitSourceEntries(runTask(orbit.verseTopicSources(QStringLiteral("john"), 3, 16))),
        QStringList({"love=llm", "grace=confessional", "faith=corpus-citation"}));
    // The assertion stops the test when nothing was requested, as back() on an empty list has no
    // element to return.
    ASSERT_FALSE(emulator.requests(QStringLiteral("GET"), kOrbitSourcesTopicPath).isEmpty());
    // The recorded query may be percent-encoded, so it is decoded before it is compared with
    // readable filter text.
    const QString query = QUrl::fromPercentEncoding(emulator.requests(QStringLiteral("GET"), kOrbitSourcesTopicPath).back().query.toUtf8());
    for (const char *part : {"select=topic_id,source", "book_id=eq.john", "chapter=eq.3", "verse=eq.16"}) {
        EXPECT_TRUE(query.contains(QString::fromLatin1(part))) << ss(query);
    }

    // A book with a built-in index: its links, translated, even when the verse has none.
    BookInsightsIndex::Links links;
    // Built-in links use short source codes, which the lookup turns into the backend's names: "c"
    // comes out as confessional and "r" as corpus-citation. grace is listed twice, first with "x",
    // so the same rule of first place and strongest source is tested on this path too.
    links[3][16] = {VerseTopicLink{QStringLiteral("grace"), QStringLiteral("x")},
        VerseTopicLink{QStringLiteral("faith"), QStringLiteral("r")}, VerseTopicLink{QStringLiteral("grace"), QStringLiteral("c")}};
    // Only john gets links. The empty set given for other books counts as having no index, which
    // is why the romans lookups further down depend on the network.
    BookInsightsIndex::setLoaderForTesting(
        [links](QString bookId) { return orbitSourcesIndex(bookId == QLatin1String("john") ? links : BookInsightsIndex::Links()); });
    // Taken after the first lookup, which did reach the backend. Each later check against this
    // number shows that no further request went out.
    const int before = emulator.requestCount(QStringLiteral("GET"), kOrbitSourcesTopicPath);
    EXPECT_EQ(orbitSourceEntries(runTask(orbit.verseTopicSources(QStringLiteral("john"), 3, 16))),
        QStringList({"grace=confessional", "faith=corpus-citation"}));
    EXPECT_TRUE(runTask(orbit.verseTopicSources(QStringLiteral("john"), 3, 17)).isEmpty()) << "the backend's hope row is never read";
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), kOrbitSourcesTopicPath), before);

    // Offline without an index: nothing, and no request.
    network->setKinds(QList<ConnectionKind>());
    // Uses romans because john would be answered from its built-in index and would say nothing
    // about being offline.
    EXPECT_TRUE(runTask(orbit.verseTopicSources(QStringLiteral("romans"), 5, 8)).isEmpty());
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), kOrbitSourcesTopicPath), before);

    // A failed query: its line and no topics.
    network->setKinds(QList<ConnectionKind>{ConnectionKind::wifi});
    LogCapture log;
    emulator.injectFault(
        Json{{"match", {{"path_re", "topic_verse_sources"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    // The failure ends as an empty result and a log line; an exception escaping from the task
    // would fail the test here.
    EXPECT_TRUE(runTask(orbit.verseTopicSources(QStringLiteral("romans"), 5, 8)).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("VerseOrbit: topic sources failed: "))) << ss(log.lines().join('\n'));
}

TEST_F(VerseOrbitSourcesTest, PassagesAreTheCitedThenTheAiTaggedVersesSpreadOverChapters)
{
    // For grace the ephesians row is confessional, john 3:16 is the verse the orbit starts from,
    // and romans 5:2 (8 authors) gives way to 5:1 (9 authors) in the same chapter. One cited verse
    // and the llm verse in titus remain.
    emulator.seed(QStringLiteral("topic_verse_sources"),
        Json::array(
            {orbitTopicRow("grace", "ephesians", 2, 8, "confessional"), orbitTopicRow("grace", "romans", 5, 1, "corpus-citation", 9),
                orbitTopicRow("grace", "romans", 5, 2, "corpus-citation", 8), orbitTopicRow("grace", "john", 3, 16, "corpus-citation", 7),
                orbitTopicRow("grace", "titus", 2, 11, "llm"), orbitTopicRow("love", "1-john", 4, 8, "llm"),
                orbitTopicRow("love", "1-john", 4, 9, "llm"), orbitTopicRow("love", "1-john", 4, 16, "confessional")}));
    VerseOrbitSources orbit = sources();
    EXPECT_EQ(orbitCandidates(runTask(orbit.topicPassagesFor(QStringLiteral("grace"), QStringLiteral("john|3|16")))),
        QStringList({"romans|5|1 Cited", "titus|2|11 AI-tagged ai"}))
        << "a confessional proof text is no passage here; the verse itself is left out";
    // Nothing cited exists for love, so the tagged verses stand alone. Here both verses of chapter
    // 4 are kept, while the confessional 4:16 is left out as for grace.
    EXPECT_EQ(orbitCandidates(runTask(orbit.topicPassagesFor(QStringLiteral("love"), QStringLiteral("john|3|16")))),
        QStringList({"1-john|4|8 AI-tagged ai", "1-john|4|9 AI-tagged ai"}));

    // A row the fold refuses fails that topic's lookup alone, with its line.
    emulator.seed(QStringLiteral("topic_verse_sources"),
        Json{{"topic_id", "hope"}, {"book_id", "romans"}, {"chapter", 8}, {"verse", 24}, {"source", "llm"}, {"letter_count", "x"}});
    LogCapture log;
    // The text "x" stands in letter_count, where a number is expected. The lookup reports it in
    // the log and returns an empty list, so a caller needs no handler of its own for a bad row.
    EXPECT_TRUE(runTask(orbit.topicPassagesFor(QStringLiteral("hope"), QStringLiteral("john|3|16"))).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("VerseOrbit: passages for hope failed: "))) << ss(log.lines().join('\n'));
}

// Follows one lookup through its steps: installed and hosted letters are merged by id, counted,
// cut to one per author, and then given their references and topics. The total is taken before the
// cut, hence 6 letters but 4 placed.
TEST_F(VerseOrbitSourcesTest, CitingLettersGatherInstalledAndHostedLettersAndPlaceTheOldestOfEachAuthor)
{
    seedHostedLetters();
    VerseOrbitSources orbit = sources();
    const VerseCitingLetters letters = runTask(orbit.citingLettersFor(QStringLiteral("john"), 3, 16));
    // Citing: calvin-1540, calvin-1550 (installed), luther-1535, luther-1520, anselm and
    // augustine-400 (hosted); the ghost's row has no catalogue row and the inner join drops it.
    EXPECT_EQ(letters.total, 6);
    // luther-1535 gives way to luther-1520, and calvin-1550 to calvin-1540. That leaves 400, 1520,
    // 1540 and the letter without a year.
    EXPECT_EQ(orbitLetterIds(letters.letters), QStringList({"augustine-400", "luther-1520", "calvin-1540", "anselm"}))
        << "oldest first, one per author, the undated last";
    // The installed letter keeps its own references; hosted-only letters get all of theirs.
    EXPECT_EQ(letters.referencesByLetter.value(QStringLiteral("calvin-1540")).size(), 2);
    // All three of its rows arrive, including 3:1 to 5 and romans 5:8, which do not cite the
    // verse. The matching row alone would give 1, so this count depends on the second read.
    EXPECT_EQ(letters.referencesByLetter.value(QStringLiteral("augustine-400")).size(), 3);
    EXPECT_EQ(letters.referencesByLetter.value(QStringLiteral("luther-1520")).size(), 2);
    EXPECT_EQ(letters.topicsByLetter.value(QStringLiteral("calvin-1540")), (QSet<QString>{"grace"}));
    EXPECT_TRUE(letters.topicsByLetter.value(QStringLiteral("augustine-400")).isEmpty()) << "the associations are not loaded";

    const QList<EmuRequestRecord> reads = emulator.requests(QStringLiteral("GET"), kOrbitSourcesRefsPath);
    // One read finds the hosted letters citing the verse, another fetches the references of those
    // that were picked. The size is asserted first because both records are indexed below.
    ASSERT_EQ(reads.size(), 2);
    const QString verseQuery = QUrl::fromPercentEncoding(reads[0].query.toUtf8());
    // These filters narrow by chapter: a reference must start at or before 3 and either have no
    // end chapter or end at 3 or later. The row for chapter 2 and the one for 4:1 fail them, but
    // 3:1 to 5 passes and has to be ruled out by its verses.
    for (const char *part :
        {"letters_catalog!inner(id,title", "book_id=eq.john", "chapter_start=lte.3", "or=(chapter_end.is.null,chapter_end.gte.3)"}) {
        EXPECT_TRUE(verseQuery.contains(QString::fromLatin1(part))) << part << " in " << ss(verseQuery);
    }
    const QString refsQuery = QUrl::fromPercentEncoding(reads[1].query.toUtf8());
    // Only picked letters that are not installed are asked for, in the order they are placed.
    // calvin-1540 is absent because its references are already at hand, and luther-1535 because it
    // was not picked.
    EXPECT_TRUE(refsQuery.contains(QStringLiteral("letter_id=in.(\"augustine-400\",\"luther-1520\",\"anselm\")"))) << ss(refsQuery);
    EXPECT_FALSE(refsQuery.contains(QStringLiteral("letters_catalog"))) << ss(refsQuery);

    // With the associations loaded, a letter's topics are the union of both.
    emulator.seed(QStringLiteral("letter_topics"),
        Json::array(
            {Json{{"letter_id", "augustine-400"}, {"topic_id", "love"}}, Json{{"letter_id", "calvin-1540"}, {"topic_id", "faith"}}}));
    TopicAssociationsService associations(dataDeps(), &offline);
    // Has to finish before the lookup. An associations service that is not loaded adds no topics,
    // as the check on augustine-400 above shows.
    runTask(associations.ensureLoaded());
    VerseOrbitSources associated = sources(&associations);
    const VerseCitingLetters tagged = runTask(associated.citingLettersFor(QStringLiteral("john"), 3, 16));
    // grace comes from the installed library and faith from the backend's row, so neither source
    // overwrites the other.
    EXPECT_EQ(tagged.topicsByLetter.value(QStringLiteral("calvin-1540")), (QSet<QString>{"grace", "faith"}));
    EXPECT_EQ(tagged.topicsByLetter.value(QStringLiteral("augustine-400")), (QSet<QString>{"love"}));

    // Offline: the installed letters only, and no request.
    network->setKinds(QList<ConnectionKind>());
    const int before = emulator.requestCount(QStringLiteral("GET"), kOrbitSourcesRefsPath);
    const VerseCitingLetters offlineLetters = runTask(orbit.citingLettersFor(QStringLiteral("john"), 3, 16));
    EXPECT_EQ(orbitLetterIds(offlineLetters.letters), QStringList({"calvin-1540"}));
    // Counts calvin-1540 and calvin-1550, while only the older is placed.
    EXPECT_EQ(offlineLetters.total, 2);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), kOrbitSourcesRefsPath), before);
}

// Each block breaks one step of the same lookup and checks what is left. The blocks share one
// object and one seed, so each must use up or undo its failure before the next begins.
TEST_F(VerseOrbitSourcesTest, EachLetterFailureLogsItsLineAndTheRestGoesOn)
{
    seedHostedLetters();
    VerseOrbitSources orbit = sources();
    {
        // A hosted row without its catalogue object is left out and not counted.
        emulator.injectFault(Json{{"match", {{"path_re", "letter_scripture_refs"}}}, {"times", 1},
            {"action",
                {{"type", "status"}, {"status", 200},
                    {"body",
                        Json::array({orbitRefRow("nobody", "john", 3, 16), withOrbitCatalog(orbitRefRow("luther-1520", "john", 3), "x"),
                            withOrbitCatalog(
                                orbitRefRow("anselm", "john", 3), orbitCatalogRow("anselm", "Anselm of Canterbury", nullptr))})}}}});
        const VerseCitingLetters letters = runTask(orbit.citingLettersFor(QStringLiteral("john"), 3, 16));
        // The reply held three hosted rows: "nobody" has no catalogue entry, luther-1520 has a
        // text in its place, and only anselm has an object. 2 installed and 1 hosted make 3.
        EXPECT_EQ(letters.total, 3) << "the two installed citing letters and anselm";
        EXPECT_EQ(orbitLetterIds(letters.letters), QStringList({"calvin-1540", "anselm"}));
    }
    {
        LogCapture log;
        installedFailure = QStringLiteral("collection unreadable");
        const VerseCitingLetters letters = runTask(orbit.citingLettersFor(QStringLiteral("john"), 3, 16));
        EXPECT_TRUE(log.contains(QStringLiteral("VerseOrbit: installed letters failed: collection unreadable")))
            << ss(log.lines().join('\n'));
        // Both luther letters, anselm, augustine-400 and calvin-1540 remain. calvin-1550 exists
        // only in the installed collection and drops out, which takes the total from 6 to 5.
        EXPECT_EQ(letters.total, 5) << "the hosted letters still count, calvin-1540 among them";
        // The callback reads this member on each lookup, so leaving it set would make the blocks
        // below fail for the wrong reason.
        installedFailure.reset();
    }
    {
        LogCapture log;
        emulator.injectFault(
            Json{{"match", {{"path_re", "letter_scripture_refs"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
        const VerseCitingLetters letters = runTask(orbit.citingLettersFor(QStringLiteral("john"), 3, 16));
        EXPECT_TRUE(log.contains(QStringLiteral("VerseOrbit: hosted letter refs failed: "))) << ss(log.lines().join('\n'));
        EXPECT_EQ(orbitLetterIds(letters.letters), QStringList({"calvin-1540"}));
        EXPECT_EQ(letters.total, 2);
    }
    {
        LogCapture log;
        // Matching on the exact select list aims the fault at the second read. The first read also
        // selects from letters_catalog, so its list differs and it goes through.
        emulator.injectFault(
            Json{{"match",
                     {{"path_re", "letter_scripture_refs"},
                         {"query",
                             {{"select",
                                 ss(QStringLiteral(
                                     "letter_id,section_id,book_id,chapter_start,verse_start,chapter_end,verse_end,ref_type,source"))}}}}},
                {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
        const VerseCitingLetters letters = runTask(orbit.citingLettersFor(QStringLiteral("john"), 3, 16));
        EXPECT_TRUE(log.contains(QStringLiteral("VerseOrbit: letter refs for augustine-400, luther-1520, anselm failed: ")))
            << ss(log.lines().join('\n'));
        // Losing the references does not remove the letters: all four stay placed, the hosted ones
        // without references and calvin-1540 with its installed pair.
        EXPECT_EQ(letters.letters.size(), 4);
        EXPECT_TRUE(letters.referencesByLetter.value(QStringLiteral("augustine-400")).isEmpty());
        EXPECT_EQ(letters.referencesByLetter.value(QStringLiteral("calvin-1540")).size(), 2);
    }
}

TEST(VerseOrbitLetterPicks, OldestFirstOneAuthorEachAtMostFour)
{
    const auto letter = [](const char *id, const char *author, std::optional<int> year) {
        Letter l;
        l.id = QString::fromLatin1(id);
        l.author = QString::fromLatin1(author);
        l.yearWritten = year;
        return l;
    };
    // a2 comes before a1 in the input, yet author A is represented by the older a1. The four dated
    // authors fill all four places, so the undated u and e are left out.
    EXPECT_EQ(orbitLetterIds(pickCitingLetters({letter("u", "U", std::nullopt), letter("a2", "A", 1600), letter("a1", "A", 1500),
                  letter("b", "B", 1700), letter("c", "C", 1800), letter("d", "D", 1900), letter("e", "E", std::nullopt)})),
        QStringList({"a1", "b", "c", "d"}));
    // Even the year 2999 sorts ahead of a letter without a year, so a missing year must not be
    // treated as some large number. The two undated letters keep their input order.
    EXPECT_EQ(orbitLetterIds(pickCitingLetters({letter("u", "U", std::nullopt), letter("x", "X", 2999), letter("y", "Y", std::nullopt)})),
        QStringList({"x", "u", "y"}));
    EXPECT_TRUE(pickCitingLetters({}).isEmpty());
}
