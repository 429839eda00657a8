#pragma once

#include <QList>
#include <QMap>
#include <QStringList>

// Per-verse typographic and layout marks that travel beside the verse text: poetic line
// breaks, small-caps runs, quoted-speech spans and section headings. Verse maps are
// ordered by verse number; lists keep the order in which the source gave them.

// A poetic line that begins at word `wordIndex` (from 0) of the verse, indented `level` steps.
struct PoeticLine
{
    int level = 0;
    int wordIndex = 0;

    friend bool operator==(const PoeticLine &, const PoeticLine &) = default;
};

// Characters [start, end) of word `word` (from 0) of the verse, set in small capitals.
struct SmallCapsRun
{
    int word = 0;
    int start = 0;
    int end = 0;

    friend bool operator==(const SmallCapsRun &, const SmallCapsRun &) = default;
};

// Words [start, end) of the verse that are quoted speech.
struct QuotationSpan
{
    int start = 0;
    int end = 0;

    friend bool operator==(const QuotationSpan &, const QuotationSpan &) = default;
};

using VerseLines = QMap<int, QList<PoeticLine>>;
using VerseSmallCaps = QMap<int, QList<SmallCapsRun>>;
using VerseQuotations = QMap<int, QList<QuotationSpan>>;
using VerseHeadings = QMap<int, QStringList>;
