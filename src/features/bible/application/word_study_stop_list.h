#pragma once

#include <QString>

// Function words whose Strong's numbers carry no study of their own: a single such word
// counts as having no lexical data. Compared exactly, so the plain and the zero-padded
// spelling of a number are separate entries.
bool isWordStudyStopNumber(const QString &strongNumber);
