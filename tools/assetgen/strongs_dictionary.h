#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <map>

// Strong's Greek and Hebrew dictionaries: the Greek from Ulrik Sandborg-Petersen's XML
// edition (the copy bibledit-data ships, 1.55), the Hebrew from the JSON of npm "strongs".
// Keys are padded numbers ("G0025", "H0430").
struct StrongsEntry
{
    QString number;
    QString lemma;
    QString translit;
    QString pron;
    QString derivation;
    QString definition; // Strong's own definition
    QString kjvDef; // the KJV renderings, as Strong lists them
};

using StrongsDictionary = std::map<QString, StrongsEntry>;

namespace StrongsDictionaryReader {

// Throws std::runtime_error when the file cannot be read or parsed. Numbers Strong left
// unused (Greek 2717, 3203-3302) have no entry. A Greek entry whose derivation leaves a
// parenthesis open that its definition closes gets that part back in its derivation.
StrongsDictionary readGreekXml(const QString &path);
StrongsDictionary readHebrewJson(const QString &path);
// The same from the text of the files.
StrongsDictionary parseGreekXml(const QByteArray &xml);
StrongsDictionary parseHebrewJson(const QByteArray &script);

// The lexicon asset: number -> row with "strong_number", "lemma", "gloss" (the short
// gloss), "definition" (Strong's definition, then the derivation) and "metadata"
// ({"translit", "pron", "kjv_def", "derivation"}).
QByteArray lexiconJson(const StrongsDictionary &dictionary);

// The first sense of a definition: up to the first "," or ";" outside brackets, with
// braces and bracketed asides removed ("father, in a literal ..." gives "father"); a
// word that only says how the next sense is meant is passed over ("properly, to go to
// market" gives "to go to market").
QString shortGloss(const QString &definition);

// The lower-case words of the KJV renderings (":--(be-)love(-ed)." gives be, love, ed).
QSet<QString> kjvDefinitionWords(const StrongsEntry &entry);

} // namespace StrongsDictionaryReader
