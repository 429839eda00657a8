/*
 * Prepares picked note images for the moderation call, names their stored files and decides which
 * stored paths may be read. A file name is reduced to a plain extension, which selects the media
 * type and whether the original bytes can be sent as they are. The resulting payload goes to
 * moderateNoteImage, which checks the sign-in, asks the backend and returns normally only on an
 * explicit approval. Every other outcome is a NoteImageBlockedException carrying the sentence to
 * show.
 */
#include "features/study/application/note_image_moderation.h"

#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kModerateImageFunction = QStringLiteral("moderate-image");
constexpr qsizetype kNoteImageExtensionLength = 10;

// Null means that no client was given and the process's backend is not initialized, so callers
// must check before using the result.
SupabaseClient *noteImageClient(SupabaseClient *given)
{
    if (given) {
        return given;
    }
    SupabaseService &backend = SupabaseService::instance();
    return backend.isInitialized() ? &backend.client() : nullptr;
}

} // namespace

std::optional<QString> noteImageMediaType(const QString &extension)
{
    // These two need their own case because their media type is not "image/" plus the extension.
    // The comparison is case-sensitive and relies on the lower case that noteImageExtension
    // produces.
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        return QStringLiteral("image/jpeg");
    }
    for (const char *listed : {"png", "webp", "gif"}) {
        if (extension == QLatin1String(listed)) {
            return QStringLiteral("image/") + extension;
        }
    }
    return std::nullopt;
}

std::optional<NoteImagePayload> unchangedNoteImagePayload(const QByteArray &bytes, const QString &extension)
{
    const std::optional<QString> mediaType = noteImageMediaType(extension);
    // The limit applies to the raw bytes; base64 grows them by a third, so 921,600 bytes become
    // 1,228,800 characters.
    if (!mediaType || bytes.size() > kNoteImageUnchangedLimit) {
        return std::nullopt;
    }
    return NoteImagePayload{QString::fromLatin1(bytes.toBase64()), *mediaType};
}

QString noteImageExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    QString extension;
    if (dot >= 0) {
        // Lower-casing comes before the filter, which would otherwise drop capitals: "photo.JPG"
        // gives "jpg". As only letters and digits remain, the extension cannot bring a path
        // separator into the stored name.
        for (const QChar c : fileName.mid(dot + 1).toLower()) {
            if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
                extension.append(c);
            }
        }
    }
    extension.truncate(kNoteImageExtensionLength);
    return extension.isEmpty() ? QStringLiteral("img") : extension;
}

QString noteImageStoredName(const QString &fileName, qint64 epochMicros)
{
    return QStringLiteral("note-img-") + QString::number(epochMicros) + QLatin1Char('.') + noteImageExtension(fileName);
}

QString noteImagesDir(const QString &documents)
{
    return documents + QStringLiteral("/note_images");
}

bool isReadableNoteImagePath(const QString &path, const QString &documents)
{
    if (path.isEmpty() || documents.isEmpty()) {
        return false;
    }
    // canonicalFilePath resolves links and ".." and is empty for a path that does not exist, so a
    // missing folder or file is refused. The slash added to the folder keeps a sibling such as
    // "note_images_old" from matching as a prefix.
    const QString folder = QFileInfo(noteImagesDir(documents)).canonicalFilePath();
    const QFileInfo file(QFileInfo(path).canonicalFilePath());
    if (folder.isEmpty() || file.filePath().isEmpty() || !file.filePath().startsWith(folder + QLatin1Char('/'))) {
        return false;
    }
    return file.isFile() && file.size() <= kNoteImageReadLimit;
}

void requireNoteImageSignIn(SupabaseClient *client)
{
    SupabaseClient *backend = noteImageClient(client);
    if (!backend || !backend->isConfigured() || !backend->isSignedIn()) {
        throw NoteImageBlockedException(NoteImageMessages::kSignIn);
    }
}

Task<> moderateNoteImage(SupabaseClient *client, NoteImagePayload payload)
{
    requireNoteImageSignIn(client);
    // The sign-in check has already thrown for a null client, so this one can be used without
    // another test.
    SupabaseClient *backend = noteImageClient(client);
    Json reply;
    try {
        auto asking
            = backend->invokeFunction(kModerateImageFunction, Json{{"image", ss(payload.base64)}, {"media_type", ss(payload.mediaType)}});
        reply = co_await asking;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[NoteImage] %1 failed: %2").arg(kModerateImageFunction, errorMessage(error)));
        throw NoteImageBlockedException(NoteImageMessages::kVerify);
    }
    const Json &allowed = JsonRead::memberOrNull(reply, "allowed");
    // A missing or non-boolean verdict counts as unverified, never as approval.
    if (!allowed.is_boolean()) {
        debugPrint(QStringLiteral("[NoteImage] %1 gave no verdict").arg(kModerateImageFunction));
        throw NoteImageBlockedException(NoteImageMessages::kVerify);
    }
    if (allowed.get<bool>()) {
        co_return;
    }
    const Json &category = JsonRead::memberOrNull(reply, "category");
    // Only "unrelated", in any letter case, gets the milder sentence; a missing or unknown
    // category is reported as inappropriate.
    const QString named = category.is_string() ? qs(category.get<std::string>()) : QString();
    throw NoteImageBlockedException(named.compare(QLatin1String("unrelated"), Qt::CaseInsensitive) == 0
            ? NoteImageMessages::kUnrelated
            : NoteImageMessages::kInappropriate);
}
