/*
 * Builds a table for some verses of one chapter, marking in each edition's row whether a verse
 * agrees, differs, is present, is absent or is unavailable. A call to compare picks the base
 * edition and lets equal asks share one run. The run loads maps and notes, starts one fetch per
 * edition and classifies only after all have finished, because rows are judged against the base
 * edition's texts. Fetched texts are keyed by the verse number asked for, so editions with
 * different numbering line up. The Qere and Dead Sea Scrolls rows are added last, from loaded
 * data.
 */
#include "features/insights/application/edition_witnesses_service.h"

#include "constants/bible_books.h"
#include "constants/bible_translations.h"
#include "features/insights/data/rotherham_notes.h"
#include "features/insights/domain/edition_verse_places.h"
#include "features/insights/domain/readings_agree.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/bsb_text_basis.h"
#include "services/bible/remote_bible_service.h"
#include "services/connectivity/connectivity_service.h"
#include "utils/log.h"

#include <vector>

namespace {

// The order here becomes the order of the rows. "wlc" must stay in the list, since run finds the
// base texts by the base edition's position in it.
const QStringList &oldTestamentEditions()
{
    static const QStringList ids = {QStringLiteral("wlc"), QStringLiteral("miqra"), QStringLiteral("aleppo"), QStringLiteral("swete"),
        QStringLiteral("onkelos"), QStringLiteral("targum-jonathan")};
    return ids;
}

// Both "sblgnt" and "tr" must stay in the list, as either can be the base edition. The order is
// again the row order.
const QStringList &newTestamentEditions()
{
    static const QStringList ids = {QStringLiteral("sblgnt"), QStringLiteral("srgnt"), QStringLiteral("gnt1904"), QStringLiteral("wh"),
        QStringLiteral("tisch"), QStringLiteral("byz"), QStringLiteral("tr")};
    return ids;
}

// The two Targums are Aramaic and Swete is Greek, so comparing their words with a Hebrew base
// would mark every verse as differing. They are only tested for having the verse.
bool comparedByPresence(const QString &editionId)
{
    return editionId == QLatin1String("onkelos") || editionId == QLatin1String("targum-jonathan") || editionId == QLatin1String("swete");
}

Task<QList<BsbTextBasis>> builtInTextBasisNotes()
{
    auto bsb = BsbTextBasis::load();
    BsbTextBasis first = co_await bsb;
    auto rotherham = RotherhamNotes::load();
    BsbTextBasis second = co_await rotherham;
    co_return QList<BsbTextBasis>{std::move(first), std::move(second)};
}

} // namespace

EditionWitnessesService &EditionWitnessesService::instance()
{
    static EditionWitnessesService service;
    return service;
}

// Fills each dependency the caller left empty. The text source is resolved here, while the other
// defaults are lambdas that reach their singleton or loader only when called, so building the
// service starts no load.
EditionWitnessesService::EditionWitnessesService(EditionWitnessesDeps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    if (!m_deps.networkType) {
        m_deps.networkType = [] { return ConnectivityService::instance().currentType(); };
    }
    if (!m_deps.isDownloaded) {
        m_deps.isDownloaded = [](QString id) { return RemoteBibleService::instance().isDownloaded(std::move(id)); };
    }
    if (!m_deps.readings) {
        m_deps.readings = [](QString bookId) { return BookReadings::load(std::move(bookId)); };
    }
    if (!m_deps.hebrewMap) {
        m_deps.hebrewMap = [] { return OtVersification::load(); };
    }
    if (!m_deps.greekMap) {
        m_deps.greekMap = [] { return LxxVersification::load(); };
    }
    if (!m_deps.coverage) {
        m_deps.coverage = [] { return DssCoverage::load(); };
    }
    if (!m_deps.textBasisNotes) {
        m_deps.textBasisNotes = [] { return builtInTextBasisNotes(); };
    }
}

bool EditionWitnessesService::isOldTestament(const QString &bookId)
{
    switch (divisionForBookId(bookId)) {
    case BibleCanonDivision::pentateuch:
    case BibleCanonDivision::historical:
    case BibleCanonDivision::wisdomPoetry:
    case BibleCanonDivision::majorProphets:
    case BibleCanonDivision::minorProphets:
        return true;
    default:
        return false;
    }
}

QString EditionWitnessesService::baseEditionFor(const QString &bookId, const QString &translationId)
{
    if (isOldTestament(bookId)) {
        return QStringLiteral("wlc");
    }
    // Ids are matched exactly and in lower case: "kjv" gives "tr", while an id not listed here
    // gives "sblgnt".
    static const QSet<QString> received = {QStringLiteral("kjv"), QStringLiteral("geneva"), QStringLiteral("nkjv")};
    return received.contains(translationId) ? QStringLiteral("tr") : QStringLiteral("sblgnt");
}

Task<EditionWitnesses> EditionWitnessesService::compare(QString bookId, int chapter, QString translationId, QList<int> verses)
{
    const QString base = baseEditionFor(bookId, translationId);
    QStringList numbers;
    for (const int verse : verses) {
        numbers << QString::number(verse);
    }
    // The key ends in the base edition, not the translation, so two translations with the same
    // base share one comparison. Chapter 3, verses 16 and 17 for a KJV reader give a key ending in
    // "|3|16,17|tr". Verse order counts: "17,16" is another key.
    const QString key = bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + numbers.join(QLatin1Char(','))
        + QLatin1Char('|') + base;
    auto found = m_comparisons.constFind(key);
    if (found == m_comparisons.constEnd()) {
        found = m_comparisons.insert(key, share(run(bookId, chapter, verses, base)));
    }
    // Copied out of the hash before waiting, because another compare may insert during the wait
    // and invalidate the iterator.
    const SharedFuture<EditionWitnesses> pending = found.value();
    co_return co_await pending;
}

Task<QSet<QString>> EditionWitnessesService::reachableEditions(QList<QString> editionIds)
{
    // Only a definite offline state leads to the download checks; any other network type counts as
    // able to reach every edition.
    if (m_deps.networkType() != NetworkType::offline) {
        co_return QSet<QString>(editionIds.cbegin(), editionIds.cend());
    }
    // Every answer asked at once, then collected.
    std::vector<Task<bool>> asks;
    asks.reserve(editionIds.size());
    for (const QString &id : editionIds) {
        asks.push_back(m_deps.isDownloaded(id));
    }
    QSet<QString> reachable;
    for (qsizetype i = 0; i < editionIds.size(); ++i) {
        // Answers are matched to ids by position, so asks and editionIds must keep the same order.
        const bool downloaded = co_await asks[size_t(i)];
        if (downloaded) {
            reachable.insert(editionIds.at(i));
        }
    }
    co_return reachable;
}

// A failed read is logged and becomes nullopt instead of an exception, so one broken edition costs
// only its own verses and not the whole comparison. A readable chapter without verses gives an
// empty map, which is a different result.
Task<std::optional<QMap<int, QString>>> EditionWitnessesService::chapterText(QString bookId, int chapter, QString editionId)
{
    try {
        auto reading = m_deps.text->getChapterVerses(bookId, chapter, editionId);
        const QList<BibleVerseData> verses = co_await reading;
        QMap<int, QString> texts;
        for (const BibleVerseData &verse : verses) {
            texts.insert(verse.number, verse.text);
        }
        co_return texts;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[EditionWitnesses] %1 %2 %3 unreadable: %4")
                       .arg(editionId, bookId)
                       .arg(chapter)
                       .arg(QString::fromUtf8(error.what())));
    }
    co_return std::nullopt;
}

// Looks up each verse at its place in the edition's own numbering but stores it under the number
// asked for. If verse 1 maps to verse 32 of the chapter before, the text of 32 is stored under 1.
// For the New Testament run passes a default-constructed map.
Task<EditionWitnessesService::Fetched> EditionWitnessesService::fetchVerses(
    QString editionId, QString bookId, int chapter, QList<int> verses, OtVersification map)
{
    Fetched fetched;
    QHash<int, std::optional<QMap<int, QString>>> chapters;
    for (const int verse : verses) {
        const std::pair<int, int> target = hebrewEditionPlace(map, bookId, chapter, verse);
        const int targetChapter = target.first;
        const int targetVerse = target.second;
        // Mapped verses can fall in more than one chapter, and each chapter is read once. A failed
        // read is kept too, as nullopt, so the following verses don't try it again.
        if (!chapters.contains(targetChapter)) {
            // Awaited into a variable first: GCC mishandles a co_await inside a call's arguments.
            auto reading = chapterText(bookId, targetChapter, editionId);
            std::optional<QMap<int, QString>> text = co_await reading;
            chapters.insert(targetChapter, std::move(text));
        }
        const std::optional<QMap<int, QString>> &text = chapters.value(targetChapter);
        if (!text) {
            fetched.unreadable.insert(verse);
        } else if (text->contains(targetVerse)) {
            // A verse missing from a readable chapter gets no entry at all. It counts as absent if
            // another verse was found, but if none was, the empty map makes the whole row
            // unavailable.
            fetched.texts.insert(verse, text->value(targetVerse));
        }
    }
    co_return fetched;
}

Task<EditionWitnessesService::Fetched> EditionWitnessesService::fetchGreek(
    QString bookId, int chapter, QList<int> verses, LxxVersification map)
{
    Fetched fetched;
    QHash<QString, std::optional<QMap<int, QString>>> chapters;
    for (const int verse : verses) {
        const SeptuagintPlace place = septuagintPlace(map, bookId, chapter, verse);
        if (place.status == SeptuagintPlace::Status::unreliable) {
            // A place that can't be relied on is reported as unavailable, so that no wrong verse
            // is shown as the Greek text.
            fetched.unreadable.insert(verse);
            continue;
        }
        if (place.status == SeptuagintPlace::Status::absent) {
            // The empty string records a known absence. It also keeps the map from being empty,
            // which run would read as an edition that could not be reached.
            fetched.texts.insert(verse, QString());
            continue;
        }
        // The book id is part of the key because the Greek place carries its own book as well as
        // its chapter.
        const QString key = place.place.bookId + QLatin1Char('|') + QString::number(place.place.chapter);
        if (!chapters.contains(key)) {
            auto reading = chapterText(place.place.bookId, place.place.chapter, QStringLiteral("swete"));
            std::optional<QMap<int, QString>> text = co_await reading;
            chapters.insert(key, std::move(text));
        }
        const std::optional<QMap<int, QString>> &text = chapters.value(key);
        if (!text) {
            fetched.unreadable.insert(verse);
        } else {
            // A verse number missing from the chapter yields an empty string here, and so becomes
            // absent.
            fetched.texts.insert(verse, text->value(place.place.verse));
        }
    }
    co_return fetched;
}

Task<EditionWitnesses> EditionWitnessesService::run(QString bookId, int chapter, QList<int> verses, QString base)
{
    const bool old = isOldTestament(bookId);
    LxxVersification greek;
    if (old) {
        auto loading = m_deps.greekMap();
        greek = co_await loading;
    }
    QStringList editions;
    for (const QString &id : old ? oldTestamentEditions() : newTestamentEditions()) {
        // Without the Greek map the verses can't be placed in Swete, so the row is left out
        // altogether.
        if (id == QLatin1String("swete") && greek.isEmpty()) {
            continue;
        }
        editions.append(id);
    }

    auto readingsLoad = m_deps.readings(bookId);
    const BookReadings readings = co_await readingsLoad;
    // These stay default-constructed for the New Testament, where neither the Qere nor the scrolls
    // row is added.
    OtVersification hebrew;
    DssCoverage coverage;
    ChapterTextBasis textBasis;
    if (old) {
        auto hebrewLoad = m_deps.hebrewMap();
        hebrew = co_await hebrewLoad;
        auto coverageLoad = m_deps.coverage();
        coverage = co_await coverageLoad;
        auto notesLoad = m_deps.textBasisNotes();
        const QList<BsbTextBasis> notes = co_await notesLoad;
        textBasis = ChapterTextBasis::of(notes, bookId, chapter, verses);
    }

    auto reachableLoad = reachableEditions(editions);
    const QSet<QString> reachable = co_await reachableLoad;

    // Every edition's fetch starts now and runs beside the others; each reads its own
    // chapters one after another.
    std::vector<Task<Fetched>> fetches;
    fetches.reserve(size_t(editions.size()));
    for (const QString &id : editions) {
        if (!reachable.contains(id)) {
            // An unreachable edition still takes a slot with an empty result, so that results and
            // editions share the same index. The lambda captures nothing, so its coroutine can
            // safely outlive it.
            fetches.push_back([]() -> Task<Fetched> { co_return Fetched{}; }());
        } else if (id == QLatin1String("swete")) {
            fetches.push_back(fetchGreek(bookId, chapter, verses, greek));
        } else {
            fetches.push_back(fetchVerses(id, bookId, chapter, verses, hebrew));
        }
    }
    QList<Fetched> results;
    for (auto &fetch : fetches) {
        Fetched result = co_await fetch;
        results.append(std::move(result));
    }

    const qsizetype baseAt = editions.indexOf(base);
    const QMap<int, QString> baseTexts = baseAt >= 0 ? results.at(baseAt).texts : QMap<int, QString>();
    EditionWitnesses out{bookId, chapter, verses, base, {}, readings, textBasis};
    for (qsizetype i = 0; i < editions.size(); ++i) {
        const QString &id = editions.at(i);
        const Fetched &fetched = results.at(i);
        const BibleTranslation *entry = translationById(id);
        EditionWitness row;
        row.id = id;
        row.abbreviation = entry ? entry->abbreviation : id.toUpper();
        row.name = entry ? entry->name : id;
        row.presenceOnly = comparedByPresence(id);
        for (const int verse : verses) {
            const QString text = fetched.texts.value(verse);
            row.texts.insert(verse, text);
            WitnessReading state;
            // Must come before the test for empty text: an unreadable verse has no text either and
            // would otherwise be shown as absent from the edition.
            if (fetched.texts.isEmpty() || fetched.unreadable.contains(verse)) {
                state = WitnessReading::unavailable;
            } else if (text.trimmed().isEmpty()) {
                state = WitnessReading::absent;
            } else if (row.presenceOnly) {
                // With no base text for any verse there is nothing to compare, and a verse that
                // has text is marked as agreeing.
                state = WitnessReading::present;
            } else if (id == base || baseTexts.isEmpty()) {
                state = WitnessReading::agrees;
            } else {
                state = readingsAgree(text, baseTexts.value(verse)) ? WitnessReading::agrees : WitnessReading::differs;
            }
            row.readings.insert(verse, state);
        }
        // Swete's words aren't compared, so its differences come from the translators' notes that
        // cite the LXX against the Masoretic text.
        if (id == QLatin1String("swete")) {
            const QList<int> noted = textBasis.versesAgainstMt(QStringLiteral("LXX"));
            row.readings = notedAsDiffering(row.readings, QSet<int>(noted.cbegin(), noted.cend()));
        }
        out.rows.append(std::move(row));
    }
    if (old) {
        if (!readings.isEmpty()) {
            out.rows.append(qereRow(readings, chapter, verses));
        }
        if (coverage.covers(bookId)) {
            const QList<int> noted = textBasis.versesAgainstMt(QStringLiteral("DSS"));
            out.rows.append(dssRow(coverage, readings, bookId, chapter, verses, QSet<int>(noted.cbegin(), noted.cend())));
        }
    }
    co_return out;
}
