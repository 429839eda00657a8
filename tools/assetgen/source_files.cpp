/*
 * Loads whole source files into memory and records each as a label with the SHA-256 of its raw
 * bytes. All disk access goes through `read`, so an unreadable file throws out of `describe` too,
 * and no partial list is returned.
 */
#include "source_files.h"

#include "generator_failure.h"

#include "utils/errors.h"
#include "utils/json.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace SourceFiles {

QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll();
}

QByteArray readJson(const QString &path)
{
    QByteArray bytes = read(path);
    try {
        (void)parseJson(bytes);
    } catch (const FormatError &error) {
        // Only the parse error is turned into a generation failure; an unreadable file has already
        // thrown from `read`.
        failGeneration(path + QStringLiteral(": ") + error.message());
    }
    return bytes;
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

SourceInput describeFile(const QString &path, const QString &label)
{
    return {label.isEmpty() ? QFileInfo(path).fileName() : label, sha256(read(path))};
}

QList<SourceInput> describe(const QDir &dir, const QStringList &nameFilters)
{
    QList<SourceInput> inputs;
    // Subfolders are not entered, and a missing folder gives an empty list, not an error.
    const QStringList names = dir.entryList(nameFilters, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        inputs.append(describeFile(dir.filePath(name), dir.dirName() + QLatin1Char('/') + name));
    }
    return inputs;
}

} // namespace SourceFiles
