#pragma once

#include "asset_writer.h"
#include "generated_bible.h"
#include "generated_dataset.h"
#include "sblgnt_converter.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// Generates every asset the word-study services read, from the built-in translations
// just converted and from packaged data: the word-study sources with their Strong's
// aggregates, the lexicons, the tagged Hebrew text and its reading text, the dictionary
// index, the encyclopedia index and the Latin lexicon, plus seed rows of the backend
// tables behind them for the local backend emulator. A data set whose input is missing
// is skipped with a line in the report and the manifest.
struct WordStudyInputs
{
    QString npmModules; // node_modules of tools/data-packages
    QString bibledit = QStringLiteral("/usr/share/bibledit");
    QString wordnet = QStringLiteral("/usr/share/wordnet");
    QString whitakersData = QStringLiteral("/usr/share/whitakers-words");
    QString whitakersProgram = QStringLiteral("/usr/bin/whitakers-words");
    QString data; // the shared data folder (bsb, vulgate, eastons), may be empty
    QHash<QString, QString> packages; // Debian package -> version
    // The raw OSIS verses of a SWORD module ("<book id>:<chapter>:<verse>").
    std::function<QHash<QString, QString>(const QString &module)> swordVerses;
    std::function<void(const QString &)> print;
    // The converted Greek New Testament, whose tagged books this step writes with their
    // glosses; null when it was not converted.
    const GreekNewTestament *greekNewTestament = nullptr;
};

// Writes the data sets and their manifest section ("wordStudy"); answers the lines for
// what was skipped.
QStringList generateWordStudyAssets(const WordStudyInputs &inputs, const QList<GeneratedTranslation> &translations, AssetWriter &writer);
