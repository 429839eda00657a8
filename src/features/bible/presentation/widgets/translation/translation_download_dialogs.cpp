/*
 * Builds the alert dialogs for translation downloads and turns their answers back into typed
 * results. For each question one function makes the spec without showing it, and a coroutine shows
 * that spec and waits for the answer. Answers travel as integers, so the value given to an action
 * and the reading of it after the wait must agree.
 */
#include "features/bible/presentation/widgets/translation/translation_download_dialogs.h"

#include "services/bible/reference_format.h"
#include "shared/widgets/alert_dialog.h"
#include "utils/count_label.h"

// An unknown total never makes the audio complete while more can be had. With 27 books known, 27
// installed are complete and 3 are not; if nothing more can be downloaded, those 3 count as
// complete too.
bool translationAudioComplete(bool canDownloadMore, int installedBooks, std::optional<int> booksWithAudio)
{
    return !canDownloadMore || (booksWithAudio && installedBooks >= *booksWithAudio);
}

AlertDialogSpec translationDownloadPromptSpec(std::optional<qint64> audioBytes, const QString &abbreviation)
{
    AlertDialogSpec spec;
    spec.objectName = QStringLiteral("TranslationDownloadPrompt");
    spec.title = QStringLiteral("Download ") + abbreviation;
    spec.message = QStringLiteral("The text downloads for offline reading. This translation also has narrated audio");
    // With no known size the brackets go altogether, and the sentence runs straight on to the
    // dash.
    if (audioBytes) {
        spec.message += QStringLiteral(" (") + formatDownloadSize(*audioBytes) + QStringLiteral(")");
    }
    spec.message += QStringLiteral(" — much larger, so it is downloaded separately. Add it now?");
    spec.actions = {
        {QStringLiteral("Cancel"), int(TranslationDownloadChoice::cancel)},
        {QStringLiteral("Text only"), int(TranslationDownloadChoice::textOnly)},
        {QStringLiteral("Text + audio"), int(TranslationDownloadChoice::textAndAudio), AlertAction::Tone::primary},
    };
    return spec;
}

Task<TranslationDownloadChoice> showTranslationDownloadPrompt(
    QWidget *context, std::optional<qint64> audioBytes, QString abbreviation)
{
    auto asking = showAlertDialog(context, translationDownloadPromptSpec(audioBytes, abbreviation));
    const std::optional<int> answer = co_await asking;
    // The cast holds because the spec's action values are made from this same enum.
    co_return answer ? TranslationDownloadChoice(*answer) : TranslationDownloadChoice::cancel;
}

// The size is named only when no book is installed. It stands for the whole Bible, so it would
// overstate what is left once some books are in.
AlertDialogSpec translationAudioConfirmSpec(std::optional<qint64> audioBytes, int installedBooks, const QString &abbreviation)
{
    const bool finishing = installedBooks > 0;
    AlertDialogSpec spec;
    spec.objectName = QStringLiteral("TranslationAudioConfirm");
    if (finishing) {
        spec.title = QStringLiteral("Finish ") + abbreviation + QStringLiteral(" audio?");
        spec.message = countLabel(installedBooks, QStringLiteral("book"))
            + countNoun(installedBooks, QStringLiteral(" is"), QStringLiteral(" are"))
            + QStringLiteral(" already downloaded. The rest will be fetched now — Wi-Fi recommended.");
    } else {
        spec.title = QStringLiteral("Download ") + abbreviation + QStringLiteral(" audio?");
        spec.message = (audioBytes ? formatDownloadSize(*audioBytes) + QStringLiteral(" for the whole Bible")
                                   : QStringLiteral("Audio for the whole Bible"))
            + QStringLiteral(". Wi-Fi is recommended. You can also download one book at a time from Library → Bible Audio.");
    }
    // Plain 0 and 1 instead of an enum; confirmTranslationAudioDownload takes 1 as the yes.
    spec.actions = {
        {QStringLiteral("Cancel"), 0},
        {finishing ? QStringLiteral("Download rest") : QStringLiteral("Download"), 1, AlertAction::Tone::primary},
    };
    return spec;
}

Task<bool> confirmTranslationAudioDownload(
    QWidget *context, std::optional<qint64> audioBytes, int installedBooks, QString abbreviation)
{
    auto asking = showAlertDialog(context, translationAudioConfirmSpec(audioBytes, installedBooks, abbreviation));
    const std::optional<int> answer = co_await asking;
    // An empty optional is unequal to 1, so a dismissal and "Cancel" both give false.
    co_return answer == 1;
}

AlertDialogSpec translationAudioActionsSpec(
    bool canDownloadMore, int installedBooks, const QString &abbreviation, std::optional<int> booksWithAudio)
{
    AlertDialogSpec spec;
    spec.objectName = QStringLiteral("TranslationAudioActions");
    spec.title = abbreviation + QStringLiteral(" audio");
    // With 7 books installed and 27 known the text counts 7 of 27; with no known total it gives
    // just the 7.
    spec.message
        = (booksWithAudio ? QString::number(installedBooks) + QStringLiteral(" of ") + countLabel(*booksWithAudio, QStringLiteral("book"))
                          : countLabel(installedBooks, QStringLiteral("book")))
        + QStringLiteral(" downloaded for offline listening.");
    spec.actions = {
        {QStringLiteral("Close"), int(TranslationAudioAction::none)},
        {QStringLiteral("Remove audio"), int(TranslationAudioAction::remove), AlertAction::Tone::danger},
    };
    // Added last and only while books are outstanding, so a complete translation offers just
    // closing and removing.
    if (!translationAudioComplete(canDownloadMore, installedBooks, booksWithAudio)) {
        spec.actions.append({QStringLiteral("Download rest"), int(TranslationAudioAction::download), AlertAction::Tone::primary});
    }
    return spec;
}

Task<TranslationAudioAction> showTranslationAudioActions(
    QWidget *context, bool canDownloadMore, int installedBooks, QString abbreviation, std::optional<int> booksWithAudio)
{
    auto asking = showAlertDialog(context, translationAudioActionsSpec(canDownloadMore, installedBooks, abbreviation, booksWithAudio));
    const std::optional<int> answer = co_await asking;
    // The value comes from the action, not from its place in the row, so the buttons may stand in
    // another order than the enum.
    co_return answer ? TranslationAudioAction(*answer) : TranslationAudioAction::none;
}
