#pragma once

#include <QString>
#include <QStringList>

// The function words the devotional never quizzes or studies (articles, conjunctions,
// prepositions, pronouns, the object marker): one list for every step that picks words of
// a verse.
const QStringList &devotionalStopWords();

// Whether a Strong's id is one of them, both sides normalised (a bare number is Greek).
bool isDevotionalStopWord(const QString &strong);
