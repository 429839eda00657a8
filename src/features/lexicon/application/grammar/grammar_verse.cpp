/*
 * Builds a verse the grammar rules can read from a row of the tagged text, and answers their
 * lookups on it. `grammarVerseOfRow` filters the tokens and normalises their ids, then the
 * constructor parses one tag per word. Two numberings run side by side: indexes count the kept
 * words, positions count the tokens of the whole row, and `wordAt` leads from the second to the
 * first. Sentence ends are read from the raw text through `lastMark` and `closes`, on which both
 * `sentences` and `lookAhead` rest.
 */
#include "features/lexicon/application/grammar/grammar_verse.h"

#include "features/lexicon/application/source_text/corpus_gloss.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/domain/lexicon_source_selection.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kVerseOpenQuote = QString::fromUtf8("“");
const QString kVerseCloseQuote = QString::fromUtf8("”");

// The marks the tagged text sets after a word's punctuation (paragraph ends, brackets of
// doubtful words, line joins), which say nothing about where a sentence ends.
bool isVerseTrailingMark(QChar c)
{
    return c == u'¶' || c == u']' || c == u'¬' || c.isSpace();
}

// Already in the normal form ("G2316", "H0430", "G11020"): most tagged ids are, and
// keeping the stored text costs no new string.
bool isVerseNormalStrong(const QString &id)
{
    // Accepts a letter with four digits, or with five when the first is not 0. "G25" is too short
    // and "G02316" has a padding zero, so both go through normalisation instead.
    if (id.size() < 5 || id.size() > 6 || (id.at(0) != u'G' && id.at(0) != u'H') || (id.size() == 6 && id.at(1) == u'0')) {
        return false;
    }
    for (qsizetype i = 1; i < id.size(); ++i) {
        if (id.at(i) < u'0' || id.at(i) > u'9') {
            return false;
        }
    }
    return true;
}

bool isVerseGlossEdge(QChar c)
{
    return c.isSpace() || c == u',' || c == u'.' || c == u';' || c == u':' || c == u'·' || c == u'!' || c == u'?';
}

} // namespace

GrammarVerse::GrammarVerse(
    int chapterNumber, int verseNumber, bool hebrew, std::optional<VerseStructure> verseStructure, QList<GrammarWord> verseWords)
    : chapter(chapterNumber)
    , verse(verseNumber)
    , isHebrew(hebrew)
    , structure(std::move(verseStructure))
    , words(std::move(verseWords))
{
    // The loop reads the members, since the parameters were moved from above. One tag is appended
    // per word even when its code is empty, which keeps tag and word indexes equal.
    if (isHebrew) {
        hebrewTags.reserve(words.size());
    } else {
        greekTags.reserve(words.size());
    }
    for (const GrammarWord &word : words) {
        if (isHebrew) {
            hebrewTags.append(HebrewTag::parse(word.morph, word.raw));
        } else {
            greekTags.append(GreekTag::parse(word.morph));
        }
    }
}

// Built once from `words` and then kept, so a change to `words` after the first call would not
// show here.
const QHash<int, int> &GrammarVerse::byPosition() const
{
    if (!m_byPosition) {
        QHash<int, int> map;
        map.reserve(words.size());
        for (qsizetype i = 0; i < words.size(); ++i) {
            // A negative position names no token and gets no entry. With `insert`, a later word of
            // the same position replaces the earlier one.
            if (words.at(i).position >= 0) {
                map.insert(words.at(i).position, int(i));
            }
        }
        m_byPosition = std::move(map);
    }
    return *m_byPosition;
}

std::optional<int> GrammarVerse::wordAt(int position) const
{
    const QHash<int, int> &map = byPosition();
    const auto found = map.constFind(position);
    // When token 1 of three was left out, the words stand at positions 0 and 2: position 2 gives
    // index 1, and position 1 gives none.
    return found == map.constEnd() ? std::nullopt : std::optional<int>(*found);
}

const QList<QList<int>> &GrammarVerse::sentences() const
{
    if (!m_sentences) {
        QList<QList<int>> all;
        QList<int> current;
        for (int i = 0; i < int(words.size()); ++i) {
            current.append(i);
            // The closing word belongs to the sentence it ends. If word 2 of five words closes,
            // the result is [0, 1, 2] and [3, 4].
            if (closes(i)) {
                all.append(std::move(current));
                current = {};
            }
        }
        // Without this test, a verse whose last word closes its sentence would get an empty
        // sentence at the end.
        if (!current.isEmpty()) {
            all.append(std::move(current));
        }
        m_sentences = std::move(all);
    }
    return *m_sentences;
}

QString GrammarVerse::gloss(int index) const
{
    if (index < 0 || index >= words.size()) {
        return {};
    }
    return glossText(words.at(index).gloss, words.at(index).form);
}

QString GrammarVerse::q(int index) const
{
    // An index outside the verse gives the two quote marks with nothing between them.
    return kVerseOpenQuote + gloss(index) + kVerseCloseQuote;
}

QString GrammarVerse::qs(const QList<int> &indexes) const
{
    QStringList glosses;
    QStringList forms;
    for (const int index : indexes) {
        if (index < 0 || index >= words.size()) {
            continue;
        }
        // The empty fallback shows whether a word really has a gloss. As soon as one word has one,
        // words without are left out and not shown by form: glosses "the", none and "king" give
        // “the king”.
        if (const QString cleaned = glossText(words.at(index).gloss, QString()); !cleaned.isEmpty()) {
            glosses.append(cleaned);
        }
        forms.append(words.at(index).form);
    }
    const QStringList &shown = glosses.isEmpty() ? forms : glosses;
    return kVerseOpenQuote + shown.join(QLatin1Char(' ')) + kVerseCloseQuote;
}

bool GrammarVerse::strong(int index, const QString &id) const
{
    return index >= 0 && index < words.size() && words.at(index).strong == id;
}

QChar GrammarVerse::lastMark(int index) const
{
    if (index < 0 || index >= words.size()) {
        return {};
    }
    const QString &raw = words.at(index).raw;
    qsizetype end = raw.size();
    // Cuts the whole run of marks, not just one, so a raw text ending in ",¶" gives the comma.
    while (end > 0 && isVerseTrailingMark(raw.at(end - 1))) {
        --end;
    }
    return end > 0 ? raw.at(end - 1) : QChar();
}

bool GrammarVerse::closes(int index) const
{
    const QChar c = lastMark(index);
    // A comma does not end a sentence, and the null character of an empty or missing word matches
    // none of these marks.
    return c == u'.' || c == u';' || c == u'\u037E' || c == u'\u0387' || c == u'\u00B7';
}

std::optional<int> GrammarVerse::lookAhead(int first, int last, const std::function<bool(int)> &passes) const
{
    for (int j = std::max(first, 0); j <= last && j < words.size(); ++j) {
        // The word is tested before its punctuation, so a hit that itself closes the sentence
        // still counts; only the words beyond it are out of reach.
        if (passes(j)) {
            return j;
        }
        if (closes(j)) {
            break;
        }
    }
    return std::nullopt;
}

bool GrammarVerse::operator==(const GrammarVerse &other) const
{
    // The parsed tags and the cached lookups are left out: they follow from the words and the
    // language, and whether a lookup has been used must not make equal verses differ.
    return chapter == other.chapter && verse == other.verse && isHebrew == other.isHebrew && structure == other.structure
        && words == other.words;
}

QString glossText(const QString &gloss, const QString &fallback)
{
    QString text = CorpusGloss::plain(gloss);
    text.replace(QStringLiteral("/ "), QStringLiteral(" "));
    text.replace(QLatin1Char('/'), QLatin1Char(' '));
    text = text.simplified();
    qsizetype start = 0;
    qsizetype end = text.size();
    // Only the ends are cut, and inner punctuation stays: "Lord, God." becomes "Lord, God".
    while (start < end && isVerseGlossEdge(text.at(start))) {
        ++start;
    }
    while (end > start && isVerseGlossEdge(text.at(end - 1))) {
        --end;
    }
    text = text.mid(start, end - start).trimmed();
    return text.isEmpty() ? fallback : text;
}

GrammarVerse grammarVerseOfRow(
    const LexemeVerse &row, std::optional<int> editionMask, bool isHebrew, const std::optional<VerseStructure> &structure)
{
    QList<GrammarWord> words;
    words.reserve(row.tokens.size());
    for (qsizetype i = 0; i < row.tokens.size(); ++i) {
        const LexemeToken &token = row.tokens.at(i);
        // The mask is a set of bits, and one shared bit is enough to keep the token. Hebrew rows
        // ignore it, and no mask keeps every edition.
        if (!isHebrew && editionMask && (token.editions & *editionMask) == 0) {
            continue;
        }
        QString form = token.displayForm();
        if (form.isEmpty()) {
            continue;
        }
        QString strong;
        if (isVerseNormalStrong(token.strong)) {
            strong = token.strong;
        } else if (!token.strong.isEmpty()) {
            // The id's own first letter picks the prefix, whatever the verse's language; an id
            // that does not start with H is treated as Greek.
            const bool hebrewId = token.strong.trimmed().toUpper().startsWith(QLatin1Char('H'));
            strong = normalizeStrongId(token.strong, hebrewId ? QLatin1Char('H') : QLatin1Char('G'));
        }
        // The index is the list's size before this append, the position is the place in the row.
        // If token 1 of four is dropped, the indexes are 0, 1, 2 and the positions 0, 2, 3.
        words.append(GrammarWord{int(words.size()), int(i), std::move(form), token.text, std::move(strong), token.morph, token.gloss});
    }
    return GrammarVerse(row.chapter, row.verse, isHebrew, structure, std::move(words));
}
