#pragma once

#include "generated_bible.h"

#include <QString>

#include "source_files.h"
#include "topic_cloud_generator.h"

// Converts one SWORD Bible module of the system's module library into the 66 books of
// the common English (KJV) numbering. Verses the module numbers differently are noted;
// slots of the common numbering that the module leaves empty keep their number with
// the module's footnote as their note.
struct SwordModuleSpec
{
    QString moduleName; // "engKJV2006eb"
    QString translationId; // "kjv"
    QString name; // "King James Version"
    QString package; // Debian package and version, for the manifest
    bool pilcrowParagraphs = false;
};

// Throws std::runtime_error when the library or module is missing.
GeneratedTranslation readSwordModule(const QString &libraryPath, const SwordModuleSpec &spec);

// The verse counts per chapter of the common English numbering, by book id.
QList<int> commonVerseCounts(const QString &bookId);

// Every entry of a SWORD lexicon or dictionary module (Nave's Topical Bible is "Nave"), in
// the module's key order, and the module's files for the manifest. Throws
// std::runtime_error when the library or module is missing.
struct SwordLexicon
{
    QList<TopicCloudGenerator::NavesEntry> entries;
    QString source;
    QList<SourceInput> inputs;
};
SwordLexicon readSwordLexicon(const QString &libraryPath, const QString &moduleName, const QString &package);
