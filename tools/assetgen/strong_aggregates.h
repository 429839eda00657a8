#pragma once

#include "word_study_text.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>

// The Strong's aggregates of a word-study source: per number the tagged tokens ("t"), the
// verses that carry it ("v", split into Old and New Testament verses "o" and "n") and the
// eight most frequent renderings ("r": each tagged token once under its surface without
// edge punctuation and a possessive "’s", lower-cased), so that the renderings of a
// number add up to its "t" and a share of "t" is a share of its uses. (The app, when it
// has no aggregates and reads every verse, counts each verse's distinct surfaces.)
namespace StrongAggregates {

using Books = QList<QPair<QString, QList<WordStudyText::Verse>>>; // book id -> verses

// testamentOf(book id) gives "OT" or "NT".
QByteArray json(const Books &books, const std::function<QString(const QString &)> &testamentOf);

// Every lower-cased normalised rendering of each number, however rare.
QHash<QString, QSet<QString>> renderings(const Books &books);

} // namespace StrongAggregates
