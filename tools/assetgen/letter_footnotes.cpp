/*
 * Turns two tab-separated tables into checked scripture references: a verse list becomes a lookup
 * of the last verse per chapter, and a footnote table becomes footnotes grouped by letter. The
 * lookup has to be built first, because reading the footnotes tests both ends of each reference
 * against it. Malformed input ends the run through failGeneration, whereas a well-formed reference
 * outside the numbering is only set aside in a list.
 */
#include "letter_footnotes.h"

#include "book_codes.h"
#include "generator_failure.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QList<QByteArray> footnoteTableLines(const QByteArray &tsv)
{
    // The newline that ends the file would otherwise count as one more row. Only trailing empty
    // lines go; one in the middle stays and makes the callers fail.
    QList<QByteArray> lines = tsv.split('\n');
    while (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

int footnoteNumber(const QByteArray &field, bool *ok)
{
    // toInt gives 0 on failure, so the flag is the only way to tell a bad field from a real 0,
    // which is accepted here.
    const int value = field.toInt(ok);
    *ok = *ok && value >= 0;
    return value;
}

} // namespace

EnglishVersification EnglishVersification::fromBsbVerses(const QByteArray &tsv)
{
    EnglishVersification versification;
    const QList<QByteArray> lines = footnoteTableLines(tsv);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        bool chapterOk = false;
        bool verseOk = false;
        // With fewer than four fields the flags stay false, so a short line ends in the failure
        // below.
        const int chapter = fields.size() >= 4 ? fields[2].toInt(&chapterOk) : 0;
        const int verse = fields.size() >= 4 ? fields[3].toInt(&verseOk) : 0;
        const SourceBook *book = fields.isEmpty() ? nullptr : BookCodes::byUsfm(QString::fromLatin1(fields[0]));
        if (!book || !chapterOk || !verseOk || chapter < 1 || verse < 1) {
            failGeneration(QStringLiteral("bsb_verses.tsv line %1 does not read as book, name, chapter, verse").arg(i + 1));
        }
        // Chapters not yet seen are filled with 0, and taking the maximum makes row order
        // irrelevant: verses 5, 18, 7 of chapter 3 leave [0, 0, 18].
        QList<int> &chapters = versification.m_lastVerse[book->id];
        if (chapters.size() < chapter) {
            chapters.resize(chapter, 0);
        }
        chapters[chapter - 1] = std::max(chapters[chapter - 1], verse);
    }
    return versification;
}

bool EnglishVersification::has(const QString &bookId, int chapter, int verse) const
{
    const auto found = m_lastVerse.constFind(bookId);
    if (found == m_lastVerse.cend() || chapter < 1 || chapter > found->size() || verse < 1) {
        return false;
    }
    // A missing chapter holds 0 and so refuses verse 1 and up. Only the upper bound is known: a
    // verse number skipped inside a chapter still counts as present.
    return verse <= found->at(chapter - 1);
}

std::optional<LetterFootnoteTable::OsisReading> LetterFootnoteTable::readOsisReference(const QString &text)
{
    // The second half must repeat book and chapter: "1Cor.2.9-1Cor.2.10" matches, "1Cor.2.9-10"
    // does not.
    static const QRegularExpression form(QStringLiteral("^([1-3]?[A-Za-z]+)\\.(\\d+)\\.(\\d+)(?:-([1-3]?[A-Za-z]+)\\.(\\d+)\\.(\\d+))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    OsisReading reading{match.captured(1), match.captured(2).toInt(), match.captured(3).toInt(), match.captured(3).toInt()};
    if (match.hasCaptured(4)) {
        // A range stays within one chapter of one book.
        if (match.captured(4) != reading.book || match.captured(5).toInt() != reading.chapter) {
            return std::nullopt;
        }
        reading.verseEnd = match.captured(6).toInt();
        if (reading.verseEnd < reading.verseStart) {
            return std::nullopt;
        }
    }
    return reading;
}

LetterFootnotes LetterFootnoteTable::read(const QByteArray &tsv, const EnglishVersification &versification)
{
    static const QByteArray header = "letter_id\tsection_id\tparagraph\tnote\tnote_text\trefs";
    const QList<QByteArray> lines = footnoteTableLines(tsv);
    // Columns are read by position, so a renamed or reordered header must stop the run before
    // values land in the wrong field.
    if (lines.isEmpty() || lines.first() != header) {
        failGeneration(QStringLiteral("paragraph_notes.tsv: the first line is not the header \"%1\"").arg(QString::fromLatin1(header)));
    }
    LetterFootnotes notes;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        const QString letterId = fields.isEmpty() ? QString() : QString::fromUtf8(fields[0]);
        const auto fail = [&](const QString &why) {
            failGeneration(QStringLiteral("paragraph_notes.tsv line %1 (letter %2): %3").arg(i + 1).arg(letterId, why));
        };
        if (fields.size() != 6) {
            fail(QStringLiteral("%1 fields, not 6").arg(fields.size()));
        }
        LetterFootnote note;
        note.letterId = letterId;
        note.sectionId = QString::fromUtf8(fields[1]);
        bool paragraphOk = false;
        bool noteOk = false;
        note.paragraph = footnoteNumber(fields[2], &paragraphOk);
        note.note = footnoteNumber(fields[3], &noteOk);
        if (letterId.isEmpty() || note.sectionId.isEmpty() || !paragraphOk || !noteOk) {
            fail(QStringLiteral("no letter, section, paragraph index or note number"));
        }
        note.text = QString::fromUtf8(fields[4]);
        const QString refs = QString::fromUtf8(fields[5]);
        // An empty field leaves the note without references. Nothing is trimmed, so a space after
        // a comma makes the next reference fail.
        for (const QString &text : refs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const std::optional<OsisReading> reading = readOsisReference(text);
            const SourceBook *book = reading ? BookCodes::byOsis(reading->book) : nullptr;
            if (!book) {
                fail(QStringLiteral("\"%1\" does not read as a reference").arg(text));
            }
            // Both ends lie in one chapter, so testing them covers the range. In a chapter of 20
            // verses, 19-21 is dropped whole, not cut to 19-20.
            if (!versification.has(book->id, reading->chapter, reading->verseStart)
                || !versification.has(book->id, reading->chapter, reading->verseEnd)) {
                notes.dropped.append(text);
                continue;
            }
            note.references.append({book->id, reading->chapter, reading->verseStart, reading->verseEnd});
        }
        // Counted before the move below empties the note. A note whose references were all dropped
        // is still kept and counted.
        notes.references += int(note.references.size());
        ++notes.notes;
        notes.byLetter[letterId].append(std::move(note));
    }
    return notes;
}
