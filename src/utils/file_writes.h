#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Writing downloaded or generated files so that a reader never sees half a file:
// the bytes go to "<path><suffix>", are flushed to disk, optionally validated, and only
// then renamed over `path`. On any failure the side file is removed and the old file
// (if any) is left as it was.
namespace FileWrites {

inline const QString kTmpSuffix = QStringLiteral(".tmp");
inline const QString kPartSuffix = QStringLiteral(".part");

// `validate` receives the bytes before anything is written and throws to refuse them
// (size, digest or parse check). Throws StateError when the write fails.
void writeValidated(const QString &path, const QByteArray &bytes, const std::function<void(const QByteArray &)> &validate = {},
    const QString &suffix = kTmpSuffix);

// The first half of writeValidated: the bytes in "<path><suffix>", flushed to disk; answers
// that side path for commitSideFile (or a rename of the caller's own). Throws StateError
// when the write fails, leaving no side file.
QString writeSideFile(const QString &path, const QByteArray &bytes, const QString &suffix);

// Renames a finished side file (written piece by piece, e.g. a streamed download) over
// its target after `validate(sidePath)` passes; removes the side file on failure.
void commitSideFile(const QString &sidePath, const QString &path, const std::function<void(const QString &)> &validate = {});

// Creates `folder` (and its parents) and makes it readable and writable by the user only:
// for caches whose file names are predictable, so no other account can plant a file or a
// link under one of them. False when the folder cannot be made.
bool ensurePrivateFolder(const QString &folder);

// Reads a whole file; nullopt-like empty result and false when it cannot be read.
bool readAll(const QString &path, QByteArray *out);

} // namespace FileWrites
