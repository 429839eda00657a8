#pragma once

#include "features/lexicon/domain/lexeme_stats.h"
#include "services/word_study/lexicon_sources.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the lexeme page knows of one word: its number (the normal form, or the text as
// given when it is no Strong's number), its first lexicon entry in the reader's source
// order and its statistics in its corpus. Either may be missing.
struct LexemeDossier
{
    QString strong;
    std::optional<LexiconEntryRecord> entry = {};
    std::optional<LexemeStats> stats = {};

    // The entry's lemma trimmed when not empty, else the first form of the word's corpus
    // record, else the number.
    QString headword() const;
    // The entry's gloss, transliteration and pronunciation, trimmed; "" without an entry
    // or value.
    QString gloss() const;
    QString transliteration() const;
    QString pronunciation() const;
    bool isHebrew() const { return strong.startsWith(QLatin1Char('H')); }
    // "Hebrew" or "Greek".
    QString languageLabel() const;
    // "G26" for "G0026".
    QString displayStrong() const;
    // An entry or statistics (or both): something to show.
    bool hasContent() const { return entry.has_value() || stats.has_value(); }
    // The books the word occurs in, in corpus order; empty without statistics.
    QStringList attestedBookIds() const;
};
