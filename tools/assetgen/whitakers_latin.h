#pragma once

#include "generated_bible.h"

#include "utils/json.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The Latin lexicon behind the Vulgate's words, from Whitaker's Words (Debian
// whitakers-words and whitakers-words-data): every distinct form of the Vulgate text is
// parsed by the packaged program, which gives the form's lemmas (most likely first) and
// the dictionary entries of those lemmas. The rows fill the backend tables
// "latin_lemma_map" (form -> lemma, by rank), "lexicon_latin" (work "Whitakers") and
// "latin_lemma_stats" (counted from the Vulgate text).
namespace WhitakersLatin {

// The app's Latin key: lower-case letters a-z only, accents and ligatures folded, j as i
// and v as u.
QString normalizeLatin(const QString &form);

// The distinct normalised forms of a translation's verses, sorted.
QStringList distinctForms(const GeneratedTranslation &vulgate);

struct Entry
{
    QString lemma; // normalised
    QString headword; // "Deus, Dei"
    QString morphology; // "N (2nd) M"
    QString definition; // the meanings, as the dictionary writes them
};

struct Analysis
{
    QStringList lemmas; // normalised, most likely first, distinct
    QList<Entry> entries;
};

// Reads the program's answer to a file of forms ("@file" mode): each form is echoed on a
// line of its own, then its analyses. Forms the program does not know have no lemmas.
QHash<QString, Analysis> parseOutput(const QString &output, const QStringList &forms);

// Runs the program over the forms, in a few processes at once. Throws std::runtime_error
// when it cannot be started.
QHash<QString, Analysis> analyse(const QString &program, const QStringList &forms);

struct Tables
{
    Json lemmaMap = Json::array();
    Json lexicon = Json::array();
    Json stats = Json::array();
};

Tables tables(const GeneratedTranslation &vulgate, const QHash<QString, Analysis> &analyses);

} // namespace WhitakersLatin
