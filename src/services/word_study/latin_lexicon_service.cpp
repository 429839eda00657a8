/*
 * Looks up Latin words in backend tables and reports their dictionary entries, their statistics,
 * or which of a list of forms have an entry. Input first passes through normalizeLatin, whose
 * result serves as both query value and cache key. lookupByForm gets candidate lemmas from
 * lemmasFor, then has lookupLemma try them for one work after another. Both helpers return an
 * answered flag beside their data, which separates "nothing there" from "could not be read" and
 * decides whether the result may be cached. formsWithEntries answers for a whole list with two
 * reads and leaves the caches alone.
 */
#include "services/word_study/latin_lexicon_service.h"

#include "services/backend/postgrest_query.h"
#include "utils/errors.h"

#include <QSet>

namespace {

const QString kLemmaMap = QStringLiteral("latin_lemma_map");
const QString kLexicon = QStringLiteral("lexicon_latin");
const QString kStats = QStringLiteral("latin_lemma_stats");

// A string with at least one non-blank character, trimmed.
std::optional<QString> usableMember(const Json &row, const char *key)
{
    return JsonRead::nonBlankString(JsonRead::memberOrNull(row, key));
}

// A number cut to an integer; anything else 0.
int intOrZero(const Json &value)
{
    // Integers are taken first so that they do not pass through double. A fraction loses its
    // decimals (3.9 gives 3), and a number written as text, such as "12", gives 0.
    if (value.is_number_integer()) {
        return int(value.get<qint64>());
    }
    if (value.is_number()) {
        return int(value.get<double>());
    }
    return 0;
}

// A list column: absent or null gives an empty list; any other non-list is malformed.
const Json &listColumn(const Json &row, const char *key)
{
    // Static because the function returns a reference, which must outlive the call.
    static const Json empty = Json::array();
    const Json &value = JsonRead::memberOrNull(row, key);
    if (value.is_null()) {
        return empty;
    }
    if (!value.is_array()) {
        throw FormatError(QStringLiteral("latin_lemma_stats: \"") + QLatin1String(key) + QStringLiteral("\" is not a list"));
    }
    return value;
}

} // namespace

LatinLexiconService &LatinLexiconService::instance()
{
    static LatinLexiconService service;
    return service;
}

LatinLexiconService::LatinLexiconService()
    : LatinLexiconService(LatinLexiconDeps())
{ }

LatinLexiconService::LatinLexiconService(LatinLexiconDeps deps)
    : m_backend{deps.client, deps.scheduler}
{ }

LatinLexiconService::~LatinLexiconService() = default;

const QList<LatinWork> &LatinLexiconService::works()
{
    static const QList<LatinWork> list = {
        {QStringLiteral("Whitaker's Words"), QStringLiteral("Whitakers")},
        {QStringLiteral("Lewis & Short"), QStringLiteral("LewisShort")},
        {QStringLiteral("Wiktionary"), QStringLiteral("Wiktionary")},
    };
    return list;
}

QString LatinLexiconService::sourceIdFor(const QString &work)
{
    return QStringLiteral("latin-") + work.toLower();
}

QString LatinLexiconService::normalizeLatin(QStringView form)
{
    const QString lowered = form.trimmed().toString().toLower();
    QString out;
    out.reserve(lowered.size());
    for (const QChar c : lowered) {
        // The text is already lower-cased, so only small letters need a case. Since j and v fold
        // as well, "Juvenis" becomes "iuuenis", and spellings with i or j, u or v share one key.
        switch (c.unicode()) {
        case u'ā':
        case u'ă':
        case u'á':
        case u'à':
        case u'â':
        case u'ä':
            out += QLatin1Char('a');
            break;
        case u'ē':
        case u'ĕ':
        case u'é':
        case u'è':
        case u'ê':
        case u'ë':
            out += QLatin1Char('e');
            break;
        case u'ī':
        case u'ĭ':
        case u'í':
        case u'ì':
        case u'î':
        case u'ï':
        case u'j':
            out += QLatin1Char('i');
            break;
        case u'ō':
        case u'ŏ':
        case u'ó':
        case u'ò':
        case u'ô':
        case u'ö':
            out += QLatin1Char('o');
            break;
        case u'ū':
        case u'ŭ':
        case u'ú':
        case u'ù':
        case u'û':
        case u'ü':
        case u'v':
            out += QLatin1Char('u');
            break;
        case u'ȳ':
        case u'ÿ':
            out += QLatin1Char('y');
            break;
        case u'æ':
            out += QStringLiteral("ae");
            break;
        case u'œ':
            out += QStringLiteral("oe");
            break;
        default:
            // Whatever has no case above and is not a to z is dropped, inner spaces and hyphens
            // included. A macron stored as a separate combining mark also disappears here and
            // leaves its base letter. Text without usable letters ends up empty, which the lookups
            // answer without a read.
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                out += c;
            }
        }
    }
    return out;
}

LexiconEntryRecord LatinLexiconService::rowToEntry(const Json &row, const LatinWork &work, const QString &candidate)
{
    LexiconEntryRecord entry;
    entry.sourceId = sourceIdFor(work.work);
    entry.sourceLabel = work.label;
    // The name shown is the first non-blank one of headword, lemma and the candidate that was
    // searched for, so the entry's lemma is set even for a sparse row.
    entry.lemma = usableMember(row, "headword");
    if (!entry.lemma) {
        entry.lemma = usableMember(row, "lemma");
    }
    if (!entry.lemma) {
        entry.lemma = candidate;
    }
    entry.gloss = usableMember(row, "gloss");
    entry.definition = usableMember(row, "definition");
    if (!entry.definition) {
        entry.definition = usableMember(row, "short_definition");
    }
    entry.morphology = usableMember(row, "morphology");
    entry.etymology = usableMember(row, "etymology");
    return entry;
}

LatinLemmaStats LatinLexiconService::statsFromRow(const Json &row)
{
    LatinLemmaStats stats;
    stats.total = intOrZero(JsonRead::memberOrNull(row, "total"));
    stats.verseCount = intOrZero(JsonRead::memberOrNull(row, "verse_count"));
    stats.ot = intOrZero(JsonRead::memberOrNull(row, "ot"));
    stats.nt = intOrZero(JsonRead::memberOrNull(row, "nt"));
    for (const Json &element : listColumn(row, "forms")) {
        // A form needs its text to be listed; a missing or non-numeric count only becomes 0.
        if (element.is_object() && JsonRead::memberOrNull(element, "w").is_string()) {
            stats.forms.append(
                LatinLemmaForm{intOrZero(JsonRead::memberOrNull(element, "c")), qs(element.at("w").get_ref<const std::string &>())});
        }
    }
    for (const Json &element : listColumn(row, "books")) {
        // This test comes before the one on "b", so an element without a name is skipped even if
        // its book id is malformed. A named book with an absent or null id is kept with an empty
        // bookId.
        if (!element.is_object() || !JsonRead::memberOrNull(element, "n").is_string()) {
            continue;
        }
        const Json &book = JsonRead::memberOrNull(element, "b");
        if (!book.is_null() && !book.is_string()) {
            throw FormatError(QStringLiteral("latin_lemma_stats: a book id is not text"));
        }
        stats.books.append(LatinLemmaBook{book.is_string() ? qs(book.get_ref<const std::string &>()) : QString(),
            intOrZero(JsonRead::memberOrNull(element, "c")), qs(element.at("n").get_ref<const std::string &>())});
    }
    for (const Json &element : listColumn(row, "refs")) {
        if (element.is_string()) {
            stats.refs.append(qs(element.get_ref<const std::string &>()));
        }
    }
    return stats;
}

Task<LatinLexiconService::Lemmas> LatinLexiconService::lemmasFor(QString normalized)
{
    Lemmas lemmas;
    // The form goes in before the read, so it is tried first and is still there when the read
    // fails. With kLemmaLimit at 6, the list holds at most 7 candidates.
    lemmas.candidates.append(normalized);
    PostgrestQuery query(kLemmaMap);
    query.select(QStringLiteral("lemma,rank"))
        .eq(QStringLiteral("form"), ss(normalized))
        .order(QStringLiteral("rank"), false, true)
        .limit(kLemmaLimit);
    try {
        auto reading = m_backend.select(std::move(query), kReadLimit);
        const QList<Json> rows = co_await reading;
        for (const Json &row : rows) {
            const Json &lemma = JsonRead::memberOrNull(row, "lemma");
            if (!lemma.is_string() || lemma.get_ref<const std::string &>().empty()) {
                continue;
            }
            const QString text = qs(lemma.get_ref<const std::string &>());
            // A form is often its own lemma: "dominus" mapped to "dominus" must not be asked for
            // twice in each work.
            if (!lemmas.candidates.contains(text)) {
                lemmas.candidates.append(text);
            }
        }
    } catch (const std::exception &) {
        // The failure is passed on as a flag instead of an exception, so lookupByForm can still
        // try the form itself but will not cache the outcome.
        lemmas.answered = false;
    }
    co_return lemmas;
}

Task<LatinLexiconService::WorkAnswer> LatinLexiconService::lookupLemma(QStringList candidates, LatinWork work)
{
    WorkAnswer answer;
    for (const QString &candidate : candidates) {
        PostgrestQuery query(kLexicon);
        query.select(QStringLiteral("*"))
            .eq(QStringLiteral("lemma"), ss(candidate))
            .eq(QStringLiteral("source_work"), ss(work.work))
            .limit(1);
        auto reading = m_backend.trySelect(std::move(query), kReadLimit);
        const std::optional<QList<Json>> rows = co_await reading;
        if (!rows) {
            // The next candidate may still answer; the miss is no longer certain.
            answer.answered = false;
            continue;
        }
        if (!rows->isEmpty() && rows->front().is_object()) {
            // If an earlier candidate's read failed, answered stays false even though an entry was
            // found. That candidate ranks higher and might have had an entry of its own, so this
            // one is returned but not remembered.
            answer.entry = rowToEntry(rows->front(), work, candidate);
            co_return answer;
        }
    }
    co_return answer;
}

Task<QList<LexiconEntryRecord>> LatinLexiconService::lookupByForm(QString form)
{
    const QString normalized = normalizeLatin(form);
    if (normalized.isEmpty() || !m_backend.isConfigured()) {
        co_return QList<LexiconEntryRecord>();
    }
    // Spellings that normalise alike share this slot, so "Dóminus," and "dominus" cost one round
    // of reads. A cached empty list is an answer too.
    const auto cached = m_entries.constFind(normalized);
    if (cached != m_entries.constEnd()) {
        co_return cached.value();
    }
    auto mapping = lemmasFor(normalized);
    const Lemmas lemmas = co_await mapping;
    bool answered = lemmas.answered;
    QList<LexiconEntryRecord> entries;
    // The reads run one after another, which keeps the entries in work order. In the worst case
    // that is 1 mapping read plus 3 works times 7 candidates, 22 reads in all.
    for (const LatinWork &work : works()) {
        auto asking = lookupLemma(lemmas.candidates, work);
        const WorkAnswer found = co_await asking;
        // One failed read anywhere makes the whole list uncacheable, while the entries found so
        // far are still returned.
        answered = answered && found.answered;
        if (found.entry) {
            entries.append(*found.entry);
        }
    }
    // A failed read would otherwise hide the form's entries for the rest of the run.
    if (answered) {
        m_entries.insert(normalized, entries);
    }
    co_return entries;
}

Task<std::optional<LatinLemmaStats>> LatinLexiconService::lookupStats(std::optional<QString> lemma)
{
    const QString normalized = normalizeLatin(lemma.value_or(QString()));
    if (normalized.isEmpty() || !m_backend.isConfigured()) {
        co_return std::nullopt;
    }
    // The stored value is itself optional: a missing key means the lemma has not been answered
    // yet, a key holding none means the table had no usable row for it.
    const auto cached = m_stats.constFind(normalized);
    if (cached != m_stats.constEnd()) {
        co_return cached.value();
    }
    PostgrestQuery query(kStats);
    query.select(QStringLiteral("*")).eq(QStringLiteral("lemma"), ss(normalized)).limit(1);
    std::optional<LatinLemmaStats> stats;
    try {
        auto reading = m_backend.select(std::move(query), kReadLimit);
        const QList<Json> rows = co_await reading;
        if (!rows.isEmpty() && rows.front().is_object()) {
            // Decoding sits inside the try as well, so an exception from a malformed row is
            // handled like a failed read.
            stats = statsFromRow(rows.front());
        }
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    // Reached only when the read and the decoding succeeded; the catch returns before it, so a
    // failure leaves no "no statistics" behind.
    m_stats.insert(normalized, stats);
    co_return stats;
}

Task<QStringList> LatinLexiconService::formsWithEntries(QStringList forms)
{
    QStringList normalizedForms;
    for (const QString &form : forms) {
        const QString normalized = normalizeLatin(form);
        if (!normalized.isEmpty() && !normalizedForms.contains(normalized)) {
            normalizedForms.append(normalized);
        }
    }
    if (normalizedForms.isEmpty() || !m_backend.isConfigured()) {
        co_return QStringList();
    }
    QHash<QString, QStringList> lemmasByForm;
    // The forms are candidates themselves, because a form can have an entry without being in the
    // lemma map. Mapped lemmas of the whole list are added to the same list, so one query covers
    // them.
    QStringList candidates = normalizedForms;
    QSet<QString> withEntries;
    try {
        PostgrestQuery mapQuery(kLemmaMap);
        mapQuery.select(QStringLiteral("form,lemma")).in(QStringLiteral("form"), normalizedForms);
        auto mapping = m_backend.select(std::move(mapQuery), kReadLimit);
        const QList<Json> mapRows = co_await mapping;
        for (const Json &row : mapRows) {
            const Json &form = JsonRead::memberOrNull(row, "form");
            const Json &lemma = JsonRead::memberOrNull(row, "lemma");
            if (form.is_string() && lemma.is_string()) {
                const QString lemmaText = qs(lemma.get_ref<const std::string &>());
                // A form can map to several lemmas, so they are collected in a list instead of
                // overwriting one another.
                lemmasByForm[qs(form.get_ref<const std::string &>())].append(lemmaText);
                if (!candidates.contains(lemmaText)) {
                    candidates.append(lemmaText);
                }
            }
        }
        PostgrestQuery entryQuery(kLexicon);
        entryQuery.select(QStringLiteral("lemma")).in(QStringLiteral("lemma"), candidates);
        auto reading = m_backend.select(std::move(entryQuery), kReadLimit);
        const QList<Json> entryRows = co_await reading;
        for (const Json &row : entryRows) {
            const Json &lemma = JsonRead::memberOrNull(row, "lemma");
            if (lemma.is_string()) {
                withEntries.insert(qs(lemma.get_ref<const std::string &>()));
            }
        }
    } catch (const std::exception &) {
        co_return QStringList();
    }
    QStringList found;
    for (const QString &form : normalizedForms) {
        // Take "Dominus" and "Domini", with a map row from "domini" to "dominus" and a lexicon row
        // for "dominus" only. "dominus" passes by its own text, "domini" through its lemma, and
        // both are returned in normalised spelling. A form without map rows gets an empty lemma
        // list from value() and depends on its own text alone.
        bool has = withEntries.contains(form);
        for (const QString &lemma : lemmasByForm.value(form)) {
            has = has || withEntries.contains(lemma);
        }
        if (has) {
            found.append(form);
        }
    }
    co_return found;
}
