/*
 * Asks one yes-or-no question in a dialog and turns the chosen button's number into a bool.
 */
#include "features/library/presentation/widgets/bible_audio_download_gate.h"

#include "features/library/domain/bible_audio_texts.h"
#include "shared/widgets/alert_dialog.h"

Task<bool> confirmDownloadAllAudio(QWidget *context, BibleAudioCatalogEntry entry, int missingBooks)
{
    AlertDialogSpec spec;
    spec.title = BibleAudioTexts::downloadAllTitle(entry.name);
    spec.message = BibleAudioTexts::downloadAllMessage(missingBooks, entry.fileSizeBytes);
    spec.actions = {{QStringLiteral("Cancel"), 0}, {QStringLiteral("Download"), 1, AlertAction::Tone::primary}};
    spec.objectName = QStringLiteral("DownloadAllAudio");
    auto asking = showAlertDialog(context, std::move(spec));
    const std::optional<int> answer = co_await asking;
    // "Download" carries 1 and "Cancel" 0. A dismissed dialog gives an empty optional, which is
    // unequal to 1 and so also answers false.
    co_return answer == 1;
}
