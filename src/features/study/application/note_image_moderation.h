#pragma once

#include "utils/errors.h"
#include "utils/task.h"

#include <QByteArray>
#include <QString>

#include <optional>

class SupabaseClient;

// What the image pipeline of notes does without decoding images: the sentences it shows,
// the media types it sends unchanged, the backend's moderation function, the names of
// stored image files and which stored paths may be read.

// The only failure of the image pipeline shown to the user; `message()` is the sentence.
class NoteImageBlockedException : public VellumarError
{
public:
    using VellumarError::VellumarError;
};

namespace NoteImageMessages {
inline const QString kSignIn = QStringLiteral("Sign in to attach images \u2014 they are checked before being added.");
inline const QString kVerify = QStringLiteral("Couldn't verify this image \u2014 check your connection and try again.");
inline const QString kUnrelated = QStringLiteral("Images must relate to Christian faith or Bible study.");
inline const QString kInappropriate = QStringLiteral("This image can't be attached \u2014 it appears to contain inappropriate content.");
inline const QString kUnreadable = QStringLiteral("This file couldn't be read as an image.");
inline const QString kUnavailable = QStringLiteral("Image unavailable on this device.");
} // namespace NoteImageMessages

// What goes to the moderation function.
struct NoteImagePayload
{
    // Standard base64 of the image bytes.
    QString base64;
    QString mediaType;

    bool operator==(const NoteImagePayload &) const = default;
};

inline constexpr qsizetype kNoteImageUnchangedLimit = 900 * 1024;
inline constexpr int kNoteImageModerationWidth = 768;
// The most a stored image may hold for a card to read it.
inline constexpr qint64 kNoteImageReadLimit = 50LL * 1024 * 1024;

// "jpg"/"jpeg", "png", "webp" and "gif" (lower case) and their media types; none else.
std::optional<QString> noteImageMediaType(const QString &extension);
// The picked bytes themselves, base64, when the extension is listed and they hold at most
// 921,600 bytes; none when they must be decoded and sent as a reduced PNG.
std::optional<NoteImagePayload> unchangedNoteImagePayload(const QByteArray &bytes, const QString &extension);

// The extension a picked file is stored and judged by: the part after its last ".", in
// lower case, ASCII letters and digits only, at most 10 of them; "img" when none is left.
QString noteImageExtension(const QString &fileName);
// "note-img-<microseconds>.<extension>".
QString noteImageStoredName(const QString &fileName, qint64 epochMicros);
// "<documents>/note_images".
QString noteImagesDir(const QString &documents);
// True only for a regular file of at most 50 MB inside this device's note images folder,
// symbolic links resolved: an embed's path arrives with notes synced from other devices,
// so a card must never read a device, a pipe or another of the user's files.
bool isReadableNoteImagePath(const QString &path, const QString &documents);

// Throws NoteImageBlockedException(kSignIn) unless a user is signed in to the backend.
// `client` null: the process's.
void requireNoteImageSignIn(SupabaseClient *client);
// Asks "moderate-image" as the signed-in user; completes when the image may be attached.
// Throws NoteImageBlockedException with the sentence for a refusal, a reply without a
// boolean "allowed", or any failure of the call.
Task<> moderateNoteImage(SupabaseClient *client, NoteImagePayload payload);
