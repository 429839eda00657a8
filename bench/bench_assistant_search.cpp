// The assistant's reading services over large inputs: references in a 10 KB reply, the
// user's topics named in it, sermon suggestions over a big pool and a long conversation,
// and the passage sources of a verse from a store of 2,000 verse notes; the assistant
// panel's sermon strip refreshed on a build whose key is unchanged, and on one a day later;
// the search while typing over a full library (305 hymns, 2,000 study notes, 2,000 verse
// notes, 531 topics) for words found rarely, and the verse search of John 3:16 over fake
// catalogues and services.

#include "bench_support.h"

#include "data/local_bible_study_repository.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_panel_controller.h"
#include "features/ai_chat/application/assistant_search.h"
#include "features/ai_chat/application/assistant_sources.h"
#include "features/ai_chat/application/insight_suggestions.h"
#include "features/ai_chat/application/sermon_suggestions.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/bible/cross_reference_service.h"
#include "services/bible/verse_reference_detection.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"
#include "utils/clock.h"

#include <benchmark/benchmark.h>

namespace {

// Different ways of writing a reference: plain, a range with an en dash, an abbreviated numbered
// book, a range with a hyphen, a book name of several words and a short form. Replies cycle
// through them, so the detector meets each of them.
const QString kAssistantBenchRefs[] = {QStringLiteral("John 3:16"), QStringLiteral("Romans 8:28\u201330"), QStringLiteral("1 Cor. 13:4-7"),
    QStringLiteral("Song of Solomon 2:1"), QStringLiteral("Psalm 23:1"), QStringLiteral("Jn 1:1")};

// About `units` UTF-16 units of prose with `references` references spread through it.
QString assistantBenchReply(qsizetype units, int references)
{
    const QString sentence = QStringLiteral("Grace is the unmerited favour of God shown to sinners in Christ, and faith receives it. ");
    QString reply;
    int written = 0;
    // Spaces the references evenly by counting sentences. For 10,240 units and 30 references,
    // 10240 / 88 / 30 = 3, so one follows every third sentence. The inner max avoids dividing by
    // zero when no references are wanted, and the outer one keeps a very short text from giving 0,
    // which the modulo below could not take.
    const qsizetype every = std::max<qsizetype>(1, units / sentence.size() / std::max(1, references));
    for (qsizetype i = 0; reply.size() < units; ++i) {
        reply += sentence;
        // At most `references` are written. With the numbers above, the thirtieth comes after
        // sentence 90, well before the text is full, so all 30 fit.
        if (written < references && i % every == every - 1) {
            reply += QStringLiteral("See ") + kAssistantBenchRefs[written % std::size(kAssistantBenchRefs)] + QStringLiteral(". ");
            ++written;
        }
    }
    // The text is not cut, so it ends on a whole sentence or reference and may run a little over
    // `units`.
    return reply;
}

// Gives the shared Bible service, loading the King James text on the first call if it has been
// generated. Without that data the service is returned as it is, so results may differ between
// machines. Callers fetch it before their timed loop, which keeps the load out of the time.
const BibleJsonService &assistantBenchTexts()
{
    // A static initialiser runs once however many times the benchmarks are entered. The value
    // itself says nothing about whether a text was loaded; it exists to carry that single run.
    static const bool loaded = [] {
        if (BenchSupport::hasGeneratedKjv()) {
            BenchSupport::runToEnd(BenchSupport::generatedBibles().loadBibleData(QStringLiteral("kjv")));
        }
        return true;
    }();
    (void)loaded;
    return BenchSupport::generatedBibles();
}

void BM_DetectVerseSpans10k(benchmark::State &state)
{
    const BibleJsonService &texts = assistantBenchTexts();
    const QString reply = assistantBenchReply(10 * 1024, 30);
    // Kept outside the loop so that the label can tell how many spans the last pass found, a check
    // that the time belongs to real detections.
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<DetectedVerseSpan> spans = detectVerseSpans(reply, texts);
        found = spans.size();
        benchmark::DoNotOptimize(spans);
    }
    state.SetLabel(std::to_string(found) + " spans in " + std::to_string(reply.size()) + " units");
}
BENCHMARK(BM_DetectVerseSpans10k)->Unit(benchmark::kMicrosecond);

void BM_TopicsMentionedIn600Topics10k(benchmark::State &state)
{
    const QString reply = assistantBenchReply(10 * 1024, 30);
    QList<Topic> topics;
    const QStringList named
        = {QStringLiteral("Grace"), QStringLiteral("Faith"), QStringLiteral("Unmerited favour"), QStringLiteral("Christ")};
    for (int i = 0; i < 600; ++i) {
        Topic topic;
        topic.id = QStringLiteral("topic-%1").arg(i);
        // The first four topics have names whose words occur in the reply. The other 596 do not
        // occur in it, so most of the work is ruling names out, as with a user's long topic list.
        topic.name = i < named.size() ? named[i] : QStringLiteral("Doctrine number %1").arg(i);
        topics.append(topic);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicsMentionedIn(reply, topics));
    }
}
BENCHMARK(BM_TopicsMentionedIn600Topics10k)->Unit(benchmark::kMicrosecond);

// Ranks a pool of 500 sermons against a conversation of 50 messages that name passages and a
// theme. Inputs are built once, so a pass covers the suggestion alone.
void BM_SuggestSermons500Sermons50Messages(benchmark::State &state)
{
    const BibleJsonService &texts = assistantBenchTexts();
    FakeClock clock;
    SermonSuggestionInputs inputs;
    const QString books[] = {QStringLiteral("John"), QStringLiteral("Romans"), QStringLiteral("Genesis"), QStringLiteral("Psalm")};
    for (int i = 0; i < 50; ++i) {
        // Message 5, for example, is the assistant's and names Romans 6:6. Because the book goes
        // by i % 4 and the speaker by i % 2, the user names John and Genesis and the assistant
        // Romans and Psalm.
        const QString reference = books[i % 4] + QStringLiteral(" %1:%2").arg(i % 12 + 1).arg(i % 20 + 1);
        inputs.messages.append(i % 2
                ? AiChatMessage::assistant(QStringLiteral("Consider ") + reference + QStringLiteral(" and its context."), {}, clock)
                : AiChatMessage::user(QStringLiteral("What about forgiveness in ") + reference + QStringLiteral("?"), clock));
    }
    for (int i = 0; i < 500; ++i) {
        SuggestedSermon sermon;
        // The number is padded to ten digits, so sermon 7 ends in s0000000007. The addresses are
        // distinct, and no sermon can be taken for a repeat of another by its address.
        sermon.url = QStringLiteral("https://youtu.be/s%1").arg(i, 10, 10, QLatin1Char('0'));
        // Every third title carries the theme and no passage; the others name a book and chapter,
        // so both kinds of match have candidates.
        sermon.title = i % 3 ? QStringLiteral("%1 %2: a sermon").arg(books[i % 4]).arg(i % 30 + 1)
                             : QStringLiteral("Forgiveness and grace %1").arg(i);
        sermon.source = QStringLiteral("Source %1").arg(i % 7);
        // One sermon in five has a passage of its own, from the book after the one used for its
        // title: sermon 5 is titled for Romans 6 but has the passage Genesis 6:1-10. The rest
        // leave it null.
        sermon.passage = i % 5 == 0 ? QStringLiteral("%1 %2:1-10").arg(books[(i + 1) % 4]).arg(i % 12 + 1) : QString();
        inputs.sermons.append(sermon);
    }
    // A fixed seed gives every run the same inputs, so times can be compared between runs.
    inputs.seed = 20261227;
    for (auto _ : state) {
        benchmark::DoNotOptimize(suggestSermonsForConversation(inputs, &texts));
    }
}
BENCHMARK(BM_SuggestSermons500Sermons50Messages)->Unit(benchmark::kMicrosecond);

// A loader that completes without waiting. The titles run through John 1 to 21, the same chapters
// the conversation in the refresh benchmark asks about.
Task<QList<SuggestedSermon>> assistantBenchPool()
{
    QList<SuggestedSermon> pool;
    for (int i = 0; i < 500; ++i) {
        SuggestedSermon sermon;
        sermon.url = QStringLiteral("https://youtu.be/s%1").arg(i, 10, 10, QLatin1Char('0'));
        sermon.title = QStringLiteral("John %1: a sermon on forgiveness").arg(i % 21 + 1);
        sermon.source = QStringLiteral("Source %1").arg(i % 7);
        pool.append(sermon);
    }
    co_return pool;
}

// A panel over 50 messages and a pool of 500 sermons; `nextDay` moves the clock a day
// before each refresh, so that every one makes the strip again.
void assistantBenchSermonRefresh(benchmark::State &state, bool nextDay)
{
    FakeClock clock;
    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
    BenchSupport::runToEnd(store.initialize());
    // The id is taken once and each message is appended to that conversation by name, so the
    // messages do not depend on which conversation is current.
    const QString id = store.ensureCurrent().id;
    for (int i = 0; i < 50; ++i) {
        BenchSupport::runToEnd(
            store.appendMessageTo(id, AiChatMessage::user(QStringLiteral("What about forgiveness in John %1?").arg(i % 21 + 1), clock)));
    }
    AiChatPanelDeps deps{&store, nullptr, &clock, {}};
    deps.replies.loadSermonPool = assistantBenchPool;
    AiChatPanelController panel(std::nullopt, QString(), deps);
    panel.loadSermonPool();
    // The pool is delivered through the event loop, so the events must run before the first
    // refresh can draw on it.
    QCoreApplication::processEvents();
    // One refresh before timing makes the strip. With the clock standing still, the loop then
    // measures a refresh that finds nothing changed, not the first build.
    panel.refreshSermonSuggestion();
    for (auto _ : state) {
        if (nextDay) {
            // The step of the clock is inside the timed pass, but it is tiny beside making the
            // strip again.
            clock.advance(std::chrono::hours(24));
        }
        panel.refreshSermonSuggestion();
        benchmark::DoNotOptimize(panel.sermonSuggestions().size());
    }
    state.counters["suggestions"] = double(panel.sermonSuggestions().size());
}

void BM_SermonStripRefreshSameKey(benchmark::State &state)
{
    assistantBenchSermonRefresh(state, false);
}
BENCHMARK(BM_SermonStripRefreshSameKey)->Unit(benchmark::kMicrosecond);

void BM_SermonStripRefreshNewDay(benchmark::State &state)
{
    assistantBenchSermonRefresh(state, true);
}
BENCHMARK(BM_SermonStripRefreshNewDay)->Unit(benchmark::kMicrosecond);

// Every 50th note on John 3:16, the rest spread over John.
VerseRef assistantBenchNoteVerse(int i)
{
    // Of 2,000 notes, 40 fall on John 3:16 through the first branch. The spread reaches it too:
    // note 65 gives 65 % 21 + 1 = 3 and 65 % 25 + 1 = 16, as do 590, 1115 and 1640, so 44 notes
    // are there in total.
    return i % 50 == 0 ? VerseRef{QStringLiteral("john"), 3, 16} : VerseRef{QStringLiteral("john"), i % 21 + 1, i % 25 + 1};
}

// A study store filled with 2,000 verse notes, each with one appearance that ties it to a verse.
// The notes themselves hold no verse, so finding those of a passage goes through the appearances.
struct AssistantBenchStore
{
    AssistantBenchStore()
    {
        // Session state is shared by the whole process, so it is set to no signed-in user before
        // anything is saved or loaded.
        UserSession::setFromSupabaseUserId(std::nullopt);
        BibleStudySnapshot data;
        for (int i = 0; i < 2000; ++i) {
            VerseNote note;
            note.id = QStringLiteral("vnote-%1").arg(i);
            note.title = QStringLiteral("Verse note %1").arg(i);
            note.topicIds = {QStringLiteral("grace")};
            // One millisecond apart, so no two notes share a creation time and an order by time
            // has no ties.
            note.createdAt = 1700000000000 + i;
            data.verseNotes.append(note);
            data.verseNoteAppearances.append(
                VerseNoteAppearance{QStringLiteral("vapp-%1").arg(i), note.id, {assistantBenchNoteVerse(i)}, note.createdAt});
        }
        // The snapshot is saved before the store is initialised, because the store takes its data
        // from the repository at that point.
        repository.saveNow(data);
        BenchSupport::runToEnd(store.initialize());
    }

    // The repository points to the preferences and the store to both, so they are declared in that
    // order and destroyed in reverse.
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs}};
};

void BM_AssistantSourcesSync2000Notes(benchmark::State &state)
{
    // Static, because the library may enter this function several times while it settles on a
    // number of passes; the 2,000 notes are then built once.
    static AssistantBenchStore bench;
    AssistantSourcesDeps deps;
    deps.study = &bench.store;
    deps.texts = &assistantBenchTexts();
    // The last two numbers are the first and last verse; equal values mean a single verse.
    const DetectedVerse verse{QStringLiteral("John 3:16"), QStringLiteral("john"), 3, 16, 16};
    qsizetype notes = 0;
    for (auto _ : state) {
        const AssistantSources sources = assistantSourcesSync(deps, verse);
        notes = sources.notes.size();
        benchmark::DoNotOptimize(sources);
    }
    state.SetLabel(std::to_string(notes) + " notes found");
}
BENCHMARK(BM_AssistantSourcesSync2000Notes)->Unit(benchmark::kMicrosecond);

// A library as large as a well-used one: hymns, study notes and verse notes (note documents
// of a few sentences), topics; the queried word appears in only a few of each, so every
// scan runs to its end.
struct AssistantSearchBenchLibrary
{
    AssistantSearchBenchLibrary()
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        for (int i = 0; i < 305; ++i) {
            Hymn hymn;
            hymn.id = QStringLiteral("hymn-%1").arg(i);
            // Hymns 7, 107 and 207 have the queried word in their title, three of 305. Here it is
            // followed by an apostrophe and an s, so the search has to find it within a longer
            // form.
            hymn.title = i % 100 == 7 ? QStringLiteral("Mercy's Song %1").arg(i) : QStringLiteral("Hymn of Praise %1").arg(i);
            hymn.author = QStringLiteral("Author %1").arg(i % 40);
            hymn.firstLine = QStringLiteral("O come and sing the song of the redeemed, verse %1").arg(i);
            hymns.hymns.append(hymn);
        }
        BibleStudySnapshot data;
        const QString body = QStringLiteral("Paul writes of faith and hope in this passage; the context of the chapter shows the "
                                            "apostle's concern for the churches and their growth in love. ");
        for (int i = 0; i < 2000; ++i) {
            StudyNote note;
            note.id = QStringLiteral("note-%1").arg(i);
            // Passages follow the same spread as the verse notes, so study notes 65, 590, 1115 and
            // 1640 lie on John 3:16.
            note.passageId = QStringLiteral("john_%1_%2").arg(i % 21 + 1).arg(i % 25 + 1);
            note.title = QStringLiteral("Study %1").arg(i);
            // Plain text is read into a note document and written out again, so the stored content
            // has the form the app saves and the search must deal with that form. Notes 699 and
            // 1399 alone end with the queried word.
            note.content
                = NoteDocument::decode(body.repeated(3) + (i % 700 == 699 ? QStringLiteral("Mercy triumphs.") : QString())).encode();
            data.notes.append(note);
            VerseNote verseNote;
            verseNote.id = QStringLiteral("vnote-%1").arg(i);
            verseNote.title = QStringLiteral("Verse note %1").arg(i);
            // The verse note shares the study note's content, so the word is found in two verse
            // notes as well.
            verseNote.content = note.content;
            // Links each verse note to one of the 531 topics in turn: topic-3 is on verse notes 3,
            // 534, 1065 and 1596. A verse search can thus reach topics through the notes on the
            // verse.
            verseNote.topicIds = {QStringLiteral("topic-%1").arg(i % 531)};
            data.verseNotes.append(verseNote);
            data.verseNoteAppearances.append(
                VerseNoteAppearance{QStringLiteral("vapp-%1").arg(i), verseNote.id, {assistantBenchNoteVerse(i)}, 1700000000000 + i});
        }
        for (int i = 0; i < 531; ++i) {
            Topic topic;
            topic.id = QStringLiteral("topic-%1").arg(i);
            // Topics 3, 203 and 403 carry the queried word; the other 528 do not.
            topic.name = i % 200 == 3 ? QStringLiteral("Mercy %1").arg(i) : QStringLiteral("Doctrine %1").arg(i);
            data.topics.append(topic);
        }
        repository.saveNow(data);
        BenchSupport::runToEnd(store.initialize());
        // One catechism question with John 3:16 as its proof text, the least that gives the verse
        // search a confession to find.
        const Json proof{{"bookId", "john"}, {"chapterStart", 3}, {"chapterEnd", nullptr}, {"verseStart", 16}, {"citation", "John 3:16"}};
        const Json section{{"id", "1"}, {"label", "Q. 1"}, {"text", "t"}, {"proofTexts", Json::array({proof})}};
        // The path is taken from the bundled entry itself, so the document lies where the
        // confession service looks for it. The id must be one of the bundled ones, as the result
        // is dereferenced unchecked.
        assets.add(ConfessionLibraryService::bundledEntryById(QStringLiteral("heidelberg-catechism"))->assetPath,
            toJsonBytes(Json{{"meta", {{"id", "heidelberg-catechism"}, {"title", "Heidelberg Catechism"}}},
                {"chapters", Json::array({Json{{"number", 1}, {"sections", Json::array({section})}}})}}));
    }

    // These take the library by value, so the coroutine's frame keeps it alive whatever becomes of
    // the caller's copy.
    static Task<HymnLibrary> hymnsOf(HymnLibrary library) { co_return library; }
    static Task<LetterLibrary> lettersOf(LetterLibrary library) { co_return library; }
    static Task<QList<Hymn>> noIndexedHymns() { co_return QList<Hymn>(); }

    // Builds the dependencies anew for each search. They hold pointers to this object and lambdas
    // that capture it, so it must outlive the search.
    AssistantSearchDeps deps()
    {
        AssistantSearchDeps deps;
        deps.study = &store;
        deps.texts = &assistantBenchTexts();
        deps.loadHymnCatalog = [this] { return hymnsOf(hymns); };
        deps.loadHymnLibrary = [this] { return hymnsOf(hymns); };
        // No hymns are offered by chapter and no letters at all, so the searches are measured over
        // hymns, notes, topics and confessions.
        deps.catalogHymnsForChapters = [](QString, int, int) { return noIndexedHymns(); };
        deps.loadLetters = [] { return lettersOf(LetterLibrary()); };
        deps.crossReferences = &crossReferences;
        deps.confessions = &confessions;
        return deps;
    }

    // Static because it runs while the members are still being initialised: it touches nothing of
    // the object but the pointer it is given, and `secrets` is declared ahead of `client`.
    static SupabaseClient::Deps nowhere(SecretStore *secrets)
    {
        SupabaseClient::Deps deps;
        deps.secrets = secrets;
        deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
        return deps;
    }

    // Each service receives pointers to members above it, such as the client for the cross
    // references and the catalogue and storage for the confessions. Moving one above what it
    // points to would hand it an object not yet built.
    HymnLibrary hymns;
    MemoryPreferenceStore prefs;
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs}};
    MemorySecretStore secrets;
    SupabaseClient client{nowhere(&secrets)};
    CrossReferenceService crossReferences{CrossReferenceService::Deps{&client}};
    FakeAssetSource assets;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{BackendReader{&client}}};
    ConfessionStorageService storage{ConfessionStorageDeps{&prefs}};
    ConfessionLibraryService confessions{ConfessionLibraryDeps{&catalog, &storage, &assets, &prefs}};
};

// Built on the first call and shared by both search benchmarks, so whatever the services keep from
// one search is there for the next.
AssistantSearchBenchLibrary &assistantSearchBenchLibrary()
{
    static AssistantSearchBenchLibrary library;
    return library;
}

void BM_AssistantKeywordSearchFullLibrary(benchmark::State &state)
{
    AssistantSearchBenchLibrary &library = assistantSearchBenchLibrary();
    AssistantSearchResults results;
    for (auto _ : state) {
        // The search is a task; running it to its end inside the loop counts all of its sources,
        // not just the start of the search.
        results = BenchSupport::runToEnd(assistantSearch(library.deps(), QStringLiteral("mercy")));
        benchmark::DoNotOptimize(results);
    }
    // The counts show that the rare matches were found, so a fast time cannot come from a search
    // that gave up early.
    state.SetLabel(std::to_string(results.hymns.size()) + " hymns, " + std::to_string(results.notes.size()) + " notes, "
        + std::to_string(results.topics.size()) + " topics");
}
BENCHMARK(BM_AssistantKeywordSearchFullLibrary)->Unit(benchmark::kMillisecond);

void BM_AssistantVerseSearchJohn316(benchmark::State &state)
{
    AssistantSearchBenchLibrary &library = assistantSearchBenchLibrary();
    AssistantSearchResults results;
    for (auto _ : state) {
        // The same entry point as the keyword search; here the text reads as a reference, in lower
        // case as a user would type it.
        results = BenchSupport::runToEnd(assistantSearch(library.deps(), QStringLiteral("john 3:16")));
        benchmark::DoNotOptimize(results);
    }
    state.SetLabel(std::to_string(results.notes.size()) + " notes, " + std::to_string(results.topics.size()) + " topics");
}
BENCHMARK(BM_AssistantVerseSearchJohn316)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
