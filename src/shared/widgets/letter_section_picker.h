#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class LetterDataService;
class QWidget;

// What the section picker answers: a section, or both absent for the whole letter.
struct LetterSectionChoice
{
    std::optional<QString> sectionId;
    std::optional<QString> sectionLabel;

    bool operator==(const LetterSectionChoice &) const = default;
};

// The choices offered for a letter: the whole letter first, then each section of its body
// by its label ("Section <id>" without one).
QList<std::pair<QString, LetterSectionChoice>> letterSectionChoices(const std::optional<LetterBody> &body);

// Stand-in: a sheet listing the whole letter and the letter's sections; none when it is
// dismissed. The letter's body comes from `letters` (default the app's letter data).
QCoro::Task<std::optional<LetterSectionChoice>> showLetterSectionPicker(
    QWidget *context, Letter letter, LetterDataService *letters = nullptr);
