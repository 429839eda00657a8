#pragma once

#include "generated_bible.h"
#include "lemma_glosses.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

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

struct OshbVerse
{
    int chapter = 0;
    int verse = 0;
    QList<OshbWord> words;
    bool sofPasuq = false;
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

namespace OshbText {

OshbBook parseBook(const QByteArray &osisXml);
OshbVerseMap parseVerseMap(const QByteArray &xml);

// The tagged-text book file in the KJV numbering: chapter -> verse -> [form, number,
// morphology, gloss, transliteration, 511]; a word joined by a maqaf ends in "\" and the
// maqaf, so that the reader keeps one joined key for the pair.
QByteArray taggedBookJson(const OshbBook &book, const OshbVerseMap &map, const LemmaGlosses &glosses);

// The reading text of a verse: the words without morpheme marks, maqaf-joined pairs
// without a blank, the sof pasuq at the end; points and accents kept.
QString verseText(const OshbVerse &verse);

// The reading text as a translation in the codex numbering.
GeneratedTranslation readingText(const QList<OshbBook> &books, const QString &source);

} // namespace OshbText
