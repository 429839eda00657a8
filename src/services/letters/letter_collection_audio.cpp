/*
 * Finds the letter bodies of an installed collection document and deletes their narration, folder
 * first and store record after. removeCollectionAudio gets its ids from letterBodiesIn and passes
 * them one by one to deleteLetterNarration. The store is held by reference across the awaits, so
 * it must outlive the returned tasks.
 */
#include "services/letters/letter_collection_audio.h"

#include "services/commentary/commentary_catalog_service.h"
#include "services/downloads/content_storage_root.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>

QList<LetterBody> letterBodiesIn(const QString &collectionPath)
{
    QList<LetterBody> bodies;
    try {
        QByteArray bytes;
        if (!FileWrites::readAll(collectionPath, &bytes)) {
            return {};
        }
        const Json document = parseJsonObject(QString::fromUtf8(bytes));
        const Json &letters = JsonRead::memberOrNull(document, "letters");
        if (!letters.is_array()) {
            return {};
        }
        for (const Json &letter : letters) {
            const Json &body = JsonRead::memberOrNull(letter, "body");
            if (body.is_object()) {
                bodies.append(LetterBody::fromJson(body));
            }
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LetterAudio] %1 unreadable: %2").arg(collectionPath, errorMessage(error)));
        // Bodies already collected are dropped too: if the third of three bodies is mistyped, the
        // answer is empty, not the first two.
        return {};
    }
    return bodies;
}

Task<> deleteLetterNarration(QString bodyId, DownloadedLetterAudioStore &records)
{
    // A record removed before the store has read its key would come back with that read.
    auto loading = records.initialize();
    co_await loading;
    // The id comes from a downloaded document: it names a folder only when it cannot lead elsewhere.
    if (CommentaryCatalogDetail::isPlainFolderName(bodyId)) {
        auto asking = currentDocumentsDir();
        const std::optional<QString> documents = co_await asking;
        if (documents) {
            const QString folder = *documents + QLatin1Char('/') + kLetterAudioFolder + QLatin1Char('/') + bodyId;
            if (QFileInfo::exists(folder)) {
                QDir(folder).removeRecursively();
            }
        }
    }
    // The record goes even when no folder was touched, as with an id that is not a plain folder
    // name or when there is no documents folder.
    auto removing = records.remove(bodyId);
    co_await removing;
}

Task<> removeCollectionAudio(QString collectionPath, DownloadedLetterAudioStore &records)
{
    // The ids come from the collection document itself, so this has to run while that file still
    // exists; afterwards the list is empty and no narration is deleted.
    for (const LetterBody &body : letterBodiesIn(collectionPath)) {
        auto deleting = deleteLetterNarration(body.id, records);
        co_await deleting;
    }
}
