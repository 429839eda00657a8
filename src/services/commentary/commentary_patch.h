#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The patch files that bring an installed commentary's compact index up one catalogue
// version each ("commentary-patch-v1"), and the on-disk step that applies a run of them.
// Book, chapter and verse are only looked up as keys of the document, never used as
// paths.

// One passage replaced: entries[book][chapter][verse][index] becomes `replacement`.
struct CommentaryPatchChange
{
    QString book; // as written in the stored file, not normalised ("Psalm" is no "Psalms")
    QString chapter;
    QString verse;
    qint64 index = 0;
    Json replacement;

    bool operator==(const CommentaryPatchChange &) const = default;
};

struct CommentaryPatch
{
    QString id;
    qint64 from = 0;
    qint64 to = 0;
    QList<CommentaryPatchChange> changes;

    // Throws FormatError "not a commentary-patch-v1 document: <format>" ("null" when it is
    // absent) or "patch has no changes list", and JsonDecodeError for a missing or
    // mistyped "id", "from", "to" or change key.
    static CommentaryPatch fromJson(const Json &json);

    // Stores every change in `document` when every one of them finds its passage; else
    // answers false and leaves the document as it was.
    bool applyTo(Json &document) const;
};

// The work of one commentary's run, handed to a worker whole.
struct CommentaryDiskPatch
{
    QString dataPath;
    QList<CommentaryPatch> patches;
};

// Moves the written "<data path>.patching" over the data file; throws to refuse.
using CommentaryPatchReplace = std::function<void(const QString &sidePath, const QString &dataPath)>;

inline const QString kCommentaryPatchingSuffix = QStringLiteral(".patching");

// Reads the data file, applies the patches in order and, only when all of them applied,
// writes the document to "<data path>.patching" and moves it over the data file
// (`replace`, by default an atomic rename): the new size, or nullopt with nothing written.
// Read, decode and write errors are thrown; no ".patching" file is left behind.
std::optional<qint64> applyCommentaryPatchesOnDisk(const CommentaryDiskPatch &work, const CommentaryPatchReplace &replace = {});
