#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The editors' footnotes of the early-church letters, each joined to the paragraph its
// marker stands in (letters_early_church/paragraph_notes.tsv), with the scripture
// references read from them.

// Which verses the common English numbering has: the last verse of every chapter, by book
// id. Read from the BSB verse table (bsb/bsb_verses.tsv: book code, book name, chapter,
// verse, text), the numbering the footnotes' references were read against.
class EnglishVersification
{
public:
    // Throws std::runtime_error on a line that does not read.
    static EnglishVersification fromBsbVerses(const QByteArray &tsv);

    bool isEmpty() const { return m_lastVerse.isEmpty(); }
    bool has(const QString &bookId, int chapter, int verse) const;

private:
    // Book id → chapter (from 1) → its last verse; 0 where a chapter is missing.
    QHash<QString, QList<int>> m_lastVerse;
};

// A passage one footnote cites: one verse, or verses of one chapter.
struct LetterFootnoteReference
{
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0; // equal to verseStart for one verse

    bool operator==(const LetterFootnoteReference &) const = default;
};

// One footnote where it stands: the letter, its section, the paragraph's index in that
// section, the edition's note number and its text, and the passages read from it.
struct LetterFootnote
{
    QString letterId;
    QString sectionId;
    int paragraph = 0;
    int note = 0;
    QString text;
    QList<LetterFootnoteReference> references;
};

struct LetterFootnotes
{
    // Letter id → its footnotes, in the table's order.
    QHash<QString, QList<LetterFootnote>> byLetter;
    int notes = 0;
    int references = 0;
    // The readings naming a verse the numbering lacks, left out ("Ps.151.1").
    QStringList dropped;
};

namespace LetterFootnoteTable {

// Reads the table (a header line, then letter_id, section_id, paragraph, note, note_text
// and refs, tab-separated, no quoting). A reference the numbering lacks is dropped and
// listed (so is one of a book the numbering does not hold, a deuterocanonical book); a
// line without six fields, a paragraph or note that is no number, and a reference that
// does not read as "Book.chapter.verse" or a range within one chapter of a known book fail
// the run with the letter id. Throws std::runtime_error.
LetterFootnotes read(const QByteArray &tsv, const EnglishVersification &versification);

// "Matt.16.24" or "1Cor.2.9-1Cor.2.10"; none when the text is no such reference. The
// book is kept as the table writes it (an OSIS code).
struct OsisReading
{
    QString book;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;
};
std::optional<OsisReading> readOsisReference(const QString &text);

} // namespace LetterFootnoteTable
