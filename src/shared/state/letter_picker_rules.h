#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "shared/state/scroll_paging.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

// What the letter picker and the section picker show, worked out apart from their views.

inline const QString kNoLettersInstalled
    = QStringLiteral("No letters are installed. Install a letter collection from Library first, then come back here to reference it.");
inline const QString kNoLettersMatchFilter = QStringLiteral("No letters match your filter.");
inline const QString kLetterNotInstalledLocally
    = QStringLiteral("This letter is not installed locally. Install its collection from Library first to read the full text.");
inline const QString kLetterSectionsUnavailable
    = QStringLiteral("Couldn't load this letter's sections — link the whole letter above instead.");
inline const QString kNoSectionText = QStringLiteral("No text available for this section.");

inline constexpr std::chrono::milliseconds kLetterPickerDebounce{350};
inline constexpr ScrollPagingRule kLetterPickerPaging{25, 200, std::chrono::milliseconds(350)};
// The longest first paragraph a section tile shows whole.
inline constexpr int kLetterSnippetLength = 90;

// The line under a letter's title: the author, the year written as a plain number when
// known, and the tradition, joined by " · ".
QString letterPickerSubtitle(const Letter &letter);

// The distinct traditions of `letters`, in the order they first appear.
QStringList letterPickerTraditions(const QList<Letter> &letters);

// The letters to list, in library order: those of a chosen tradition (any, when none is
// chosen) whose lower-cased title or author holds the lower-cased `query` (every one for
// an empty query). `query` is taken as given: the picker trims it.
QList<Letter> filterPickerLetters(const QList<Letter> &letters, const QString &query, const QStringList &traditions);

// A tradition chosen or not: `traditions` without it when it is there, with it at the end
// when not.
QStringList toggledTradition(QStringList traditions, const QString &tradition);

// A section's name in the section picker: its label trimmed, or "Section " and its
// position from 1 when it has none or only blanks.
QString letterSectionLabel(const LetterSection &section, int index);

// The start of a section under its name: the first paragraph trimmed, whole up to 90
// characters, else its first 90 with the trailing blanks removed and "…"; empty without
// paragraphs.
QString letterSectionSnippet(const LetterSection &section);

// A section's text in its preview: the paragraphs that are not blank, as they are, a
// blank line apart.
QString letterSectionPreviewText(const QStringList &paragraphs);
