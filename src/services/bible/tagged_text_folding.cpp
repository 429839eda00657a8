// The folding of Greek and Hebrew words that every comparison of source-language text
// shares, and the shaping of tagged rows into tokens.

#include "services/bible/tagged_text_service.h"
#include "services/bible/tagged_text_shaping.h"

#include <array>
#include <utility>

namespace {

// The Hebrew maqaf, a hyphen-like mark that joins words.
constexpr char16_t kMaqaf = 0x05BE;

bool isHebrewBlock(char16_t c)
{
    return c >= 0x0590 && c <= 0x05FF;
}

// Greek Extended letters with oxia and their canonically equal letters with tonos.
char16_t oxiaToTonos(char16_t c)
{
    // The last pair differs from the rest: it maps the prosgegrammeni to a plain iota. The list is
    // searched one by one, which costs little because only the table constructor does it.
    static constexpr std::pair<char16_t, char16_t> pairs[] = {
        {0x1F71, 0x03AC},
        {0x1F73, 0x03AD},
        {0x1F75, 0x03AE},
        {0x1F77, 0x03AF},
        {0x1F79, 0x03CC},
        {0x1F7B, 0x03CD},
        {0x1F7D, 0x03CE},
        {0x1FBB, 0x0386},
        {0x1FC9, 0x0388},
        {0x1FCB, 0x0389},
        {0x1FD3, 0x0390},
        {0x1FDB, 0x038A},
        {0x1FE3, 0x03B0},
        {0x1FEB, 0x038E},
        {0x1FF9, 0x038C},
        {0x1FFB, 0x038F},
        {0x1FBE, 0x03B9},
    };
    for (const auto &[oxia, tonos] : pairs) {
        if (c == oxia) {
            return tonos;
        }
    }
    return c;
}

// Base letters for the Greek and Greek Extended blocks (0 = dropped), built once from
// the Unicode decompositions so the per-character work is one table look-up.
class GreekFoldTable
{
public:
    GreekFoldTable()
    {
        m_greek.fill(0);
        m_extended.fill(0);
        for (char16_t c = 0x0370; c <= 0x03FF; ++c) {
            // The ranges are wider than the letters in them. 0x0387, a punctuation mark, falls in
            // the accented range, but baseLetter turns it into 0.
            const bool capital = c >= 0x0391 && c <= 0x03A9;
            const bool accented = (c >= 0x0386 && c <= 0x03B0) || (c >= 0x03CA && c <= 0x03CE);
            const bool plain = c >= 0x03B1 && c <= 0x03C9;
            if (plain) {
                m_greek[c - 0x0370] = c;
            } else if (capital || accented) {
                m_greek[c - 0x0370] = baseLetter(c);
            }
        }
        // Must follow the loop, which stored the final sigma as itself; with this both sigmas fold
        // alike. The next symbol lies outside all three ranges and would otherwise stay 0.
        m_greek[0x03C2 - 0x0370] = 0x03C3; // final sigma
        m_greek[0x03F4 - 0x0370] = 0x03B8; // capital theta symbol
        // Oxia letters (and the prosgegrammeni) are read as their tonos forms first.
        for (char16_t c = 0x1F00; c <= 0x1FFC; ++c) {
            const char16_t tonos = oxiaToTonos(c);
            m_extended[c - 0x1F00] = tonos == c ? baseLetter(c) : baseLetter(tonos);
        }
    }

    char16_t fold(char16_t c) const
    {
        // The range tests keep the index inside the arrays. Anything outside both blocks gives 0,
        // so blanks, digits and Latin letters are dropped by foldGreek.
        if (c >= 0x0370 && c <= 0x03FF) {
            return m_greek[c - 0x0370];
        }
        if (c >= 0x1F00 && c <= 0x1FFF) {
            return m_extended[c - 0x1F00];
        }
        return 0;
    }

private:
    // The lower-case letter a character decomposes to with its marks dropped, or 0 when
    // it is no letter (breathings, koronis and other spacing marks) or unassigned.
    static char16_t baseLetter(char16_t c)
    {
        const QChar ch(c);
        if (!ch.isLetter()) {
            return 0;
        }
        // Canonical decomposition puts the base letter first and its marks after it, so the first
        // character is enough: 0x1F84, an alpha with three marks, gives 0x03B1.
        const QString decomposed = QString(ch).normalized(QString::NormalizationForm_D);
        if (decomposed.isEmpty()) {
            return 0;
        }
        char16_t base = decomposed.at(0).toLower().unicode();
        if (base == 0x03C2) {
            base = 0x03C3;
        }
        return (base >= 0x03B1 && base <= 0x03C9) ? base : 0;
    }

    std::array<char16_t, 0x0400 - 0x0370> m_greek{};
    std::array<char16_t, 0x2000 - 0x1F00> m_extended{};
};

// Built on the first Greek folding and shared from then on; it is constant, so callers can only
// read it.
const GreekFoldTable &greekFoldTable()
{
    static const GreekFoldTable table;
    return table;
}

QString foldHebrew(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // This range holds the points and accents, and the maqaf too. What is neither here nor a
        // letter below is dropped as well, so blanks vanish. Final letter forms are kept as they
        // are, unlike the Greek final sigma.
        if (c >= 0x0591 && c <= 0x05C7) {
            continue;
        }
        if ((c >= 0x05D0 && c <= 0x05EA) || (c >= 0x05F0 && c <= 0x05F2)) {
            out.append(ch);
        }
    }
    return out;
}

QString foldGreek(const QString &text)
{
    const GreekFoldTable &table = greekFoldTable();
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t folded = table.fold(ch.unicode());
        if (folded != 0) {
            out.append(QChar(folded));
        }
    }
    return out;
}

// Tagged forms mark morpheme seams with "/" and escape joiners with a backslash; both
// go before folding.
QString stripMarkup(const QString &form)
{
    QString out;
    out.reserve(form.size());
    for (qsizetype i = 0; i < form.size(); ++i) {
        const QChar ch = form.at(i);
        if (ch == QLatin1Char('\\')) {
            // Skips the escaped character along with its backslash, so "a/b\-c" becomes "abc". A
            // backslash at the very end just ends the loop.
            ++i;
            continue;
        }
        if (ch == QLatin1Char('/')) {
            continue;
        }
        out.append(ch);
    }
    return out;
}

// Has to see the raw form, because stripMarkup removes both the backslash and the maqaf after it.
bool continuesWithMaqaf(const QString &form)
{
    return form.size() >= 2 && form.at(form.size() - 1).unicode() == kMaqaf && form.at(form.size() - 2) == QLatin1Char('\\');
}

} // namespace

QString TaggedTextService::normalizeAncient(const QString &text)
{
    for (const QChar ch : text) {
        // A single character of the Hebrew block anywhere sends the whole text to foldHebrew,
        // which then drops any Greek in it.
        if (isHebrewBlock(ch.unicode())) {
            return foldHebrew(text);
        }
    }
    return foldGreek(text);
}

bool TaggedTextService::hasAncientScript(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Tests blocks, not letters, so a lone maqaf counts although it folds to an empty string.
        if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF) || isHebrewBlock(c)) {
            return true;
        }
    }
    return false;
}

// Gives each word its own token, and adds one joined token after each run of words linked by
// maqaf. Rows A and B, where A ends in an escaped maqaf, yield A, B and AB in that order. Rows are
// expected verse by verse, since a change of verse ends the run.
QMap<int, QList<TaggedToken>> shapeChapterTokens(const QList<TaggedRow> &rows)
{
    QMap<int, QList<TaggedToken>> verses;
    std::optional<int> currentVerse;
    QStringList runParts;
    QString runStrong;

    const auto flush = [&] {
        // A run of one word is already in the list as its own token, so only longer runs add a
        // joined one.
        if (runParts.size() > 1 && currentVerse) {
            verses[*currentVerse].append(TaggedToken{runParts.join(QString()), runStrong});
        }
        runParts.clear();
        runStrong.clear();
    };

    for (const TaggedRow &row : rows) {
        if (!currentVerse || *currentVerse != row.verse) {
            // Comes before the verse is changed, so that an open run is filed under the verse it
            // began in.
            flush();
            currentVerse = row.verse;
        }
        const QString folded = TaggedTextService::normalizeAncient(stripMarkup(row.form));
        if (!folded.isEmpty()) {
            verses[row.verse].append(TaggedToken{folded, row.strong});
            runParts.append(folded);
            // The joined token carries the last value in the run that is not empty.
            if (!row.strong.isEmpty()) {
                runStrong = row.strong;
            }
        }
        // Also reached for a row that folded to nothing, so such a row can end a run or keep it
        // open.
        if (!continuesWithMaqaf(row.form)) {
            flush();
        }
    }
    // Closes a run still open because the last row ended in a maqaf.
    flush();
    return verses;
}

// Keys are the folded word, a bar and its zero-based occurrence. If "x" occurs twice and only the
// second has a value, the map holds just "x|1": a token without one is still counted, so later
// numbers do not shift.
QHash<QString, QString> strongMapForTokens(const QList<TaggedToken> &tokens)
{
    QHash<QString, QString> map;
    QHash<QString, int> seen;
    for (const TaggedToken &token : tokens) {
        const int occurrence = seen.value(token.norm);
        seen.insert(token.norm, occurrence + 1);
        if (!token.strong.isEmpty()) {
            map.insert(token.norm + QLatin1Char('|') + QString::number(occurrence), token.strong);
        }
    }
    return map;
}
