/*
 * Parses versioned patch documents and writes their replacement passages into a commentary's
 * stored JSON. Parsing yields a list of changes; applying them first resolves each one to its
 * verse list and only then stores anything. The on-disk step reads the data file once, runs its
 * patches in order over the same in-memory document, so each patch sees the result of the one
 * before, and writes once at the end. The data file is replaced from a finished side file, not
 * edited in place.
 */
#include "services/commentary/commentary_patch.h"

#include "utils/errors.h"
#include "utils/file_writes.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kCommentaryPatchFormat = QStringLiteral("commentary-patch-v1");

CommentaryPatchChange commentaryPatchChangeFromJson(const Json &json)
{
    JsonRead::requireObject(json, "changes");
    CommentaryPatchChange change;
    change.book = JsonRead::requiredString(json, "b");
    change.chapter = JsonRead::requiredString(json, "c");
    change.verse = JsonRead::requiredString(json, "v");
    change.index = JsonRead::requiredInt(json, "i");
    change.replacement = JsonRead::requiredObject(json, "s");
    return change;
}

// The verse list a change replaces a passage of, or null when the document has no such
// book, chapter, verse or position.
Json *commentaryPatchTarget(Json &entries, const CommentaryPatchChange &change)
{
    // A level that is absent and a level of the wrong kind are treated alike: both mean the patch
    // does not fit this document.
    const auto book = entries.find(ss(change.book));
    if (book == entries.end() || !book->is_object()) {
        return nullptr;
    }
    const auto chapter = book->find(ss(change.chapter));
    if (chapter == book->end() || !chapter->is_object()) {
        return nullptr;
    }
    const auto verse = chapter->find(ss(change.verse));
    if (verse == chapter->end() || !verse->is_array()) {
        return nullptr;
    }
    // A verse with three passages accepts positions 0 to 2. Position 3 is refused, so a change can
    // replace a passage but not append one.
    if (change.index < 0 || change.index >= qint64(verse->size())) {
        return nullptr;
    }
    return &*verse;
}

} // namespace

CommentaryPatch CommentaryPatch::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "commentary patch");
    const Json &format = JsonRead::memberOrNull(json, "format");
    if (!format.is_string() || qs(format.get<std::string>()) != kCommentaryPatchFormat) {
        const QString found = format.is_string() ? qs(format.get<std::string>()) : qs(format.dump());
        throw FormatError(QStringLiteral("not a ") + kCommentaryPatchFormat + QStringLiteral(" document: ") + found);
    }
    // Checked before the loop below calls at(), which throws the JSON library's own error for an
    // absent key.
    if (!JsonRead::memberOrNull(json, "changes").is_array()) {
        throw FormatError(QStringLiteral("patch has no changes list"));
    }
    CommentaryPatch patch;
    patch.id = JsonRead::requiredString(json, "id");
    patch.from = JsonRead::requiredInt(json, "from");
    patch.to = JsonRead::requiredInt(json, "to");
    for (const Json &change : json.at("changes")) {
        patch.changes.append(commentaryPatchChangeFromJson(change));
    }
    return patch;
}

bool CommentaryPatch::applyTo(Json &document) const
{
    if (!document.is_object()) {
        return false;
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        return false;
    }
    // Every change is found before any is stored, so a patch applies wholly or not at all.
    QList<Json *> targets;
    targets.reserve(changes.size());
    for (const CommentaryPatchChange &change : changes) {
        Json *target = commentaryPatchTarget(*entries, change);
        if (!target) {
            return false;
        }
        targets.append(target);
    }
    // The stored pointers stay valid here because each assignment overwrites an existing element
    // and no list grows or shrinks. If two changes name the same passage, the later one wins.
    for (qsizetype i = 0; i < changes.size(); ++i) {
        (*targets[i])[size_t(changes[i].index)] = changes[i].replacement;
    }
    return true;
}

std::optional<qint64> applyCommentaryPatchesOnDisk(const CommentaryDiskPatch &work, const CommentaryPatchReplace &replace)
{
    QByteArray bytes;
    if (!FileWrites::readAll(work.dataPath, &bytes)) {
        throw StateError(QStringLiteral("Cannot read %1").arg(work.dataPath));
    }
    Json document = parseJsonObject(bytes);
    // The parsed document holds its own data, so the raw bytes are released before the whole
    // document is serialised again.
    bytes.clear();
    // A patch that does not apply may have been preceded by ones that did: the document
    // in memory is dropped and the file keeps every byte.
    for (const CommentaryPatch &patch : work.patches) {
        if (!patch.applyTo(document)) {
            return std::nullopt;
        }
    }
    const QString side = FileWrites::writeSideFile(work.dataPath, toJsonBytes(document), kCommentaryPatchingSuffix);
    try {
        if (replace) {
            replace(side, work.dataPath);
        } else {
            FileWrites::commitSideFile(side, work.dataPath);
        }
    } catch (...) {
        // A refused or failed replacement must not leave the side file next to the data, so it is
        // deleted before the error goes on to the caller.
        QFile::remove(side);
        throw;
    }
    // Measured after the replacement, so this is the size of the patched file.
    return QFileInfo(work.dataPath).size();
}
