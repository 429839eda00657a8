/*
 * Lets the user choose an audio file and returns its bytes and name, through a callback that is
 * handed to the journal's audio service.
 */
#include "features/journal/presentation/journal_audio_picker.h"

#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace {

Task<std::optional<PickedAudio>> pickJournalAudioFile(QPointer<QWidget> parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Choose an audio file"), QDir::homePath(),
        QStringLiteral("Audio (*.m4a *.mp3 *.aac *.wav *.ogg *.oga *.opus *.flac *.webm *.mp4)"));
    if (path.isEmpty()) {
        // Cancelling and a failed open give the caller the same empty result; only the failed open
        // is logged.
        co_return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        debugPrint(QStringLiteral("[JournalAudio] the chosen file could not be read: ") + file.errorString());
        co_return std::nullopt;
    }
    co_return PickedAudio{file.readAll(), QFileInfo(path).fileName()};
}

} // namespace

JournalAudioPicker journalAudioFilePicker(QPointer<QWidget> parent)
{
    // The captured QPointer turns null if the widget is destroyed, so a later call opens the
    // dialog without a parent.
    return [parent] { return pickJournalAudioFile(parent); };
}

void installJournalAudioPicker(QWidget *parent)
{
    JournalAudioService::setPicker(journalAudioFilePicker(QPointer<QWidget>(parent)));
}
