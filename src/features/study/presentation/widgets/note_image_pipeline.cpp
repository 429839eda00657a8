#include "features/study/presentation/widgets/note_image_pipeline.h"

#include "utils/app_paths.h"
#include "utils/background.h"
#include "utils/clock.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>

#include <cmath>

namespace {

// Runs on a worker: the first frame at most 768 px wide, as PNG.
NoteImagePayload reducedNoteImagePayload(const QByteArray &bytes)
{
    QByteArray png;
    {
        QBuffer input;
        input.setData(bytes);
        input.open(QIODevice::ReadOnly);
        QImageReader reader(&input);
        reader.setAutoTransform(true);
        const QSize size = reader.size();
        if (size.isValid() && size.width() > kNoteImageModerationWidth) {
            const int height = std::max(1, int(std::lround(double(kNoteImageModerationWidth) * size.height() / size.width())));
            reader.setScaledSize(QSize(kNoteImageModerationWidth, height));
        }
        const QImage frame = reader.read();
        if (frame.isNull()) {
            throw NoteImageBlockedException(NoteImageMessages::kUnreadable);
        }
        QBuffer output(&png);
        output.open(QIODevice::WriteOnly);
        QImageWriter writer(&output, "png");
        writer.write(frame);
    }
    if (png.isEmpty()) {
        throw NoteImageBlockedException(NoteImageMessages::kVerify);
    }
    return NoteImagePayload{QString::fromLatin1(png.toBase64()), QStringLiteral("image/png")};
}

Task<std::optional<PickedNoteImage>> pickNoteImageFromDialog(QPointer<QWidget> parent)
{
    const QString path = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Choose an image"), QDir::homePath(), QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    QByteArray bytes;
    if (!FileWrites::readAll(path, &bytes)) {
        throw NoteImageBlockedException(NoteImageMessages::kUnreadable);
    }
    co_return PickedNoteImage{QFileInfo(path).fileName(), bytes};
}

} // namespace

Task<NoteImagePayload> prepareNoteImagePayload(QByteArray bytes, QString extension)
{
    if (std::optional<NoteImagePayload> unchanged = unchangedNoteImagePayload(bytes, extension.toLower())) {
        co_return std::move(*unchanged);
    }
    std::function<NoteImagePayload()> work = [bytes] { return reducedNoteImagePayload(bytes); };
    auto reducing = runInBackground(std::move(work));
    co_return co_await reducing;
}

Task<> ensureNoteImageAllowed(QByteArray bytes, QString extension, SupabaseClient *client)
{
    requireNoteImageSignIn(client);
    auto preparing = prepareNoteImagePayload(std::move(bytes), std::move(extension));
    NoteImagePayload payload = co_await preparing;
    auto moderating = moderateNoteImage(client, std::move(payload));
    co_await moderating;
}

Task<std::optional<NoteBlock>> pickNoteImageEmbed(NoteImagePipelineDeps deps)
{
    std::optional<PickedNoteImage> picked;
    if (deps.pick) {
        auto picking = deps.pick();
        picked = co_await picking;
    } else {
        auto picking = pickNoteImageFromDialog(deps.dialogParent);
        picked = co_await picking;
    }
    if (!picked) {
        co_return std::nullopt;
    }
    auto checking = ensureNoteImageAllowed(picked->bytes, noteImageExtension(picked->fileName), deps.client);
    co_await checking;

    const QString documents = deps.documents.isEmpty() ? AppPaths::documents() : deps.documents;
    const QString folder = noteImagesDir(documents);
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    const QString path = folder + QLatin1Char('/') + noteImageStoredName(picked->fileName, clock.nowUs());
    try {
        if (documents.isEmpty() || !QDir().mkpath(folder)) {
            throw StateError(QStringLiteral("cannot create ") + folder);
        }
        FileWrites::writeValidated(path, picked->bytes);
    } catch (const std::exception &error) {
        // Nothing is inserted; the editor stays as it was.
        debugPrint(QStringLiteral("[NoteImage] could not store the image: %1").arg(errorMessage(error)));
        co_return std::nullopt;
    }
    co_return NoteBlock::embed(NoteEmbedSource::image, Json{{"path", ss(path)}}, picked->fileName, QString());
}
