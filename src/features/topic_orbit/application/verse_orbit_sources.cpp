/*
 * Answers three lookups for a verse's map: its topics, passages of a topic and the letters citing
 * it. Topics come from the bundled index or, failing that, from backend rows. The letters lookup
 * instead merges both origins in a CitingLettersWork: installed letters go in first, hosted rows
 * add to them, then the pick is made and only the picked letters get their references and topics
 * attached. That order matters, because the hosted step decides by what is already stored whether
 * a letter is new. Failures of the reads are caught step by step, so a later step works with
 * whatever the earlier ones left.
 */
#include "features/topic_orbit/application/verse_orbit_sources.h"

#include "services/backend/postgrest_query.h"
#include "services/letters/letter_data_service.h"
#include "services/network/network_errors.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_scripture_queries.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kLetterRefsTable = QStringLiteral("letter_scripture_refs");
const QString kLetterRefColumns
    = QStringLiteral("letter_id,section_id,book_id,chapter_start,verse_start,chapter_end,verse_end,ref_type,source");
// The "!inner" makes PostgREST join on the catalog, so a reference row without a catalog letter is
// not returned at all.
const QString kCitingLetterCatalog = QStringLiteral(
    "letters_catalog!inner(id,title,short_title,author,author_dates,recipient,year_written,year_written_qualifier,tradition,subcategory,"
    "description,full_text_url,text_format,source,translator,is_public_domain)");
constexpr int kCitingLetterLimit = 4;
constexpr int kUndatedLetterYear = 3000;

QString verseOrbitFailure(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

Task<LetterLibrary> appInstalledLetters()
{
    co_return co_await LetterDataService::instance().loadCatalog();
}

// The queries object is taken as a shared_ptr by value: the coroutine frame then owns a share and
// keeps it alive while the read is suspended.
Task<TopicScriptureSources> verseOrbitCandidates(std::shared_ptr<const TopicScriptureQueries> scripture, QString topicId)
{
    co_return co_await scripture->scriptureCandidatesForTopic(std::move(topicId));
}

// The function is taken by value so that its copy lives in this coroutine's frame. If it holds a
// lambda coroutine, the captures stay valid until the load has finished.
Task<LetterLibrary> verseOrbitInstalled(std::function<Task<LetterLibrary>()> load)
{
    co_return co_await load();
}

// The working state of one citing-letters lookup.
struct CitingLettersWork
{
    // Letters by id. An installed letter keeps its place here, since a hosted one is inserted only
    // when the id is still absent.
    QHash<QString, Letter> letters;
    // Citing letters in the order they were first found; `citing` holds the same ids for the
    // duplicate check. Add to both through `cite`, or a letter could be counted twice.
    QStringList citingIds;
    QSet<QString> citing;
    // References by letter id, including those to other passages than the verse asked for.
    QHash<QString, QList<LetterScriptureRef>> references;
    QHash<QString, QSet<QString>> topics;
    // Ids whose letter came from a hosted row. Only these need their references fetched later, as
    // the installed ones brought theirs along.
    QSet<QString> backendOnly;

    void cite(const QString &letterId)
    {
        if (!citing.contains(letterId)) {
            citing.insert(letterId);
            citingIds.append(letterId);
        }
    }
};

void gatherInstalledLetters(CitingLettersWork &work, const LetterLibrary &library, const QString &bookId, int chapter, int verse)
{
    for (const Letter &letter : library.letters) {
        work.letters.insert(letter.id, letter);
    }
    for (const LetterScriptureRef &reference : library.scriptureRefs) {
        // Stored before the `covers` test on purpose: a letter that cites the verse once is later
        // handed over with its other references too.
        work.references[reference.letterId].append(reference);
        if (reference.covers(bookId, chapter, verse)) {
            work.cite(reference.letterId);
        }
    }
    for (auto it = library.topicsByLetter.constBegin(); it != library.topicsByLetter.constEnd(); ++it) {
        QSet<QString> &topics = work.topics[it.key()];
        for (const QString &topic : it.value()) {
            topics.insert(topic);
        }
    }
}

void gatherHostedLetters(CitingLettersWork &work, const QList<Json> &rows, const QString &bookId, int chapter, int verse)
{
    for (const Json &row : rows) {
        // A row that does not read as a reference or a letter is left out, not counted.
        try {
            const LetterScriptureRef reference = LetterScriptureRef::fromJson(row);
            // The query narrows rows by book and chapter only, so the verse itself is tested here.
            if (!reference.covers(bookId, chapter, verse)) {
                continue;
            }
            // For a letter already known the embedded catalog is not read. This covers installed
            // letters and also a second row of the same hosted letter, which keeps its
            // `backendOnly` mark from the first.
            if (!work.letters.contains(reference.letterId)) {
                const Json &catalog = JsonRead::memberOrNull(row, "letters_catalog");
                if (!catalog.is_object()) {
                    continue;
                }
                Letter letter = Letter::fromJson(catalog);
                // The letter is stored under its own id but cited under the reference's, so the
                // two must agree or the later lookup by cited id would miss it.
                if (letter.id != reference.letterId) {
                    continue;
                }
                work.letters.insert(letter.id, std::move(letter));
                work.backendOnly.insert(reference.letterId);
            }
            // The reference itself is not added to `references`: installed letters already have
            // theirs, and for picked hosted ones a later query reads the full set, which would
            // repeat this one.
            work.cite(reference.letterId);
        } catch (const JsonDecodeError &error) {
            debugPrint(QStringLiteral("VerseOrbit: hosted letter ref skipped: ") + verseOrbitFailure(error));
        }
    }
}

} // namespace

VerseOrbitSources &VerseOrbitSources::instance()
{
    static VerseOrbitSources sources;
    return sources;
}

VerseOrbitSources::VerseOrbitSources()
    : VerseOrbitSources(VerseOrbitSourcesDeps{})
{ }

// Members initialise in declaration order, `m_deps` first. The others therefore read from
// `m_deps`, because `deps` has been moved from by then.
VerseOrbitSources::VerseOrbitSources(VerseOrbitSourcesDeps deps)
    : m_deps(std::move(deps))
    , m_backend{m_deps.data.client, m_deps.data.scheduler}
    , m_scripture(std::make_shared<const TopicScriptureQueries>(m_deps.data, m_deps.offline))
{
    if (!m_deps.installedLetters) {
        m_deps.installedLetters = appInstalledLetters;
    }
}

VerseOrbitSources::~VerseOrbitSources() = default;

Task<VerseTopicSources> VerseOrbitSources::verseTopicSources(QString bookId, int chapter, int verse)
{
    auto indexing = m_scripture->bundledBookIndex(bookId);
    const BookInsightsIndex::Ptr index = co_await indexing;
    VerseTopicSources sources;
    if (index) {
        // A topic may be linked to the verse more than once; `keepStrongest` settles which source
        // stands. Code "c" becomes "confessional", "r" becomes "corpus-citation" and any other
        // code "llm".
        for (const VerseTopicLink &link : index->linksFor(chapter, verse)) {
            const QString source = link.code == QLatin1String("c") ? QStringLiteral("confessional")
                : link.code == QLatin1String("r")                  ? QStringLiteral("corpus-citation")
                                                                   : QStringLiteral("llm");
            sources.keepStrongest(link.topicId, source);
        }
        co_return sources;
    }
    auto gate = topicQueriesOnline(m_backend, m_deps.data.connectivity);
    if (!co_await gate) {
        co_return sources;
    }
    try {
        PostgrestQuery query(TopicScriptureQueries::kTable);
        query.select(QStringLiteral("topic_id,source"))
            .eq(QStringLiteral("book_id"), ss(bookId))
            .eq(QStringLiteral("chapter"), chapter)
            .eq(QStringLiteral("verse"), verse);
        auto reading = m_backend.select(std::move(query), kTopicReadLimit);
        const QList<Json> rows = co_await reading;
        for (const Json &row : rows) {
            const Json &topic = JsonRead::memberOrNull(row, "topic_id");
            const Json &source = JsonRead::memberOrNull(row, "source");
            // A row with a null or non-string field is passed over without giving up the rest.
            if (topic.is_string() && source.is_string()) {
                sources.keepStrongest(qs(topic.get_ref<const std::string &>()), qs(source.get_ref<const std::string &>()));
            }
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("VerseOrbit: topic sources failed: ") + verseOrbitFailure(error));
        // Drops what was collected before the throw, so a failed read gives an empty answer and
        // not a partial one.
        sources = VerseTopicSources();
    }
    co_return sources;
}

Task<QList<OrbitPassageCandidate>> VerseOrbitSources::topicPassagesFor(QString topicId, QString excludeKey)
{
    try {
        auto reading = withTimeout(m_backend.scheduler(), kPassagesLimit, verseOrbitCandidates(m_scripture, topicId));
        const std::optional<TopicScriptureSources> sources = co_await reading;
        // An empty optional means the time ran out. Throwing sends it through the handler below,
        // so a timeout is logged and answered like any other failure.
        if (!sources) {
            throw TimeoutError(QStringLiteral("no answer within 10 s"), kPassagesLimit);
        }
        QList<OrbitPassageCandidate> candidates;
        // Cited verses are appended before the suggested ones, and the flag set to true marks the
        // suggested. Keep this order, as the candidates reach the picker as one list.
        for (const TopicVerseRef &reference : sources->citations) {
            candidates.append(OrbitPassageCandidate{reference, QStringLiteral("Cited"), false});
        }
        for (const TopicVerseRef &reference : sources->suggested) {
            candidates.append(OrbitPassageCandidate{reference, QStringLiteral("AI-tagged"), true});
        }
        co_return pickSpreadPassages(candidates, 2, excludeKey);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("VerseOrbit: passages for ") + topicId + QStringLiteral(" failed: ") + verseOrbitFailure(error));
    }
    co_return QList<OrbitPassageCandidate>();
}

Task<VerseCitingLetters> VerseOrbitSources::citingLettersFor(QString bookId, int chapter, int verse)
{
    CitingLettersWork work;
    try {
        // The installed library comes first and has its own time limit. If it fails or runs out of
        // time, the error is logged and the hosted step still runs.
        auto loading = withTimeout(m_backend.scheduler(), kInstalledLettersLimit, verseOrbitInstalled(m_deps.installedLetters));
        const std::optional<LetterLibrary> library = co_await loading;
        if (!library) {
            throw TimeoutError(QStringLiteral("no answer within 10 s"), kInstalledLettersLimit);
        }
        gatherInstalledLetters(work, *library, bookId, chapter, verse);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("VerseOrbit: installed letters failed: ") + verseOrbitFailure(error));
    }

    auto gate = topicQueriesOnline(m_backend, m_deps.data.connectivity);
    const bool online = co_await gate;
    if (online) {
        try {
            PostgrestQuery query(kLetterRefsTable);
            // Selects references whose chapter span may include the chapter. For chapter 8, a row
            // from 7 to 9 passes, one from 3 to 5 does not, and one starting at 3 with a null end
            // passes and is left to `covers`.
            query.select(kLetterRefColumns + QLatin1Char(',') + kCitingLetterCatalog)
                .eq(QStringLiteral("book_id"), ss(bookId))
                .lte(QStringLiteral("chapter_start"), chapter)
                .orFilter({PostgrestCondition::isNull(QStringLiteral("chapter_end")),
                    PostgrestCondition::gte(QStringLiteral("chapter_end"), chapter)});
            auto reading = m_backend.select(std::move(query), kTopicReadLimit);
            const QList<Json> rows = co_await reading;
            gatherHostedLetters(work, rows, bookId, chapter, verse);
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("VerseOrbit: hosted letter refs failed: ") + verseOrbitFailure(error));
        }
    }

    QList<Letter> citing;
    // Built in the order of first citation, which later decides between letters of the same year.
    for (const QString &id : std::as_const(work.citingIds)) {
        citing.append(work.letters.value(id));
    }
    VerseCitingLetters result;
    result.letters = pickCitingLetters(citing);
    // Counted before the cut: with seven citing letters and four picked, the total is 7.
    result.total = int(work.citingIds.size());

    // Only picked letters are looked up, which keeps the second query to at most four ids.
    QStringList hostedIds;
    for (const Letter &letter : std::as_const(result.letters)) {
        if (work.backendOnly.contains(letter.id)) {
            hostedIds.append(letter.id);
        }
    }
    if (!hostedIds.isEmpty()) {
        try {
            PostgrestQuery query(kLetterRefsTable);
            // There is no filter on book or chapter here, since the references wanted are those of
            // the whole letter.
            query.select(kLetterRefColumns).in(QStringLiteral("letter_id"), hostedIds);
            auto reading = m_backend.select(std::move(query), kTopicReadLimit);
            const QList<Json> rows = co_await reading;
            for (const Json &row : rows) {
                const LetterScriptureRef reference = LetterScriptureRef::fromJson(row);
                work.references[reference.letterId].append(reference);
            }
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("VerseOrbit: letter refs for ") + hostedIds.join(QStringLiteral(", ")) + QStringLiteral(" failed: ")
                + verseOrbitFailure(error));
        }
    }

    TopicAssociationsService &associations = m_deps.associations ? *m_deps.associations : TopicAssociationsService::instance();
    // An empty optional means no associations are available; the letters then keep just the topics
    // from the installed library.
    const std::optional<QHash<QString, QStringList>> &associated = associations.letterTopicIds();
    for (const Letter &letter : std::as_const(result.letters)) {
        // Both maps get an entry for each picked letter, with an empty value when nothing was
        // found.
        result.referencesByLetter.insert(letter.id, work.references.value(letter.id));
        QSet<QString> topics = work.topics.value(letter.id);
        if (associated) {
            // The set merges both origins, so a topic named by the library and by the associations
            // appears once.
            for (const QString &topic : associated->value(letter.id)) {
                topics.insert(topic);
            }
        }
        result.topicsByLetter.insert(letter.id, topics);
    }
    co_return result;
}

QList<Letter> pickCitingLetters(const QList<Letter> &letters)
{
    QList<Letter> sorted = letters;
    // The stable sort keeps equal years in their incoming order. The author check below relies on
    // the sorting: with one author's letters from 1530 and 1525 and another's undated one, the
    // picks are 1525 and then the undated letter.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Letter &a, const Letter &b) {
        return a.yearWritten.value_or(kUndatedLetterYear) < b.yearWritten.value_or(kUndatedLetterYear);
    });
    QList<Letter> picked;
    QSet<QString> authors;
    for (const Letter &letter : std::as_const(sorted)) {
        if (picked.size() >= kCitingLetterLimit) {
            break;
        }
        // Authors are compared as exact strings, so two spellings of a name take two places.
        if (!authors.contains(letter.author)) {
            authors.insert(letter.author);
            picked.append(letter);
        }
    }
    return picked;
}
