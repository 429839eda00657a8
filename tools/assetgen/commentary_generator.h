#pragma once

#include "asset_writer.h"
#include "commentary_assets.h"

#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The hosted commentaries of the local backend, from the commentary modules Debian
// packages: below packs/commentaries/<id>/ the gzip compact index (and for a chunked one
// its chunk manifest with one chunk per testament), the bucket "commentaries" of the
// emulator; in seed/commentaries.json the rows of "commentary_catalog" and
// "commentary_verse_index". A module that is not installed is skipped with a warning; one
// that is installed but yields no text stops the run.
struct CommentaryInputs
{
    // The emulator's public storage, which the rows' and manifests' addresses point into
    // ("http://127.0.0.1:54321/storage/v1/object/public").
    QString storageUrl;
    QHash<QString, QString> packages; // Debian package -> version
    std::function<bool(const CommentarySpec &)> installed;
    // Throws std::runtime_error when the module cannot be read.
    std::function<CommentaryModule(const CommentarySpec &)> read;
    std::function<void(const QString &)> print;
};

// The commentaries offered, with the project's choice of catalogue data for each.
QList<CommentarySpec> commentarySpecs();

struct PreparedCommentary
{
    BuiltCommentary built;
    QString package; // "sword-comm-mhcc 2.0-1"
    QString declaredDriver;
    QString driver;
    QList<SourceInput> inputs;
    QList<QPair<QString, QByteArray>> files; // path below the output root, bytes
    Json catalogRow;
    Json verseRows;
    Json details;
    QStringList notes;
    qint64 ms = 0;
};

struct PreparedCommentaries
{
    QList<PreparedCommentary> commentaries;
    QStringList skipped;
};

// Reads, converts and compresses every installed commentary, each on its own thread.
// Touches no output; may run beside the other generators.
PreparedCommentaries prepareCommentaries(const CommentaryInputs &inputs);

// Writes the bucket files (replacing what an earlier run left), the seed and the
// manifest section "commentaries"; answers the lines for what was skipped.
QStringList writeCommentaries(const PreparedCommentaries &prepared, AssetWriter &writer, const std::function<void(const QString &)> &print);
