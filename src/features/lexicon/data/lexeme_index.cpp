/*
 * Answers how often a lemma occurs, in which books and in which forms, from one corpus per
 * testament. `parse` reads the book tables at once but keeps the lemmas as rows, which `record`
 * and `counts` decode one at a time on request. Frequency totals are worked out during the parse,
 * and `totalOf` builds its hash from that list on first use. Lookups by id go through `corpusFor`,
 * which picks the corpus from the id's first letter.
 */
#include "features/lexicon/data/lexeme_index.h"

#include <algorithm>

std::optional<LexemeRecord> LexemeCorpus::record(const QString &strong) const
{
    // A page of results reads a record per row: decoded straight into the sorted form the
    // record is read from.
    const std::optional<JsonTable> value = lemmas ? lemmas->tableRow(strong.toStdString()) : std::nullopt;
    return value ? LexemeIndex::parseRecord(strong, *value) : std::nullopt;
}

std::optional<LexemeRecord> LexemeCorpus::counts(const QString &strong) const
{
    const std::optional<JsonTable> value = lemmas ? lemmas->tableRow(strong.toStdString(), {"f"}) : std::nullopt;
    return value ? LexemeIndex::parseRecord(strong, *value) : std::nullopt;
}

namespace {

// As parseRecord counts it: "n" when it is a number, else the sum of the positive counts
// per book.
int lemmaTotal(const JsonTable &value)
{
    // This must stay in step with `parseRecord`, or the frequency list would disagree with the
    // records. Without "n", book counts 3, -1 and 2 give 5; with "n" at 7 the result is 7 whatever
    // the books say.
    if (const auto n = value.find("n"); n != value.end() && n->is_number()) {
        return *LexiconJson::truncated(*n);
    }
    int sum = 0;
    if (const auto b = value.find("b"); b != value.end() && b->is_object()) {
        for (auto it = b->begin(); it != b->end(); ++it) {
            const std::optional<int> count = LexiconJson::truncated(*it);
            sum += count && *count > 0 ? *count : 0;
        }
    }
    return sum;
}

QList<LexemeTotal> sortedByFrequency(QList<LexemeTotal> totals)
{
    // Highest count first, and equal counts keep their incoming order: A 5, B 9, C 5 becomes B, A,
    // C.
    std::stable_sort(totals.begin(), totals.end(), [](const LexemeTotal &a, const LexemeTotal &b) { return a.count > b.count; });
    return totals;
}

} // namespace

const QList<LexemeTotal> &LexemeCorpus::byFrequency() const
{
    // The first star reaches the pointed-to optional, which a const method may still fill. An
    // empty list counts as filled, so a corpus without lemmas is worked out once too.
    if (!*frequency) {
        // A corpus not made by parse: read from the kept lemmas once.
        QList<LexemeTotal> totals;
        if (lemmas) {
            totals.reserve(qsizetype(lemmas->size()));
            for (const std::string &key : lemmas->keys()) {
                const QString strong = qs(key);
                // Rows that are not objects yield no record and are left out, as `parse` leaves
                // them out of its own totals.
                if (const std::optional<LexemeRecord> lemma = record(strong)) {
                    totals.append(LexemeTotal{strong, lemma->count});
                }
            }
        }
        *frequency = sortedByFrequency(std::move(totals));
    }
    return **frequency;
}

int LexemeCorpus::totalOf(const QString &strong) const
{
    // Built from the frequency list on the first call, so single lookups need not search that
    // list.
    if (!*totals) {
        QHash<QString, int> byStrong;
        const QList<LexemeTotal> &all = byFrequency();
        byStrong.reserve(all.size());
        for (const LexemeTotal &total : all) {
            byStrong.insert(total.strong, total.count);
        }
        *totals = std::move(byStrong);
    }
    // An unknown id gives 0, the default of `value`, so 0 does not tell whether the lemma exists.
    return (*totals)->value(strong);
}

const LexemeCorpus *LexemeIndex::corpusFor(const QString &strong) const
{
    // Anything not starting with a capital H counts as Greek, the empty id included: "H7225" goes
    // to the Hebrew corpus, "G3056" to the Greek. The result is null when that corpus was not in
    // the document.
    return strong.startsWith(QLatin1Char('H')) ? hebrew() : greek();
}

std::optional<LexemeRecord> LexemeIndex::record(const QString &strong) const
{
    const LexemeCorpus *corpus = corpusFor(strong);
    return corpus ? corpus->record(strong) : std::nullopt;
}

std::optional<LexemeRecord> LexemeIndex::counts(const QString &strong) const
{
    const LexemeCorpus *corpus = corpusFor(strong);
    return corpus ? corpus->counts(strong) : std::nullopt;
}

const LexemeCorpus *LexemeIndex::greek() const
{
    // The key must equal the corpus id in the document exactly. The pointer leads into this index
    // and is valid only while the index lives.
    const auto it = m_corpora.constFind(QStringLiteral("TAGNT"));
    return it == m_corpora.constEnd() ? nullptr : &it.value();
}

const LexemeCorpus *LexemeIndex::hebrew() const
{
    const auto it = m_corpora.constFind(QStringLiteral("TAHOT"));
    return it == m_corpora.constEnd() ? nullptr : &it.value();
}

std::optional<LexemeRecord> LexemeIndex::parseRecord(const QString &strong, const Json &value)
{
    // The row as the table parse has it: sorted maps, as the asset's own text decodes.
    return parseRecord(strong, JsonTable(value));
}

std::optional<LexemeRecord> LexemeIndex::parseRecord(const QString &strong, const JsonTable &value)
{
    // Only a non-object gives none; an empty object still makes a record, with zero counts.
    // Missing fields fall back in a chain: book counts 3, 0 and 2 with neither "n" nor "v" give a
    // count of 5 and a verse count of 5.
    if (!value.is_object()) {
        return std::nullopt;
    }
    LexemeRecord record;
    record.strong = strong;
    int sum = 0;
    if (const auto b = value.find("b"); b != value.end() && b->is_object()) {
        for (auto it = b->begin(); it != b->end(); ++it) {
            const std::optional<int> count = LexiconJson::truncated(*it);
            // Zero and negative counts are dropped, so a book listed in `byBook` has at least one
            // occurrence.
            if (count && *count > 0) {
                record.byBook.insert(qs(it.key()), *count);
                sum += *count;
            }
        }
    }
    if (const auto f = value.find("f"); f != value.end() && f->is_array()) {
        for (const JsonTable &form : *f) {
            // A form needs two or more elements to be accepted, though just the text of the first
            // is kept.
            if (form.is_array() && form.size() >= 2) {
                record.forms.append(LexemeForm{LexiconJson::text(form[0])});
            }
        }
    }
    const auto n = value.find("n");
    record.count = n != value.end() && n->is_number() ? *LexiconJson::truncated(*n) : sum;
    const auto v = value.find("v");
    // Read after the count because it falls back to it: "n" at 7 without "v" gives a verse count
    // of 7.
    record.verseCount = v != value.end() && v->is_number() ? *LexiconJson::truncated(*v) : record.count;
    return record;
}

LexemeIndex LexemeIndex::parse(const QByteArray &utf8)
{
    LexemeIndex index;
    const std::optional<JsonTable> document = LexiconJson::parseDocument(utf8);
    const JsonTable *corpora = document ? LexiconJson::objectAt(*document, "corpora") : nullptr;
    // A document of the wrong shape gives an index without corpora, on which each lookup returns
    // none or null.
    if (!corpora) {
        return index;
    }
    for (auto it = corpora->begin(); it != corpora->end(); ++it) {
        if (!it->is_object()) {
            continue;
        }
        LexemeCorpus corpus;
        corpus.id = qs(it.key());
        int sum = 0;
        if (const auto books = it->find("books"); books != it->end() && books->is_object()) {
            for (auto book = books->begin(); book != books->end(); ++book) {
                if (const std::optional<int> words = LexiconJson::truncated(*book)) {
                    corpus.books.insert(qs(book.key()), *words);
                    sum += *words;
                }
            }
        }
        // Object keys come sorted, so the sequence of books can't be recovered from "books" and is
        // taken from this array.
        if (const auto order = it->find("order"); order != it->end() && order->is_array()) {
            for (const JsonTable &book : *order) {
                corpus.order.append(LexiconJson::text(book));
            }
        }
        if (const auto lemmas = it->find("lemmas"); lemmas != it->end() && lemmas->is_object()) {
            // The rows are held by shared pointer, so copies of a corpus share one table.
            corpus.lemmas = std::make_shared<const JsonRowTable>(JsonRowTable::fromObject(*lemmas));
            // The totals while the lemmas are decoded anyway, on the loading worker: read
            // later from the kept text they would cost the UI loop a fifth of a second.
            QList<LexemeTotal> totals;
            totals.reserve(qsizetype(lemmas->size()));
            for (auto lemma = lemmas->begin(); lemma != lemmas->end(); ++lemma) {
                // The same test as in `parseRecord`, so the list names just the lemmas that
                // `record` can return.
                if (lemma->is_object()) {
                    totals.append(LexemeTotal{qs(lemma.key()), lemmaTotal(*lemma)});
                }
            }
            *corpus.frequency = sortedByFrequency(std::move(totals));
        }
        const auto total = it->find("totalWords");
        // A stated total wins over the sum of the book sizes, which is used when "totalWords" is
        // absent or not a number.
        corpus.totalWords = total != it->end() && total->is_number() ? *LexiconJson::truncated(*total) : sum;
        index.m_corpora.insert(corpus.id, std::move(corpus));
    }
    return index;
}

Task<std::shared_ptr<const LexemeIndex>> LexemeIndex::load()
{
    // One loader serves the whole process, built when this function is first called.
    static LexemeIndexLoader process;
    auto loading = process.load();
    co_return co_await loading;
}
