#pragma once

#include "generated_bible.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

// Reading source files and describing them for the manifest.
namespace SourceFiles {

// Throws std::runtime_error when the file cannot be read.
QByteArray read(const QString &path);
// The bytes of a JSON input, checked to parse: a damaged file stops the run with its path
// and the line and column where it breaks, before any converter reads it.
QByteArray readJson(const QString &path);

QString sha256(const QByteArray &bytes);

// The file under its own name; the folder it lies in is not part of the record, so that
// the manifest is the same wherever the sources are.
SourceInput describeFile(const QString &path, const QString &label = QString());
// Every file of a folder (matching the name filters, all when empty), sorted by name,
// labelled "<folder name>/<file name>".
QList<SourceInput> describe(const QDir &dir, const QStringList &nameFilters);

} // namespace SourceFiles
