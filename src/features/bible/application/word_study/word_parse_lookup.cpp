/*
 * Finds the grammatical parse of a tapped word by matching its Strong's number, and where possible
 * its form, against a chapter's tagged rows. The asynchronous find chooses the corpus and reads
 * the rows; pick then does the matching without reading. Both derive the language from
 * defaultPrefix, so the corpus read and the prefix used for comparing ids agree.
 */
#include "features/bible/application/word_study/word_parse_lookup.h"

#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"

WordParseLookup::WordParseLookup(Rows rows)
    : m_rows(std::move(rows))
{
    if (!m_rows) {
        m_rows
            = [](QString bookId, int chapter, QString corpus) { return offlineTaggedRows(std::move(bookId), chapter, std::move(corpus)); };
    }
}

// Surrounding spaces and case are ignored: " h430" gives H, while "3056" gives G.
QChar WordParseLookup::defaultPrefix(const QString &strongNumber)
{
    return strongNumber.trimmed().toUpper().startsWith(QLatin1Char('H')) ? QLatin1Char('H') : QLatin1Char('G');
}

QString WordParseLookup::displayForm(const QString &taggedForm)
{
    return LexemeToken::displayFormOf(taggedForm);
}

std::optional<WordParse> WordParseLookup::pick(const QList<TaggedRow> &rows, int verse, const QString &strongNumber, const QString &word)
{
    const QChar prefix = defaultPrefix(strongNumber);
    const QString wanted = normalizeStrongId(strongNumber, prefix);
    if (wanted.isEmpty()) {
        return std::nullopt;
    }
    const TaggedRow *chosen = nullptr;
    const QString tapped = TaggedTextService::normalizeAncient(word.trimmed());
    for (const TaggedRow &row : rows) {
        if (row.verse != verse || row.morphology.trimmed().isEmpty() || normalizeStrongId(row.strong, prefix) != wanted) {
            continue;
        }
        // The first row with the number is the fallback. If two rows qualify and the tapped form
        // equals the second, the second wins; if it equals neither, or is empty, the first stays.
        if (!chosen) {
            chosen = &row;
        }
        if (!tapped.isEmpty() && TaggedTextService::normalizeAncient(displayForm(row.form)) == tapped) {
            chosen = &row;
            break;
        }
    }
    if (!chosen) {
        return std::nullopt;
    }
    // Only the chosen row is decoded. If its code yields no known part of speech the result is
    // empty, and no other row is tried.
    const ParsedMorphology morphology = MorphologyDecoder::decode(chosen->morphology);
    if (morphology.pos == MorphPos::other) {
        return std::nullopt;
    }
    return WordParse{morphology, displayForm(chosen->form), chosen->morphology.trimmed(), std::nullopt};
}

Task<std::optional<WordParse>> WordParseLookup::find(QString bookId, int chapter, int verse, QString strongNumber, QString word)
{
    const QString number = strongNumber.trimmed();
    if (number.isEmpty()) {
        co_return std::nullopt;
    }
    const QString corpus = defaultPrefix(number) == QLatin1Char('H') ? LexemeTaggedBook::kHebrew : LexemeTaggedBook::kGreek;
    std::optional<QList<TaggedRow>> rows;
    // Covers both starting the read and awaiting it, so a failure in either gives no parse instead
    // of an exception.
    try {
        auto reading = m_rows(bookId, chapter, corpus);
        rows = co_await reading;
    } catch (...) {
        co_return std::nullopt;
    }
    if (!rows) {
        co_return std::nullopt;
    }
    co_return pick(*rows, verse, number, word);
}
