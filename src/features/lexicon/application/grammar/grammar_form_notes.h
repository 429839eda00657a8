#pragma once

#include <QString>
#include <QStringList>

// Plain-language sentences on a word's form, for the word notes and the clause notes.
//
// Stand-in: the sentences come with the morphology decoder's grammar tags; until then a
// word has none, and the notes show only the rules a word takes part in.

// A Greek verb's tense or participle, voice and mood; empty for a word that is not a verb.
QStringList greekFormNotes(const QString &morph);
// A Hebrew word's stem, conjugation, construct form and object and direction markers.
QStringList hebrewFormNotes(const QString &morph, const QString &segmentedForm, const QString &strong);
