#pragma once

#include "word_study_source.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The BSB's Strong's alignment (one JSON object per verse line: "b" book code, "c", "v",
// "w" a list of [english text, number or null]) as tagged words per verse, keyed
// "<book id>:<chapter>:<verse>". Placeholders ("-" for an untranslated word, "vvv" for one
// translated elsewhere) are dropped; bracketed supplied words count as words of their
// phrase.
QHash<QString, QList<TaggedWord>> bsbTaggedWords(const QByteArray &jsonl);
// The same read from a file; a line that is no JSON object stops the run with the file's
// path and the line's number.
QHash<QString, QList<TaggedWord>> bsbTaggedWordsFile(const QString &path);
