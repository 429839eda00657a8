#pragma once

#include <QString>
#include <QStringList>

// Function words whose Strong's numbers carry no study of their own: a single such word
// counts as having no lexical data. Compared exactly, so the plain and the zero-padded
// spelling of a number are separate entries.
bool isWordStudyStopNumber(const QString &strongNumber);
// The numbers themselves, in their table order; the lexicon questions of the devotional
// and of the study paths pass over the same words.
const QStringList &wordStudyStopNumbers();
