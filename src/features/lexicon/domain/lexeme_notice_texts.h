#pragma once

#include "features/lexicon/data/lexeme_copy.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the two notices under a word's dossier say: that one Strong's number covers several
// senses, and that a word with a lexicon entry is missing from the tagged text.
namespace LexemeNoticeTexts {

QString senseHeading();
QString senseExplanation();
// The primary sense's second line.
QString primarySenseLine();

// A sense of the sense notice: its gloss, the line under it (may be empty) and whether it
// is the primary one.
struct SenseRow
{
    QString gloss;
    QString secondLine;
    bool primary = false;

    bool operator==(const SenseRow &) const = default;
};
// No rows unless the entry is conflated; then the primary sense and every secondary sense
// with its references (an unmarked first sense stands in both).
QList<SenseRow> senseRows(const LexemeCopyEntry &entry);

// All of one to four references, or four and " and n more"; empty without references.
QString referenceSummary(const QStringList &refs);

QString missingDataHeading();
// "<headword> has a lexicon entry, but it does not occur in the tagged Greek or Hebrew
// text — so there is nothing to count, chart or list."
QString missingDataBody(const QString &headword);

} // namespace LexemeNoticeTexts
