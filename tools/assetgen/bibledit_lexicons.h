#pragma once

#include "strongs_dictionary.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The lexicons of the Debian package bibledit-data, as built-in lexicon assets keyed by
// padded Strong's numbers, with definitions in the lexicon markup subset.
struct LexiconBuild
{
    QByteArray json;
    int entries = 0;
    QStringList notes; // entries left out and why, summarised
};

namespace BibledItLexicons {

// Abbott-Smith's Manual Greek Lexicon (TEI): the entries that carry a Strong's number;
// definition = the senses, gloss = the first <gloss>, transliteration from Strong's.
LexiconBuild abbottSmith(const QByteArray &teiXml, const StrongsDictionary &greek);

// How many words of the Open Scriptures Hebrew Bible name each homograph of a Strong's
// number, keyed by the padded number and the letter ("H1254a"); words whose lemma has no
// letter are not counted.
using HomographUse = QHash<QString, int>;

// Adds the words of one OSHB book (OSIS, lemmas such as "c/1254 a") to the counts.
void countHomographUse(const QByteArray &oshbBookXml, HomographUse &use);

// Brown-Driver-Briggs (OSHB edition) joined to Strong's numbers through its lexical
// index: the definition begins with the entry's head as the entry writes it (headword,
// part of speech, first glosses), where the lexical gender is read.
// Where the index lists several entries under one number (homographs told apart by a
// letter, "1254 a" shape, create, "1254 b" be fat), the number takes the entry the
// Hebrew text names most often; on a tie, or with no counts, the entry without a letter,
// then the lowest letter, which follows BDB's own order of the homographs.
LexiconBuild brownDriverBriggs(const QByteArray &bdbXml, const QByteArray &lexicalIndexXml, const HomographUse &use);

} // namespace BibledItLexicons
