/*
 * Finds the English for each variation unit of a verse. load fetches the alignment and, for the
 * New Testament, the verse's tagged words, then hands both to build. For the base reading and
 * every alternative, build looks up the reading's words among the tagged ones and joins their
 * glosses; from the alignment it takes which English words render the base. A reading whose words
 * cannot all be found gets no gloss of its own.
 */
#include "features/insights/application/edition_verse_english.h"

#include "services/bible/tagged_text_service.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

int editionBitOf(const QString &siglum)
{
    static const QHash<QString, int> bits = {{QStringLiteral("SBL"), 8}, {QStringLiteral("WH"), 16}, {QStringLiteral("Treg"), 32},
        {QStringLiteral("NA28"), 1}, {QStringLiteral("RP"), 128}};
    // An unknown siglum gives 0 and so adds nothing to the edition filter.
    return bits.value(siglum, 0);
}

// The English of one reading. `strongs` has an entry for every word of the reading, while words
// with an empty gloss add nothing to `gloss`, so the two need not match in length.
struct VerseGloss
{
    QString gloss;
    QStringList strongs;
};

// The tagged words with their folded text, folded once per verse.
struct FoldedWords
{
    explicit FoldedWords(const QList<LexemeToken> &words)
        : words(words)
    {
        folded.reserve(words.size());
        for (const LexemeToken &word : words) {
            folded.append(TaggedTextService::normalizeAncient(word.text));
        }
    }

    // Only a reference, so the list must outlive this object; in build it is the caller's
    // argument.
    const QList<LexemeToken> &words;
    QStringList folded;
};

std::optional<qsizetype> findWord(const FoldedWords &w, const QString &key, qsizetype start, int bits, bool byEdition)
{
    const qsizetype count = w.words.size();
    for (qsizetype step = 0; step < count; ++step) {
        // From the start to the end, then from the beginning up to the start.
        const qsizetype at = (start + step) % count;
        // A word passes if it shares at least one bit with the wanted editions. With no known
        // edition (bits 0) nothing is filtered.
        if (byEdition && bits != 0 && (w.words.at(at).editions & bits) == 0) {
            continue;
        }
        if (w.folded.at(at) == key) {
            return at;
        }
    }
    return std::nullopt;
}

std::optional<VerseGloss> glossOf(const QString &reading, const QStringList &sigla, const FoldedWords &w)
{
    const QStringList keys = readingKeys(reading);
    if (reading.contains(QStringLiteral("…")) || w.words.isEmpty() || keys.isEmpty()) {
        return std::nullopt;
    }
    int bits = 0;
    for (const QString &siglum : sigla) {
        // SBL and WH give 8 | 16 = 24, so a word of either edition will pass the filter.
        bits |= editionBitOf(siglum);
    }
    QStringList english;
    QStringList strongs;
    qsizetype start = 0;
    for (const QString &key : keys) {
        std::optional<qsizetype> at = findWord(w, key, start, bits, true);
        if (!at) {
            // The second pass ignores editions, so a word from the reading's own editions wins
            // even when another match lies nearer.
            at = findWord(w, key, start, bits, false);
        }
        if (!at) {
            // One word not found drops the whole gloss, so that no partial English is shown as the
            // reading's meaning.
            return std::nullopt;
        }
        const LexemeToken &word = w.words.at(*at);
        const QString gloss = EditionVerseEnglish::cleanGloss(word.gloss);
        if (!gloss.isEmpty()) {
            english.append(gloss);
        }
        strongs.append(word.strong);
        // The next search begins behind this match, so a repeated word takes its next occurrence
        // before the search wraps round.
        start = *at + 1;
    }
    if (english.isEmpty()) {
        return std::nullopt;
    }
    return VerseGloss{english.join(QLatin1Char(' ')), strongs};
}

QList<int> baseEnglishWords(const OriginalTextAlignment &alignment, const QString &base)
{
    const QStringList keys = readingKeys(base);
    // A reading made up only of particles marks no English words, nor does one with an ellipsis.
    if (keys.isEmpty() || base.contains(QStringLiteral("…")) || std::all_of(keys.cbegin(), keys.cend(), isReadingParticle)) {
        return {};
    }
    QStringList folded;
    for (const AlignedOriginalToken &token : alignment.original) {
        folded.append(TaggedTextService::normalizeAncient(token.text));
    }
    QSet<int> indexes;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        // Counts the same word earlier in the reading. For keys a, b, a the last a has one before
        // it, so with matches at 0 and 4 it takes 4.
        const qsizetype earlier = std::count(keys.cbegin(), keys.cbegin() + i, key);
        QList<int> positions;
        for (qsizetype j = 0; j < folded.size(); ++j) {
            if (folded.at(j) == key) {
                positions.append(int(j));
            }
        }
        if (positions.isEmpty()) {
            continue;
        }
        // The n-th occurrence of a repeated word is the n-th matching token.
        const int c = earlier < positions.size() ? positions.at(earlier) : positions.first();
        const QString &id = alignment.original.at(c).strong;
        if (id.isEmpty()) {
            continue;
        }
        const QList<int> english = alignment.englishFor(id);
        const QList<int> original = alignment.originalFor(id);
        if (english.isEmpty()) {
            continue;
        }
        // With equal counts the words are paired by order: originals at 2 and 7 with English at 3
        // and 9 turn 7 into 9. With unequal counts the pairing is unknown, so all English words of
        // that number are marked.
        if (english.size() == original.size() && original.contains(c)) {
            indexes.insert(english.at(original.indexOf(c)));
        } else {
            for (const int index : english) {
                indexes.insert(index);
            }
        }
    }
    // The set has dropped duplicates but has no order, so the indexes are sorted for the caller.
    QList<int> sortedIndexes(indexes.cbegin(), indexes.cend());
    std::sort(sortedIndexes.begin(), sortedIndexes.end());
    return sortedIndexes;
}

} // namespace

std::optional<UnitEnglish> EditionVerseEnglish::unit(qsizetype index) const
{
    if (index < 0 || index >= units.size()) {
        return std::nullopt;
    }
    return units.at(index);
}

QString EditionVerseEnglish::cleanGloss(const QString &gloss)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression brackets(QStringLiteral("[\\[\\]]"));
    static const QRegularExpression punctuation(QStringLiteral("[.,;:·¶»«]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString cleaned = gloss;
    // Punctuation is removed without leaving a blank, and blanks are collapsed last because the
    // removals can leave several in a row: "<i>the</i> [word] ," becomes "the word".
    cleaned.remove(tags).remove(brackets).remove(punctuation);
    return cleaned.replace(blanks, QStringLiteral(" ")).trimmed();
}

EditionVerseEnglish EditionVerseEnglish::build(
    std::optional<OriginalTextAlignment> alignment, const QList<LexemeToken> &words, const QList<VariationUnit> &units)
{
    EditionVerseEnglish out;
    out.alignment = std::move(alignment);
    const FoldedWords w(words);
    for (const VariationUnit &unit : units) {
        // SBL is added to the base's witnesses, so the edition filter is in force for a base
        // reading even if its witnesses are unknown.
        const QStringList baseSigla = QStringList{QStringLiteral("SBL")} + unit.witnesses;
        const std::optional<VerseGloss> base = glossOf(unit.base, baseSigla, w);
        UnitEnglish english;
        english.baseEnglish = base ? std::optional<QString>(base->gloss) : std::nullopt;
        english.baseStrongs = base ? base->strongs : QStringList();
        for (const AltReading &alt : unit.alts) {
            AlternativeEnglish alternative;
            alternative.kind = classifyReading(alt.text, unit.base);
            const std::optional<VerseGloss> own = glossOf(alt.text, alt.witnesses, w);
            // The same form of the same word has the base's English.
            const std::optional<VerseGloss> fallback
                = alternative.kind == ReadingKind::spelling && !own ? glossOf(unit.base, baseSigla, w) : std::nullopt;
            // A gloss that comes with the alternative wins over one found in the tagged words, and
            // the base's English comes last.
            if (alt.gloss) {
                alternative.english = alt.gloss;
            } else if (own) {
                alternative.english = own->gloss;
            } else if (fallback) {
                alternative.english = fallback->gloss;
            }
            // Taken from the word match even when the English above came with the alternative
            // itself.
            alternative.strongs = own ? own->strongs : fallback ? fallback->strongs : QStringList();
            english.alternatives.append(std::move(alternative));
        }
        if (out.alignment) {
            // Reads the member because the parameter was moved from at the start.
            english.englishWords = baseEnglishWords(*out.alignment, unit.base);
        }
        out.units.append(std::move(english));
    }
    return out;
}

Task<EditionVerseEnglish> EditionVerseEnglish::load(QString bookId, int chapter, bool newTestament, QString translationId,
    QList<VariationUnit> units, int verse, EditionVerseEnglishDeps deps)
{
    // Only loaders the caller left empty are filled in.
    if (!deps.alignment) {
        deps.alignment = [](QString book, int c, int v, QString translation) {
            return OriginalTextAlignment::load(std::move(book), c, v, std::move(translation));
        };
    }
    if (!deps.taggedGreek) {
        deps.taggedGreek
            = [](QString book) { return LexemeTaggedBook::instance().book(std::move(book), LexemeTaggedBook::kGreek, std::nullopt); };
    }
    auto aligning = deps.alignment(bookId, chapter, verse, translationId);
    std::optional<OriginalTextAlignment> alignment = co_await aligning;
    QList<LexemeToken> words;
    // Outside the New Testament the words stay empty, so glossOf finds nothing and only supplied
    // glosses and the alignment give English.
    if (newTestament) {
        auto reading = deps.taggedGreek(bookId);
        const LexemeBookVerses book = co_await reading;
        if (book) {
            for (const LexemeVerse &tagged : *book) {
                if (tagged.chapter == chapter && tagged.verse == verse) {
                    words = tagged.tokens;
                    break;
                }
            }
        }
    }
    co_return build(std::move(alignment), words, units);
}
