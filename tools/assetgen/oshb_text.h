#pragma once

#include "generated_bible.h"
#include "lemma_glosses.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The Open Scriptures Hebrew Bible (npm "morphhb": the Westminster Leningrad Codex with
// lemmas and morphology, one OSIS file per book, and VerseMap.xml from the codex's
// numbering to the KJV's).
struct OshbWord
{
    QString text; // as the codex writes it, morpheme boundaries marked with "/"
    QString strong; // padded; empty for a word without a number (the preposition "l")
    QString morph;
    bool maqafAfter = false; // joined to the next word by a maqaf
    bool atnach = false; // carries the atnach, the main pause of the verse
};

// A place where the written consonants (the Ketiv) and the reading tradition (the Qere)
// part, from a <note type="variant"> with an "x-qere" reading.
struct OshbVariantNote
{
    // The verse word the note follows; -1 for a note before the verse's first word.
    int afterWord = -1;
    // The catch word (what is written), morpheme marks removed; none when nothing is
    // written here.
    std::optional<QString> written;
    // The words read, morpheme marks removed, joined by spaces (a maqaf joins without one);
    // empty when the written word is not read.
    QString read;
};

struct OshbVerse
{
    int chapter = 0;
    int verse = 0;
    QList<OshbWord> words;
    bool sofPasuq = false;
    // In note order.
    QList<OshbVariantNote> variants = {};
};

struct OshbBook
{
    QString bookId;
    QList<OshbVerse> verses; // codex numbering, in order
};

// Where a codex verse stands in the KJV numbering: the whole verse, or its part up to the
// atnach ("a") or after it ("b").
struct KjvPlace
{
    int chapter = 0;
    int verse = 0;
};
struct VerseMapEntry
{
    KjvPlace whole;
    bool partial = false;
    KjvPlace first; // part a
    KjvPlace second; // part b
};
// "<book id>:<chapter>:<verse>" of the codex -> its KJV place(s); verses not listed keep
// their number.
using OshbVerseMap = QHash<QString, VerseMapEntry>;

// One line of VerseMap.xml as written: a codex verse (or its part "a" or "b") and the KJV
// verse (or part) it stands for.
struct VerseMapLine
{
    QString bookId;
    int wlcChapter = 0;
    int wlcVerse = 0;
    QString wlcPart;
    int kjvChapter = 0;
    int kjvVerse = 0;
    QString kjvPart;
};

// Where a word of the codex stands in the tagged text: its KJV verse and its position in
// that verse's token list.
struct KjvToken
{
    KjvPlace place;
    int position = 0;
};
// One list per codex verse of a book, one entry per word.
using KjvLayout = QList<QList<KjvToken>>;

// Word-level glosses of a book: one list per codex verse, one gloss per word; a verse
// without a list, or a word with an empty gloss, keeps its lemma's gloss.
using OshbWordGlosses = QList<QStringList>;

namespace OshbText {

OshbBook parseBook(const QByteArray &osisXml);
OshbVerseMap parseVerseMap(const QByteArray &xml);
// The lines of the map in file order; lines naming an unknown book are left out.
QList<VerseMapLine> parseVerseMapLines(const QByteArray &xml);

// The KJV places of a book's words: a verse the map moves takes its new number, and one
// the KJV divides is cut after the word with the atnach; the words of codex verses that
// meet in one KJV verse follow each other in codex order.
KjvLayout kjvLayout(const OshbBook &book, const OshbVerseMap &map);

// The tagged-text book file in the KJV numbering (`kjvLayout`): chapter -> verse ->
// [form, number, morphology, gloss, transliteration, 511]; a word joined by a maqaf ends
// in "\" and the maqaf, so that the reader keeps one joined key for the pair.
QByteArray taggedBookJson(
    const OshbBook &book, const OshbVerseMap &map, const LemmaGlosses &glosses, const OshbWordGlosses &wordGlosses = {});

// The reading text of a verse: the words without morpheme marks, maqaf-joined pairs
// without a blank, the sof pasuq at the end; points and accents kept.
QString verseText(const OshbVerse &verse);

// The reading text as a translation in the codex numbering.
GeneratedTranslation readingText(const QList<OshbBook> &books, const QString &source);

} // namespace OshbText
