#pragma once

#include "generated_bible.h"

#include <QList>
#include <QString>

// The tagged Greek New Testament of the Debian package bibledit-data: the SBL Greek New
// Testament's words with the MorphGNT analysis (databases/morphgnt.sqlite), plus the
// accented lemmas of the same analysis as MorphGNT's own text files carry them
// (sources/morphgnt/NN-Xx-morphgnt.txt), which the database keeps only as unaccented keys.
struct MorphGntWord
{
    // Position in canonical order: 40 (Matthew) to 66 (Revelation).
    int book = 0;
    int chapter = 0;
    int verse = 0;
    // As printed: punctuation and the edition's apparatus signs ("⸀", "⸂…⸃") included.
    QString text;
    // Part of speech ("N-", "V-", "RA") and parsing code ("----NSM-", "3IAI-S--").
    QString partOfSpeech;
    QString parsing;
    // The lemma without accents or breathings, final sigma as σ ("λογοσ").
    QString lemmaKey;
    // The lemma as written ("λόγος"), NFC.
    QString lemma;
};

struct MorphGntText
{
    // In the order of the text.
    QList<MorphGntWord> words;
    QList<SourceInput> inputs;
};

// `root` is the package's data folder (/usr/share/bibledit). Throws std::runtime_error
// when a file is missing, a row names an unknown book or a non-numeric chapter or verse
// (the message names the row), or the text files do not follow the database word for word.
MorphGntText readMorphGnt(const QString &root);
