#pragma once

#include "strongs_dictionary.h"

#include <QByteArray>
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

// Brown-Driver-Briggs (OSHB edition) joined to Strong's numbers through its lexical
// index: the definition begins with the entry's head as the entry writes it (headword,
// part of speech, first glosses), where the lexical gender is read.
LexiconBuild brownDriverBriggs(const QByteArray &bdbXml, const QByteArray &lexicalIndexXml);

} // namespace BibledItLexicons
