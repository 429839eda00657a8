// The verse orbit of John 3:16 as the reader's verse-topics tab loads it: six topics, two
// passages each and four citing letters, answered at once by in-process sources (the
// assembly, the sentences and the seeded layout: the part the app spends on the UI loop),
// and the same load over the loopback backend emulator with real sources (reported only:
// it is mostly the emulator's own request handling).

#include "bench_support.h"

#include "backend_emulator.h"
#include "features/topic_orbit/application/verse_orbit_loader.h"
#include "features/topic_orbit/application/verse_orbit_sources.h"
#include "services/assets/asset_source.h"
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/connectivity/connectivity_service.h"
#include "services/topics/topic_associations_service.h"
#include "utils/log.h"
#include "utils/scheduler.h"

namespace {

// Loads the topic graph of one verse again and again and reports how many nodes it has. The first
// benchmark gives the loader a subclass whose answers are built once in memory, so what remains is
// the loader's own work. The second seeds an emulated backend with rows and puts real sources in
// front of it, so requests and decoding count too. Both pass the same verse and the same known
// topics, and differ in their data and in the way it arrives.
const char *const kBenchOrbitTopics[] = {"grace", "love", "faith", "hope", "atonement", "justification"};
const char *const kBenchOrbitBooks[] = {"romans", "ephesians", "galatians", "1-john", "hebrews", "titus", "isaiah", "psalms"};

// The id doubles as the source of the display name by raising its first letter, so "grace" becomes
// "Grace".
Topic benchOrbitTopic(const QString &id)
{
    Topic topic;
    topic.id = id;
    topic.name = id.left(1).toUpper() + id.mid(1);
    topic.color = QStringLiteral("#673AB7");
    return topic;
}

// Keyed by the same ids the sources answer with, so that each topic id they return can be found
// here.
QHash<QString, Topic> benchOrbitKnownTopics()
{
    QHash<QString, Topic> byId;
    for (const char *id : kBenchOrbitTopics) {
        byId.insert(QString::fromLatin1(id), benchOrbitTopic(QString::fromLatin1(id)));
    }
    return byId;
}

// Fields derive from the index, so letters stay distinct and repeatable: 3 gives "letter-3",
// written in 1530.
Letter benchOrbitLetter(int i)
{
    Letter letter;
    letter.id = QStringLiteral("letter-%1").arg(i);
    letter.title = QStringLiteral("Letter %1").arg(i);
    letter.author = QStringLiteral("Author Number%1").arg(i);
    letter.yearWritten = 1500 + 10 * i;
    letter.tradition = QStringLiteral("Reformed");
    return letter;
}

// Sources that answer at once from memory.
class BenchOrbitSources final : public VerseOrbitSources
{
public:
    // The base gets null services, which the three overrides do without: they read only the
    // members filled here.
    BenchOrbitSources()
        : VerseOrbitSources(VerseOrbitSourcesDeps{{}, nullptr, nullptr, [] { return noLetters(); }})
    {
        for (const char *id : kBenchOrbitTopics) {
            m_topics.keepStrongest(QString::fromLatin1(id), QStringLiteral("confessional"));
        }
        // Runs on across topics, from 0 to 17, so no two candidates share a verse number. The book
        // wraps after eight and the chapter after five: 10 gives galatians 1:11.
        int n = 0;
        for (const char *id : kBenchOrbitTopics) {
            QList<OrbitPassageCandidate> list;
            // Three candidates for a topic, one more than topicPassagesFor asks for, so that the
            // picking has a choice to make.
            for (int k = 0; k < 3; ++k, ++n) {
                list.append(OrbitPassageCandidate{
                    TopicVerseRef{QString::fromLatin1(kBenchOrbitBooks[n % 8]), 1 + n % 5, 1 + n, 2, 3, 0}, QStringLiteral("Cited"), false});
            }
            m_passages.insert(QString::fromLatin1(id), list);
        }
        for (int i = 0; i < 4; ++i) {
            const Letter letter = benchOrbitLetter(i);
            m_letters.letters.append(letter);
            m_letters.topicsByLetter.insert(letter.id, {QStringLiteral("grace"), QStringLiteral("hope")});
            LetterScriptureRef ref;
            ref.letterId = letter.id;
            ref.bookId = QStringLiteral("romans");
            ref.chapterStart = 1;
            m_letters.referencesByLetter.insert(letter.id, {ref});
        }
        // Higher than the four letters listed, as when a verse has more citing letters than are
        // handed over.
        m_letters.total = 9;
    }

    // Returns a copy, so whatever the loader does with its answer, the next round starts from the
    // same data. The verse asked for is ignored.
    Task<VerseTopicSources> verseTopicSources(QString, int, int) override { co_return VerseTopicSources(m_topics); }
    Task<QList<OrbitPassageCandidate>> topicPassagesFor(QString topicId, QString excludeKey) override
    {
        // A topic id without an entry yields an empty list from value(), not an error.
        co_return pickSpreadPassages(m_passages.value(topicId), 2, excludeKey);
    }
    Task<VerseCitingLetters> citingLettersFor(QString, int, int) override { co_return VerseCitingLetters(m_letters); }

private:
    static Task<LetterLibrary> noLetters() { co_return LetterLibrary(); }

    VerseTopicSources m_topics;
    QHash<QString, QList<OrbitPassageCandidate>> m_passages;
    VerseCitingLetters m_letters;
};

void BM_VerseOrbitLoadInProcess(benchmark::State &state)
{
    BenchOrbitSources sources;
    const QHash<QString, Topic> known = benchOrbitKnownTopics();
    int nodes = 0;
    for (auto _ : state) {
        const VerseOrbitResult result = BenchSupport::runToEnd(
            loadVerseOrbitGraph(sources, QStringLiteral("john"), QStringLiteral("John"), 3, known, QList<Topic>(), 16));
        // Overwritten in each round, so the counter shows the last graph's size. A change in it
        // means that the amount of work being timed has changed as well.
        nodes = int(result.graph->nodes().size());
        benchmark::DoNotOptimize(result.graph.get());
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_VerseOrbitLoadInProcess)->Unit(benchmark::kMillisecond);

// Stands for the letters on the device: one letter citing John 3:16. Its id, "letter-0", differs
// from the "hosted-" ids seeded in the emulator, so the two sets do not collide.
Task<LetterLibrary> benchOrbitInstalled()
{
    LetterLibrary library;
    library.letters.append(benchOrbitLetter(0));
    LetterScriptureRef ref;
    ref.letterId = library.letters.front().id;
    ref.bookId = QStringLiteral("john");
    ref.chapterStart = 3;
    ref.verseStart = 16;
    library.scriptureRefs.append(ref);
    co_return library;
}

void BM_VerseOrbitLoadOverEmulator(benchmark::State &state)
{
    setLogEcho(false);
    BackendEmulator emulator;
    // Has to come before the client is configured, which takes its address from the running
    // emulator.
    emulator.start();
    Json rows = Json::array();
    for (const char *topic : kBenchOrbitTopics) {
        // Each topic gets one row for the verse being loaded, which links the topic to it, and
        // three rows for other passages. With six topics that makes 24 rows.
        rows.push_back(Json{{"topic_id", topic}, {"book_id", "john"}, {"chapter", 3}, {"verse", 16}, {"source", "confessional"}});
        for (int i = 0; i < 3; ++i) {
            // The offset of 2 picks galatians 1:1, 1-john 2:2 and hebrews 3:3, the same three
            // passages for each topic.
            rows.push_back(Json{{"topic_id", topic}, {"book_id", kBenchOrbitBooks[i + 2]}, {"chapter", 1 + i}, {"verse", 1 + i},
                {"source", "corpus-citation"}, {"author_count", 3}, {"letter_count", 3}});
        }
    }
    emulator.seed(QStringLiteral("topic_verse_sources"), rows);
    Json catalog = Json::array();
    Json refs = Json::array();
    for (int i = 1; i < 5; ++i) {
        const std::string id = "hosted-" + std::to_string(i);
        catalog.push_back(Json{{"id", id}, {"title", "Letter " + id}, {"author", "Author " + id}, {"year_written", 1500 + i},
            {"tradition", "Reformed"}, {"full_text_url", "https://letters.example/" + id}});
        // The letter_id must equal an id in the catalog rows, since it is what ties the reference
        // to its letter.
        refs.push_back(Json{{"letter_id", id}, {"book_id", "john"}, {"chapter_start", 3}, {"verse_start", 16}});
    }
    emulator.seed(QStringLiteral("letters_catalog"), catalog);
    emulator.seed(QStringLiteral("letter_scripture_refs"), refs);

    // The objects from here to the sources refer to one another by pointer, so the order of
    // declaration matters: locals are destroyed in reverse, and the sources go before the client,
    // assets and services they point to.
    MemorySecretStore secrets;
    SupabaseClient::Deps clientDeps;
    clientDeps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
    clientDeps.secrets = &secrets;
    SupabaseClient client(clientDeps);
    FakeAssetSource assets;
    TopicOfflineAssets offline(&assets);
    auto *network = new FakeConnectivitySource();
    ConnectivityService connectivity(network);
    TopicAssociationsService associations(TopicDataDeps{}, &offline);
    VerseOrbitSourcesDeps deps;
    deps.data.client = &client;
    deps.data.connectivity = &connectivity;
    deps.data.assets = &assets;
    deps.offline = &offline;
    deps.associations = &associations;
    deps.installedLetters = [] { return benchOrbitInstalled(); };
    VerseOrbitSources sources(deps);
    const QHash<QString, Topic> known = benchOrbitKnownTopics();
    int nodes = 0;
    for (auto _ : state) {
        const VerseOrbitResult result = BenchSupport::runToEnd(
            loadVerseOrbitGraph(sources, QStringLiteral("john"), QStringLiteral("John"), 3, known, QList<Topic>(), 16));
        nodes = int(result.graph->nodes().size());
    }
    state.counters["nodes"] = nodes;
}
// Measured by wall clock, because time spent waiting for an answer would not show in the thread's
// CPU time.
BENCHMARK(BM_VerseOrbitLoadOverEmulator)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
