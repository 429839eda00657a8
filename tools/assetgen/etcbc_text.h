#pragma once

#include "oshb_text.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The ETCBC4 database of the Hebrew Bible as bibledit-data ships it
// (databases/etcb4.sqlite, public domain): one row per word in text order, the article
// and the prefixes ו, ב, כ, ל, מ as words of their own, each with an English gloss, its
// part of speech, the function and type of its phrase and the type, relation and text
// type of its clause. The database keeps no phrase or clause ids. Verses are numbered as
// in the codex, like the Open Scriptures Hebrew Bible.
struct EtcbcWord
{
    QString text; // pointed, as the database writes it ("אֶחָֽד׃ פ", "תּ֫וּבַל קַ֔יִן")
    QString gloss; // "in", "<object marker>"
    QString pos; // "verb", "subs", "art", "prep", "conj", ...
    QString phraseFunction; // "Pred", "Subj", "Objc", "Conj", ...
    QString phraseType; // "VP", "NP", "PP", "CP", ...
    QString clauseType; // "WayX", "NmCl", "xQtX", ...
    QString clauseRelation; // "NA" for a clause that depends on no other
    QString clauseTextType; // "?N", "?NQ", ...

    bool operator==(const EtcbcWord &) const = default;
};

struct EtcbcVerse
{
    int chapter = 0;
    int verse = 0;
    QList<EtcbcWord> words;
};

// Codex verses of one book, in order.
using EtcbcBook = QList<EtcbcVerse>;

namespace EtcbcText {

// Every book of the database by the app's book id. Its books are numbered 1 to 39 in the
// order of the English Old Testament. Throws std::runtime_error on a missing file, a
// missing table or a row that names no book of that range.
QHash<QString, EtcbcBook> read(const QString &databasePath);

// The consonants of a word, final forms as their plain letters, without points, accents,
// maqaf, paseq and the paragraph marks the database writes after a verse's last word.
QString consonants(const QString &text);

// Which ETCBC words each Open Scriptures word covers, walking both by their consonants:
// one list of word indexes per OSHB word, in order. The database writes an article that
// the preposition before it swallows ("בַּ" for ב and ה) as a word "הַ" that the codex
// does not spell; such an article covers no consonant and belongs to the word that holds
// the next one. None when the consonants of the two texts differ (a variant or a
// ketiv/qere the two read apart), or when an OSHB word covers no ETCBC word.
std::optional<QList<QList<int>>> align(const QList<OshbWord> &oshb, const QList<EtcbcWord> &etcbc);

} // namespace EtcbcText
