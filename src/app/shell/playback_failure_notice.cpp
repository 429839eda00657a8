/*
 * Turns the audio store's failure messages into short sentences and shows each as a snack on the
 * host widget.
 */
#include "app/shell/playback_failure_notice.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QPointer>
#include <QWidget>

QString playbackFailureSentence(const QString &message)
{
    // Runs of whitespace shrink to one space, so " disk  error" ends as "Disk error." and "timed
    // out!" keeps its mark.
    QString sentence = message.simplified();
    if (sentence.isEmpty()) {
        return QStringLiteral("Playback failed.");
    }
    sentence[0] = sentence[0].toUpper();
    if (!sentence.endsWith(QLatin1Char('.')) && !sentence.endsWith(QLatin1Char('!')) && !sentence.endsWith(QLatin1Char('?'))) {
        sentence += QLatin1Char('.');
    }
    return sentence;
}

void showPlaybackFailures(QWidget *host, HymnAudioPlaybackStore &store)
{
    // With the host as context, its destruction ends the connection.
    QObject::connect(&store, &HymnAudioPlaybackStore::playbackFailed, host, [host](const QString &message) {
        SnackSpec spec;
        spec.text = playbackFailureSentence(message);
        fireAndForget(SnackHost::show(host, std::move(spec)), QStringLiteral("PlaybackFailureNotice"));
    });
}
