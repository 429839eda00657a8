/*
 * Works out what the hub features on a given day. resolveAnalysisOfDay() gets the day's verse from
 * resolveAnalyzeVerseOfDay(), draws a kind of analysis, looks for companions through
 * analyzeCompanionsFor() and shapes the result with analyzeAsKind(). For the topic card,
 * resolveTopicAnalysisOfDay() reads rows with attestedTopicsForVerse() and condenses them in
 * buildFeaturedTopicVerse(). AnalyzeDayDeps runs through all of it, and most services fall back to
 * the app-wide instance when their pointer is null. Failures in cross references, canon names or
 * attestations are logged and lead to a plainer result.
 */
#include "features/analyze/data/analyze_day_resolvers.h"

#include "data/default_topics.h"
#include "features/devotional/application/daily_chapter_resolver.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/topic_orbit/application/verse_orbit_sources.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/cross_reference_service.h"
#include "services/bible_canon.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rotation.h"
#include "services/daily/daily_verse.h"
#include "services/topics/topic_data.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <tuple>

namespace {

const quint32 kAnalyzeTopicFallbackColor = 0xFF7D9BF0;
// Limits the topics listed, not those counted in `total`.
const int kAnalyzeTopicsShown = 6;
const QString kAnalyzeAttestationTable = QStringLiteral("topic_verse_sources");

DevotionalProfileStore &analyzeProfiles(const AnalyzeDayDeps &deps)
{
    return deps.profiles ? *deps.profiles : DevotionalProfileStore::instance();
}

BibleCanon &analyzeCanon(const AnalyzeDayDeps &deps)
{
    return deps.canon ? *deps.canon : BibleCanon::instance();
}

// Loads the profile store on first need and gives a pointer to the store's own profile. Nothing is
// copied, so a caller that needs stable values across further awaits takes a copy.
Task<const DevotionalProfile *> analyzeInitializedProfile(AnalyzeDayDeps deps)
{
    DevotionalProfileStore &profiles = analyzeProfiles(deps);
    if (!profiles.isLoaded()) {
        co_await profiles.initialize();
    }
    co_return &profiles.profile();
}

// The canon's names are needed only once per run; a canon that cannot be read leaves every
// book named by its fallback.
Task<> analyzeLoadCanon(AnalyzeDayDeps deps)
{
    BibleCanon &canon = analyzeCanon(deps);
    if (canon.isLoaded()) {
        co_return;
    }
    try {
        co_await canon.books();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AnalyzeDay] canon unreadable: ") + QString::fromUtf8(error.what()));
    }
}

// A count of the attestation table; missing, null or not a number is 0.
int analyzeAttestationCount(const Json &row, const char *key)
{
    const Json &value = JsonRead::memberOrNull(row, key);
    // Read as a double, so that 3 and 3.0 both give 3; a fraction is cut off.
    return value.is_number() ? int(value.get<double>()) : 0;
}

QString analyzeTextOf(const Json &row, const char *key)
{
    const Json &value = JsonRead::memberOrNull(row, key);
    return value.is_string() ? qs(value.get_ref<const std::string &>()) : QString();
}

} // namespace

// Smaller sorts first, so the counts are negated to put larger ones ahead. Rank decides before any
// count: rank 0 with one confession precedes rank 1 with ten authors. `first` comes last and
// settles equal topics by the row in which they first appeared.
bool AnalyzeTopicMerge::operator<(const AnalyzeTopicMerge &other) const
{
    return std::make_tuple(rank, -confessions, -authors, -letters, first)
        < std::make_tuple(other.rank, -other.confessions, -other.authors, -other.letters, other.first);
}

// Starts from a fresh record, so what is not set here keeps its default. In particular only the
// verse kind carries the distribution over, and the label always follows `kind` instead of the one
// in `verse`.
FeaturedVerse analyzeAsKind(const FeaturedVerse &verse, FeaturedAnalysisKind kind, const QList<PassageRef> &companions)
{
    FeaturedVerse made;
    made.passage = verse.passage;
    made.hook = verse.hook;
    made.kind = kind;
    made.companions = companions;
    switch (kind) {
    case FeaturedAnalysisKind::verse:
        made.kindLabel = QStringLiteral("Interpretive Analysis");
        made.distribution = verse.distribution;
        break;
    case FeaturedAnalysisKind::reference:
        made.kindLabel = QStringLiteral("Reference Weight");
        break;
    case FeaturedAnalysisKind::multiReference:
        made.kindLabel = QStringLiteral("Multi-Reference Analysis");
        break;
    }
    return made;
}

std::optional<Topic> catalogTopicOf(const QString &id)
{
    // Built on the first call and kept for the rest of the run, so later lookups are a single hash
    // access.
    static const QHash<QString, Topic> catalog = [] {
        QHash<QString, Topic> byId;
        for (const Topic &topic : defaultTopics()) {
            byId.insert(topic.id, topic);
        }
        return byId;
    }();
    const auto found = catalog.constFind(id);
    if (found == catalog.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

quint32 analyzeTopicColor(const QString &color)
{
    QString hex = color.trimmed();
    if (hex.startsWith(QLatin1Char('#'))) {
        hex.remove(0, 1);
    }
    bool ok = false;
    // Exactly six hex digits are accepted, and full opacity is put in front: "#7D9BF0" gives
    // 0xFF7D9BF0. A short form such as "#FFF" leaves `ok` false and gives the fallback.
    const uint value = hex.size() == 6 ? hex.toUInt(&ok, 16) : 0;
    return ok ? (0xFF000000u | value) : kAnalyzeTopicFallbackColor;
}

std::optional<FeaturedTopicVerse> buildFeaturedTopicVerse(
    const FeaturedVerse &verse, const QList<AnalyzeAttestationRow> &rows, const AnalyzeStudyTopicLookup &lookup)
{
    // `order` remembers the ids as they first appear, because a QHash has no order of its own to
    // sort from.
    QList<QString> order;
    QHash<QString, AnalyzeTopicMerge> merged;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const AnalyzeAttestationRow &row = rows.at(i);
        int rank = -1;
        if (row.source == QLatin1String("confessional")) {
            rank = 0;
        } else if (row.source == QLatin1String("corpus-citation")) {
            rank = 1;
        }
        // A row from any other source is dropped before it can create or improve an entry.
        if (rank < 0) {
            continue;
        }
        const auto found = merged.find(row.topicId);
        if (found == merged.end()) {
            merged.insert(row.topicId, AnalyzeTopicMerge{rank, row.confessions, row.authors, row.letters, int(i)});
            order.append(row.topicId);
            continue;
        }
        // Each field takes its best value on its own, possibly from different rows. A confessional
        // row with 3 confessions and a corpus-citation row with 5 authors merge to rank 0, 3
        // confessions and 5 authors. `first` keeps the index of the earliest kept row.
        found->rank = std::min(found->rank, rank);
        found->confessions = std::max(found->confessions, row.confessions);
        found->authors = std::max(found->authors, row.authors);
        found->letters = std::max(found->letters, row.letters);
    }
    std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) { return merged.value(a) < merged.value(b); });

    FeaturedTopicVerse topicVerse;
    topicVerse.passage = verse.passage;
    topicVerse.hook = verse.hook;
    for (const QString &id : order) {
        // The caller's lookup is asked first, so its version of a topic wins over the catalog's
        // name and colour.
        std::optional<Topic> topic = lookup ? lookup(id) : std::nullopt;
        if (!topic) {
            topic = catalogTopicOf(id);
        }
        if (!topic) {
            continue;
        }
        // Counted before the limit is checked: nine known topics give a total of 9 and a list of
        // 6. An id that neither source knows counts in neither.
        ++topicVerse.total;
        if (topicVerse.topics.size() < kAnalyzeTopicsShown) {
            topicVerse.topics.append(FeaturedTopic{id, topic->name, analyzeTopicColor(topic->color), merged.value(id).rank == 0});
        }
    }
    if (topicVerse.topics.isEmpty()) {
        return std::nullopt;
    }
    return topicVerse;
}

QString analyzeBookName(const BibleCanon &canon, const QString &bookId, const QString &citation)
{
    const QString name = canon.nameOf(bookId);
    // A name equal to the id means that the canon offered nothing better, and the book is then cut
    // from the citation.
    if (name != bookId) {
        return name;
    }
    // The last blank parts the book from the numbers, so "1 John 4:8" gives "1 John" in spite of
    // its earlier blank. A citation without a blank, or with only a leading one, is used whole.
    const qsizetype blank = citation.lastIndexOf(QLatin1Char(' '));
    return blank <= 0 ? citation : citation.left(blank);
}

Task<FeaturedVerse> resolveAnalyzeVerseOfDay(
    QList<FeaturedVerse> classicVerses, QDateTime date, QString translationId, AnalyzeDayDeps deps)
{
    // The day is the local calendar day, so the verse changes at the user's midnight.
    const QDate day = date.toLocalTime().date();
    auto initializing = analyzeInitializedProfile(deps);
    // A copy, since the pool and salt are read from it after the profile coroutine is done.
    const DevotionalProfile profile = *co_await initializing;
    const DailyChapterResolver chapterOf = dailyChapterResolver(analyzeProfiles(deps));
    const std::optional<PlanReading> planChapter = chapterOf ? chapterOf(day) : std::nullopt;
    DailyVersePools &pools = deps.pools ? *deps.pools : DailyVersePools::instance();
    auto selecting
        = selectDailyVerseRef(pools, planChapter, day, DailyContentService::dayOrdinal(day), profile.votdPool(), profile.votdShuffleSalt());
    const DailyVerseRef reference = co_await selecting;

    for (const FeaturedVerse &classic : classicVerses) {
        // Compared by book, chapter and first verse only; the end verse plays no part. A match
        // returns the curated record with its own hook and distribution, and the canon and the
        // Bible text are not needed.
        if (classic.passage.bookId == reference.bookId && classic.passage.chapter == reference.chapter
            && classic.passage.verseStart == reference.verseStart) {
            co_return FeaturedVerse(classic);
        }
    }

    // Has to finish before analyzeBookName() asks the canon for the name.
    auto loadingCanon = analyzeLoadCanon(deps);
    co_await loadingCanon;
    BibleJsonService &texts = deps.texts ? *deps.texts : BibleJsonService::instance();
    auto resolving = resolveDailyVerse(texts, reference, translationId);
    FeaturedVerse verse;
    verse.passage
        = PassageRef{reference.bookId, analyzeBookName(analyzeCanon(deps), reference.bookId, reference.citation), reference.chapter,
            reference.verseStart, reference.verseEnd > reference.verseStart ? std::optional<int>(reference.verseEnd) : std::nullopt};
    verse.kindLabel = QStringLiteral("Interpretive Analysis");
    verse.hook = co_await resolving;
    verse.kind = FeaturedAnalysisKind::verse;
    co_return verse;
}

// Gives up to `count` passages in the order the cross references come. A failed lookup gives an
// empty list instead of an error, so the caller can fall back to a plain verse.
Task<QList<PassageRef>> analyzeCompanionsFor(PassageRef passage, int count, AnalyzeDayDeps deps)
{
    QList<PassageRef> companions;
    if (count < 1) {
        co_return companions;
    }
    CrossReferenceService &service = deps.crossReferences ? *deps.crossReferences : CrossReferenceService::instance();
    QList<CrossReference> references;
    try {
        auto looking = service.lookup(passage.bookId, passage.chapter, passage.verseStart);
        references = co_await looking;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AnalyzeDay] cross references failed: ") + QString::fromUtf8(error.what()));
        co_return companions;
    }
    auto loadingCanon = analyzeLoadCanon(deps);
    co_await loadingCanon;
    const BibleCanon &canon = analyzeCanon(deps);

    const auto keyOf = [](const QString &book, int chapter, int verse) {
        return book + QLatin1Char('.') + QString::number(chapter) + QLatin1Char('.') + QString::number(verse);
    };
    // Starts with the passage itself, so that it cannot become its own companion. The key holds
    // only the first verse: targets 3:16 and 3:16-18 of one book count as the same, and the
    // earlier one wins.
    QSet<QString> seen{keyOf(passage.bookId, passage.chapter, passage.verseStart)};
    for (const CrossReference &reference : references) {
        if (companions.size() >= count) {
            break;
        }
        // Lower-cased before it goes into both the key and the canon lookup.
        const QString bookId = reference.targetBook.toLower();
        const QString key = keyOf(bookId, reference.targetChapter, reference.targetVerseStart);
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        const std::optional<CanonBook> book = canon.byId(bookId);
        // A book unknown to the canon appears under its id.
        companions.append(PassageRef{bookId, book ? book->name : bookId, reference.targetChapter, reference.targetVerseStart,
            reference.targetVerseEnd > reference.targetVerseStart ? std::optional<int>(reference.targetVerseEnd) : std::nullopt});
    }
    co_return companions;
}

Task<FeaturedVerse> resolveAnalysisOfDay(
    QList<FeaturedVerse> classicVerses, QString translationId, std::optional<QDateTime> now, AnalyzeDayDeps deps)
{
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    // A given `now` takes precedence over the clock. The one local time serves both the verse and
    // the kind, so they cannot fall on different days around midnight.
    const QDateTime local = (now ? *now : clock.now()).toLocalTime();
    auto resolving = resolveAnalyzeVerseOfDay(std::move(classicVerses), local, std::move(translationId), deps);
    const FeaturedVerse verse = co_await resolving;
    auto initializing = analyzeInitializedProfile(deps);
    const qint64 salt = (*co_await initializing).votdShuffleSalt().value_or(0);

    // The order matters, because the drawn index picks from it; its length has to agree with the 3
    // passed to the draw below.
    static constexpr std::array<FeaturedAnalysisKind, 3> kinds{
        FeaturedAnalysisKind::verse, FeaturedAnalysisKind::reference, FeaturedAnalysisKind::multiReference};
    const FeaturedAnalysisKind kind = kinds.at(std::size_t(shuffledIndexForStep(dailyRotationDayIndex(local.date()), salt, 3)));
    if (kind != FeaturedAnalysisKind::verse) {
        const int wanted = kind == FeaturedAnalysisKind::reference ? 1 : 3;
        auto finding = analyzeCompanionsFor(verse.passage, wanted, deps);
        const QList<PassageRef> companions = co_await finding;
        if (companions.size() >= wanted) {
            co_return analyzeAsKind(verse, kind, companions);
        }
        // Reached only when three companions were wanted and one or two were found: the analysis
        // then shrinks to a reference with the first of them. With none at all it ends as a plain
        // verse analysis below.
        if (!companions.isEmpty()) {
            co_return analyzeAsKind(verse, FeaturedAnalysisKind::reference, {companions.first()});
        }
    }
    co_return analyzeAsKind(verse, FeaturedAnalysisKind::verse, {});
}

// Prefers the online table and falls back to the sources on the device when the gate is closed or
// the query fails. Errors from the device sources are not caught here but in
// resolveTopicAnalysisOfDay().
Task<QList<AnalyzeAttestationRow>> attestedTopicsForVerse(QString bookId, int chapter, int verse, AnalyzeDayDeps deps)
{
    QList<AnalyzeAttestationRow> rows;
    auto gate = topicQueriesOnline(deps.backend, deps.connectivity);
    if (co_await gate) {
        PostgrestQuery query(kAnalyzeAttestationTable);
        query.select(QStringLiteral("topic_id,source,letter_count,author_count,confession_count"))
            .eq(QStringLiteral("book_id"), ss(bookId))
            .eq(QStringLiteral("chapter"), chapter)
            .eq(QStringLiteral("verse"), verse)
            .in(QStringLiteral("source"), QStringList{QStringLiteral("confessional"), QStringLiteral("corpus-citation")});
        try {
            auto reading = deps.backend.select(std::move(query), kTopicReadLimit);
            const QList<Json> found = co_await reading;
            for (const Json &row : found) {
                rows.append(AnalyzeAttestationRow{analyzeTextOf(row, "topic_id"), analyzeTextOf(row, "source"),
                    analyzeAttestationCount(row, "confession_count"), analyzeAttestationCount(row, "author_count"),
                    analyzeAttestationCount(row, "letter_count")});
            }
            // An answer without rows is final as well: it returns here and the device is not
            // asked.
            co_return rows;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("TopicAnalysisOfDay: attestation query failed: ") + QString::fromUtf8(error.what()));
            // A throw while rows are being converted can leave some of them behind, and these must
            // not mix with the entries from the device.
            rows.clear();
        }
    }
    VerseOrbitSources &sources = deps.orbitSources ? *deps.orbitSources : VerseOrbitSources::instance();
    auto reading = sources.verseTopicSources(std::move(bookId), chapter, verse);
    const VerseTopicSources onDevice = co_await reading;
    for (const VerseTopicSources::Entry &entry : onDevice.entries()) {
        // Entries marked "llm" are left out. The device supplies no counts, so with zeros
        // throughout the topics order by rank and then by position.
        if (entry.source != QLatin1String("llm")) {
            rows.append(AnalyzeAttestationRow{entry.topicId, entry.source, 0, 0, 0});
        }
    }
    co_return rows;
}

Task<std::optional<FeaturedTopicVerse>> resolveTopicAnalysisOfDay(
    FeaturedVerse verse, AnalyzeStudyTopicLookup lookup, AnalyzeDayDeps deps)
{
    QList<AnalyzeAttestationRow> rows;
    try {
        auto attesting = attestedTopicsForVerse(verse.passage.bookId, verse.passage.chapter, verse.passage.verseStart, deps);
        rows = co_await attesting;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("TopicAnalysisOfDay: topics unreadable: ") + QString::fromUtf8(error.what()));
        // Unreadable topics end in the same empty result as a verse without any known topic, so
        // the caller has one case to handle.
        co_return std::nullopt;
    }
    co_return buildFeaturedTopicVerse(verse, rows, lookup);
}
