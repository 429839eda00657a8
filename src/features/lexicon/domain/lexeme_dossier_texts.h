#pragma once

#include "features/lexicon/domain/lexeme_dossier.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the dossier card and the page's word bar write about a word.
namespace LexemeDossierTexts {

// The card puts the hero figure beside its text from this window width on.
inline constexpr double kSideBySideFrom = 720;

// "say a-GAH-pay · Greek", or the language alone without a pronunciation.
QString metaLine(const LexemeDossier &dossier);
// The romanised form the pronounce button falls back to: the pronunciation, else the
// transliteration; none when both are blank.
std::optional<QString> spokenFallback(const LexemeDossier &dossier);
// "G26" (the primary tag), the entry's morphology label when it has one, and "12 attested
// forms" with statistics.
QStringList tags(const LexemeDossier &dossier);

// The compare button: pinned, free to pin, or held at the limit.
struct PinButton
{
    QString label;
    bool filledIcon = false;
    QString tooltip;
    bool enabled = true;

    bool operator==(const PinButton &) const = default;
};
PinButton pinButton(bool pinned, bool canPin);

// The occurrence figure, only with statistics.
struct HeroFigure
{
    int count = 0;
    double rate = 0;
    QString corpusLabel;

    // "occurrences · Greek New Testament".
    QString occurrencesLine() const;
    // "0.84 per 1,000 words": exactly two decimals.
    QString rateLine() const;

    bool operator==(const HeroFigure &) const = default;
};
std::optional<HeroFigure> heroFigure(const LexemeDossier &dossier);

// The word bar's line: the transliteration (when not empty), the display id and, with
// statistics, the count and "×", joined by " · ".
QString wordBarMeta(const LexemeDossier &dossier);

} // namespace LexemeDossierTexts
