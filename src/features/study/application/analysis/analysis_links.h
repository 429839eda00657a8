#pragma once

#include "features/ai_chat/domain/detected_verse.h"

#include <QList>
#include <QString>

// The mentions in an analysis's texts that open something in the app: a source-language
// word its lexicon page, a passage the verse actions, a confession or catechism its
// reader at the cited section, a letter author that author's letters. Offsets are UTF-16
// units into the text as given; a link's route is only ever built from the tables here,
// cited digits, a Strong's number or an author slug, never taken from the text.

enum class AnalysisLinkKind { lexeme, passage, confession, theologian };

struct AnalysisLink
{
    qsizetype start = 0; // inclusive
    qsizetype end = 0; // exclusive
    AnalysisLinkKind kind = AnalysisLinkKind::passage;
    DetectedVerse verse; // passage links only
    QString route; // the other kinds

    bool operator==(const AnalysisLink &) const = default;
};

// Every Bible reference the text names, over its span.
QList<AnalysisLink> analysisPassageLinks(const QString &text);

// The confessions and catechisms the text names (longest alias first, whole words, each
// span once), with the cited chapter, question or article as the reader's section where
// the document numbers its sections; none unless the text says "confession", "creed",
// "catechism", "articles", "dort" or "wcf". Sorted by start.
QList<AnalysisLink> analysisConfessionLinks(const QString &text);

// True when neither the character before `start` nor the one at `end` is a lower-case
// ASCII letter or a digit (the text's ends count as blanks). Callers pass lower-cased text.
bool analysisIsWholeWord(const QString &text, qsizetype start, qsizetype end);

// The text lower-cased unit by unit, so that its offsets stay those of the text as given.
QString analysisLowerUnits(const QString &text);
