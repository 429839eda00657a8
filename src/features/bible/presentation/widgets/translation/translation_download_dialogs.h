#pragma once

#include "utils/task.h"

#include <QString>

#include <optional>

class QWidget;
struct AlertDialogSpec;

enum class TranslationDownloadChoice
{
    cancel,
    textOnly,
    textAndAudio,
};

enum class TranslationAudioAction
{
    none,
    download,
    remove,
};

// The questions the translation picker's download controls ask. Each is an alert dialog;
// a dismissal is its cancelling answer. The specs are apart so tests can read them.

// "Download <abbr>": the text, and whether to add the narrated audio (its size when known).
AlertDialogSpec translationDownloadPromptSpec(std::optional<qint64> audioBytes, const QString &abbreviation);
Task<TranslationDownloadChoice> showTranslationDownloadPrompt(
    QWidget *context, std::optional<qint64> audioBytes, QString abbreviation);

// "Download <abbr> audio?", or "Finish <abbr> audio?" once some books are installed.
AlertDialogSpec translationAudioConfirmSpec(std::optional<qint64> audioBytes, int installedBooks, const QString &abbreviation);
Task<bool> confirmTranslationAudioDownload(QWidget *context, std::optional<qint64> audioBytes, int installedBooks, QString abbreviation);

// "<abbr> audio": how many books are on the device, "Close", "Remove audio" and, while
// more can be had from the catalogue, "Download rest".
AlertDialogSpec translationAudioActionsSpec(bool canDownloadMore, int installedBooks, const QString &abbreviation, std::optional<int> booksWithAudio);
Task<TranslationAudioAction> showTranslationAudioActions(
    QWidget *context, bool canDownloadMore, int installedBooks, QString abbreviation, std::optional<int> booksWithAudio);

// The audio counts as complete when nothing more can be had, or every book with audio is in.
bool translationAudioComplete(bool canDownloadMore, int installedBooks, std::optional<int> booksWithAudio);
