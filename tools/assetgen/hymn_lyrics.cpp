/*
 * Lays the words of each w: line on the melody's notes and makes the catalogue's text from the
 * result. underlay walks a line's characters beside a position among the singable notes, and gives
 * each line a stanza from its own number or from the music line before. highestStanza and
 * lyricsText take those rows as they come. lyricsText gathers them into stanzas and refrains, adds
 * the extra stanzas, and picks the first line of verse by the meter. Both the inherited stanzas
 * and the grouping of refrains rest on the rows being in source order.
 */
#include "hymn_lyrics.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace HymnLyrics {

namespace {

using LyricToken = Syllable;

// "1. A", "2.", "1(alt). Come", "3, Each": the stanza number and the prefix drawn before
// the words.
bool lyricStanzaNumber(const QString &firstSyllable, int &number, QString &prefix, QString &rest)
{
    // The second group is lazy and stops at the first space: "1(alt). Come" gives "1", "(alt)."
    // and "Come". For a token without a space it takes all that follows the digits.
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)(\\S*?)(?:\\s+(.*))?$"));
    const QRegularExpressionMatch m = numbered.match(firstSyllable);
    if (!m.hasMatch()) {
        return false;
    }
    const QString tail = m.captured(2);
    // A bare number must end in a mark ("2."), a number with words after it may carry
    // anything up to the space ("1(alt).").
    if (m.captured(3).isEmpty() && !(tail == QLatin1String(".") || tail == QLatin1String(")") || tail == QLatin1String(","))) {
        return false;
    }
    number = m.captured(1).toInt();
    rest = m.captured(3);
    // The prefix is what is left of the syllable once the words are cut from its end, space
    // included: "1. A" gives "1. ". A bare "2." gives an empty prefix and empty words, so only the
    // true result tells that it was a number.
    prefix = rest.isEmpty() ? QString() : firstSyllable.left(firstSyllable.size() - rest.size());
    // Zero is no stanza, and a number too long for an int also reads as zero. The out parameters
    // may be set even when the answer is false, so use them only after true.
    return number > 0;
}

// Joins syllables into words: "glo" with hyphenAfter and "ry" give "glory". The spaces put in
// after empty tokens and after the last word are removed by simplified().
QString lyricWords(const QList<LyricToken> &tokens)
{
    QString out;
    for (int k = 0; k < tokens.size(); ++k) {
        const LyricToken &token = tokens[k];
        out += token.text;
        if (token.hyphenAfter) {
            continue;
        }
        // A syllable with a hyphen of its own joins a lower-case one: "ever-" and "more" give
        // "ever-more", while "ever-" before "Lord" keeps the space.
        if (token.literalHyphenEnd && k + 1 < tokens.size() && !tokens[k + 1].text.isEmpty() && tokens[k + 1].text[0].isLower()) {
            continue;
        }
        out += QLatin1Char(' ');
    }
    // A word that goes on in the next music line keeps its hyphen.
    if (!tokens.isEmpty() && tokens.last().hyphenAfter && !tokens.last().text.isEmpty()) {
        out += QLatin1Char('-');
    }
    return out.simplified();
}

// Syllables of the first line of verse: `count` of them, then on to the end of the word.
QString lyricFirstLine(const QList<const Row *> &rows, int count)
{
    QList<LyricToken> tokens;
    int seen = 0;
    for (const Row *row : rows) {
        for (const Syllable &token : row->syllables) {
            tokens.append(token);
            ++seen;
            // With a count of 8 and an eighth syllable that ends inside a word, the ninth is taken
            // too. The count runs on from row to row, since a line of verse may span two music
            // lines.
            if (seen >= count && !token.hyphenAfter) {
                QString line = lyricWords(tokens);
                // Only a comma, semicolon or colon is cut from the end; a full stop or exclamation
                // mark stays. If the rows run out before the count is reached, the words are
                // returned with their marks.
                while (!line.isEmpty() && QStringLiteral(",;:").contains(line.back())) {
                    line.chop(1);
                }
                return line;
            }
        }
    }
    return lyricWords(tokens);
}

// Syllables in the first line of verse: "8 6 8 6" gives 8, "S.M." gives 6. Zero means that the
// meter does not tell, and lyricsText then takes the whole first row.
int lyricMeterFirstCount(const QString &meter)
{
    const QString m = meter.trimmed().toUpper();
    if (m.startsWith(QLatin1String("L.M")) || m.startsWith(QLatin1String("C.M"))) {
        return 8;
    }
    if (m.startsWith(QLatin1String("S.M"))) {
        return 6;
    }
    static const QRegularExpression first(QStringLiteral("^(\\d+)"));
    const QRegularExpressionMatch match = first.match(m);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

QList<Row> underlay(const AbcMusic::Voice &melody)
{
    QList<Row> rows;
    std::map<int, int> indexInLine;
    QList<std::optional<int>> previous; // stanzas of the last music line with words
    int previousLine = -1;
    QList<std::optional<int>> current;
    for (const AbcMusic::LyricLine &line : melody.lyrics) {
        // A new music line begins: the stanzas of the one just finished become the ones to inherit
        // from. This needs the lyric lines of one music line to stand together.
        if (line.line != previousLine && !current.isEmpty()) {
            previous = current;
            current.clear();
        }
        if (line.line != previousLine) {
            previousLine = line.line;
        }
        // Indexes of the notes in this music line that can carry a syllable, in rising order.
        // Overlay notes and rests are left out, so a syllable does not use up its turn on them.
        QList<int> eligible;
        for (int n = 0; n < melody.notes.size(); ++n) {
            const AbcMusic::Note &note = melody.notes[n];
            if (note.line == line.line && !note.overlay && !note.rest) {
                eligible.append(n);
            }
        }
        Row row;
        row.line = line.line;
        row.index = indexInLine[line.line]++;
        row.sourceRow = line.row;
        const QString text = QString::fromUtf8(line.text).trimmed();
        QList<LyricToken> tokens;
        // Counts places in eligible, not notes of the voice. It may run past the end when a line
        // has more syllables than notes.
        int pos = 0;
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            // A hyphen gets here only when it does not directly follow a syllable, as that one is
            // taken with the token. In "Glo--ry" the first hyphen belongs to "Glo" on place 0, the
            // second passes over place 1, and "ry" falls on place 2.
            if (c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('-')) {
                ++pos;
                ++i;
                continue;
            }
            if (c == QLatin1Char('|')) {
                // On to the first note after the next bar.
                const int from = pos < eligible.size() ? eligible[pos] : int(melody.notes.size());
                int barNote = int(melody.notes.size());
                for (const AbcMusic::Bar &bar : melody.bars) {
                    if (bar.noteIndex > from - 1 && bar.noteIndex > (pos > 0 ? eligible[pos - 1] : -1)) {
                        barNote = bar.noteIndex;
                        break;
                    }
                }
                // With the next free note 2 and a bar before note 4, notes 2 and 3 are left
                // without a syllable. If note 3 has just been sung, the same bar is found and no
                // note is passed over. With no bar ahead, the rest of the line is.
                while (pos < eligible.size() && eligible[pos] < barNote) {
                    ++pos;
                }
                ++i;
                continue;
            }
            LyricToken token;
            while (i < text.size() && !text[i].isSpace() && !QStringLiteral("-_*|").contains(text[i])) {
                // The escaped hyphen must be seen before the loop meets the "-" itself, which
                // would end the syllable. The flag is cleared by any later character, so it stays
                // set only when that hyphen comes last.
                if (text[i] == QLatin1Char('\\') && i + 1 < text.size() && text[i + 1] == QLatin1Char('-')) {
                    token.text += QLatin1Char('-');
                    i += 2;
                    token.literalHyphenEnd = true;
                    continue;
                }
                token.literalHyphenEnd = false;
                token.text += text[i] == QLatin1Char('~') ? QChar(QLatin1Char(' ')) : text[i];
                ++i;
            }
            if (i < text.size() && text[i] == QLatin1Char('-')) {
                token.hyphenAfter = true;
                ++i;
            }
            // Only the first token of a line can carry the stanza number. "1.~A" arrives here as
            // "1. A": firstText keeps it whole, while the token goes on as "A".
            if (tokens.isEmpty()) {
                row.firstText = token.text;
                row.firstNote = pos < eligible.size() ? eligible[pos] : -1;
                int number = 0;
                QString prefix;
                QString rest;
                if (lyricStanzaNumber(token.text, number, prefix, rest)) {
                    row.stanza = number;
                    row.numbered = true;
                    row.numberPrefix = prefix;
                    token.text = rest;
                }
            }
            // A syllable needs both a note and text. A bare "2." uses up a place but gives no
            // syllable, and words past the last note are left out here yet still reach row.words
            // through tokens.
            if (pos < eligible.size() && !token.text.isEmpty()) {
                token.note = eligible[pos];
                row.syllables.append(token);
            }
            tokens.append(token);
            ++pos;
        }
        row.words = lyricWords(tokens);
        if (!row.stanza) {
            // An unnumbered line sings the stanza of the line above it in the music line
            // before, unless a single line follows several: a refrain all stanzas share.
            int linesHere = 0;
            for (const AbcMusic::LyricLine &other : melody.lyrics) {
                linesHere += other.line == line.line ? 1 : 0;
            }
            // After a music line with three stanzas, a single unnumbered line gets none and is a
            // refrain. The next single line then inherits that lack of a stanza, so a refrain may
            // run over several music lines. After a music line with one stanza, the single line
            // goes on with it.
            const bool sharedRefrain = linesHere == 1 && previous.size() > 1;
            if (!sharedRefrain && row.index < previous.size() && previous[row.index]) {
                row.stanza = previous[row.index];
            }
        }
        // Inherited stanzas are stored as well, so one number at the head of the hymn carries on
        // from music line to music line.
        current.append(row.stanza);
        rows.append(row);
    }
    return rows;
}

int highestStanza(const AbcMusic::Tune &tune, const QList<Row> &rows)
{
    int highest = 0;
    for (const Row &row : rows) {
        if (row.stanza) {
            highest = std::max(highest, *row.stanza);
        }
    }
    // The mark must follow the digits directly: "6.The earth" counts, "6 The earth" does not.
    static const QRegularExpression numbered(QStringLiteral("^\\s*(\\d+)[.,)]"));
    for (const QByteArray &line : tune.extraLyrics) {
        const QRegularExpressionMatch m = numbered.match(QString::fromUtf8(line));
        if (m.hasMatch()) {
            highest = std::max(highest, m.captured(1).toInt());
        }
    }
    return highest;
}

Text lyricsText(const QList<Row> &rows, const QStringList &extraStanzas, const QString &meter)
{
    Text out;
    // Sorted by number, so the stanzas come out in numerical order whatever order the rows name
    // them in.
    std::map<int, QStringList> verses;
    std::map<int, int> verseFirstLine;
    struct Run
    {
        int firstLine = 0;
        int lastLine = 0;
        QStringList lines;
    };
    QList<Run> refrains;
    for (const Row &row : rows) {
        if (row.words.isEmpty()) {
            continue;
        }
        if (row.numberPrefix.contains(QLatin1String("(alt)"))) {
            // Another text for a stanza ("1(alt)."): the stanza keeps its own.
            out.notes.append(QStringLiteral("alternative text left out: %1").arg(row.words.left(24)));
            continue;
        }
        if (row.stanza) {
            verses[*row.stanza].append(row.words);
            if (!verseFirstLine.count(*row.stanza)) {
                verseFirstLine[*row.stanza] = row.line;
            }
        } else if (!refrains.isEmpty() && row.line <= refrains.last().lastLine + 1) {
            refrains.last().lines.append(row.words);
            refrains.last().lastLine = row.line;
        } else {
            refrains.append({row.line, row.line, {row.words}});
        }
    }
    // One block of each distinct refrain.
    QList<Run> distinct;
    for (const Run &run : refrains) {
        if (std::none_of(distinct.begin(), distinct.end(), [&](const Run &d) { return d.lines == run.lines; })) {
            distinct.append(run);
        }
    }

    struct Block
    {
        bool refrain = false;
        QStringList lines;
    };
    QList<Block> verseBlocks;
    for (const auto &[number, lines] : verses) {
        Block block;
        block.lines = lines;
        // The number was cut from the words in underlay and is put back here in one form, so "3,
        // Each" becomes "3. Each". Each stanza in the map has at least one line, so the index is
        // valid.
        block.lines[0] = QString::number(number) + QStringLiteral(". ") + block.lines[0];
        verseBlocks.append(block);
    }
    // "6.The earth / The sun" gives "6" and "The earth / The sun", which the split at "/" turns
    // into two lines, the first "6. The earth". The dot matches line breaks too, and simplified()
    // later makes them spaces.
    static const QRegularExpression extraNumber(
        QStringLiteral("^\\s*(\\d+)\\s*[.,)]?\\s*(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    QList<Block> extraBlocks;
    for (const QString &stanza : extraStanzas) {
        QString text = stanza.trimmed();
        QString number;
        const QRegularExpressionMatch m = extraNumber.match(text);
        if (m.hasMatch()) {
            number = m.captured(1);
            text = m.captured(2);
        }
        QStringList lines;
        for (const QString &line : text.split(QLatin1Char('/'))) {
            if (!line.trimmed().isEmpty()) {
                lines.append(line.simplified());
            }
        }
        if (lines.isEmpty()) {
            continue;
        }
        if (!number.isEmpty()) {
            lines[0] = number + QStringLiteral(". ") + lines[0];
        }
        extraBlocks.append({false, lines});
    }
    // The stanza reader drops one-line stanzas once any stanza has several lines: a
    // one-line underlay (a tune of one music line) then takes its extra stanzas on one
    // line each, so that no stanza is lost.
    const bool oneLineUnderlay
        = !verseBlocks.isEmpty() && std::all_of(verseBlocks.begin(), verseBlocks.end(), [](const Block &b) { return b.lines.size() == 1; });
    if (oneLineUnderlay) {
        for (Block &block : extraBlocks) {
            if (block.lines.size() > 1) {
                block.lines = QStringList{block.lines.join(QLatin1Char(' '))};
                out.notes.append(QStringLiteral("extra stanza on one line: %1").arg(block.lines[0].left(24)));
            }
        }
    }

    QList<Block> blocks;
    const int firstVerseLine = verseFirstLine.empty() ? 0 : verseFirstLine.begin()->second;
    bool refrainsPlaced = false;
    // All refrains go in together and once: before the stanzas when the first of them is sung
    // above the lowest stanza's first line, otherwise after the first stanza. Without underlaid
    // stanzas they come just before the extra ones.
    auto placeRefrains = [&] {
        for (const Run &run : distinct) {
            blocks.append({true, QStringList{QStringLiteral("Refrain:")} + run.lines});
        }
        refrainsPlaced = true;
    };
    if (!distinct.isEmpty() && distinct.first().firstLine < firstVerseLine) {
        placeRefrains();
    }
    for (int k = 0; k < verseBlocks.size(); ++k) {
        blocks.append(verseBlocks[k]);
        if (k == 0 && !refrainsPlaced) {
            placeRefrains();
        }
    }
    if (!refrainsPlaced) {
        placeRefrains();
    }
    blocks.append(extraBlocks);

    QStringList texts;
    int verseCount = 0;
    bool anyLong = false;
    for (const Block &block : blocks) {
        texts.append(block.lines.join(QLatin1Char('\n')));
        if (!block.refrain) {
            ++verseCount;
            anyLong = anyLong || block.lines.size() > 1;
        }
    }
    for (const Block &block : blocks) {
        if (!block.refrain && anyLong && block.lines.size() == 1) {
            // The stanza stays in the text and is only taken off the count, to agree with the
            // reader that drops it.
            --verseCount;
            out.notes.append(QStringLiteral("one-line stanza among longer ones: %1").arg(block.lines[0].left(24)));
        }
        static const QRegularExpression cue(
            QStringLiteral("\\b(refrain|chorus)\\b[\\])]?\\s*[:.]?\\s*$"), QRegularExpression::CaseInsensitiveOption);
        // Such a stanza, for example one that ends in "(Refrain)", is only noted; its text is kept
        // with the cue.
        if (!block.refrain && cue.match(block.lines.last()).hasMatch()) {
            out.notes.append(QStringLiteral("a stanza ends in a refrain cue: %1").arg(block.lines.last().right(24)));
        }
    }
    out.lyrics = texts.join(QStringLiteral("\n\n"));
    // Counts stanza blocks other than refrains, including extra stanzas that carry no number.
    out.numberedStanzas = verseCount;

    // The first line of verse: stanza 1, or the refrain that opens the hymn.
    QList<const Row *> opening;
    for (const Row &row : rows) {
        const bool first = row.stanza && *row.stanza == (verses.empty() ? 1 : verses.begin()->first);
        const bool leadingRefrain = !row.stanza && row.line < firstVerseLine;
        if (first || leadingRefrain) {
            opening.append(&row);
        }
    }
    if (opening.isEmpty()) {
        // No numbered stanza: the words begin with the first line under each music line.
        for (const Row &row : rows) {
            if (row.index == 0 && !row.words.isEmpty()) {
                opening.append(&row);
            }
        }
    }
    // The sort is stable, so rows of the same music line keep their source order.
    std::stable_sort(opening.begin(), opening.end(), [](const Row *a, const Row *b) { return a->line < b->line; });
    const int count = lyricMeterFirstCount(meter);
    if (!opening.isEmpty()) {
        out.firstLine = count > 0 ? lyricFirstLine(opening, count) : opening.first()->words;
    }
    return out;
}

} // namespace HymnLyrics
