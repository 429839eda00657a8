#pragma once

#include "features/study/application/note_image_moderation.h"
#include "services/study/note_document.h"
#include "utils/task.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class Clock;
class QWidget;
class SupabaseClient;

// The image the user picked: its file name and its bytes.
struct PickedNoteImage
{
    QString fileName;
    QByteArray bytes;
};

using NoteImagePicker = std::function<Task<std::optional<PickedNoteImage>>()>;

struct NoteImagePipelineDeps
{
    // Default: the platform's file dialog over `dialogParent`.
    NoteImagePicker pick;
    QWidget *dialogParent = nullptr;
    // Default: the process's backend client.
    SupabaseClient *client = nullptr;
    // Names stored files. Default: Clock::system().
    const Clock *clock = nullptr;
    // Default: AppPaths::documents().
    QString documents;
};

// What the moderation function is sent: the picked bytes when they may go unchanged,
// else the image decoded at most 768 px wide (never decoded at full size) as a PNG.
// Throws NoteImageBlockedException when the bytes are no image or the PNG comes out empty.
Task<NoteImagePayload> prepareNoteImagePayload(QByteArray bytes, QString extension);
// Completes when the signed-in user may attach the image; the sign-in check comes before
// the image is looked at. Throws NoteImageBlockedException with the sentence to show.
Task<> ensureNoteImageAllowed(QByteArray bytes, QString extension, SupabaseClient *client = nullptr);
// Picks an image, has it approved and stores the picked bytes as
// "<documents>/note_images/note-img-<µs>.<ext>"; the image embed, or none when the user
// cancels or the file cannot be written (logged). Throws NoteImageBlockedException.
Task<std::optional<NoteBlock>> pickNoteImageEmbed(NoteImagePipelineDeps deps = {});
