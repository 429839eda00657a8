#pragma once

#include "features/lexicon/application/lexeme_insight_service.h"
#include "models/detected_verse.h"

#include <QList>
#include <QString>

#include <optional>

// What the lexeme page's AI panels write around a reading, and the verses they offer.
namespace LexemeInsightTexts {

// "Classical Greek" (or "Ancient background" for a Hebrew word), "Septuagint", "New
// Testament", "Reception"; an unknown id as it is.
QString eraName(const QString &era, bool hebrew);
// The four names in era order.
QStringList eraNames(bool hebrew);

QString historyTitle();
QString historyInvitation(const QString &label);
QString historyButton();
QString historyLoading();
QString compactKicker();
QString compactBlurb();
QString compactButton();
QString beyondCorpusBadge();
QString retryLabel();

QString compareInvitation();
QString compareButton();
QString compareLoading();
QString compareHeader();

// The first verse a reference text names, or none.
std::optional<DetectedVerse> firstVerse(const QString &text);
// An era's chips: the first verse of each reference text that names one, in order.
QList<DetectedVerse> eraVerses(const LexemeHistoryEra &era);
// The key passage's verse, only when its reference names one and its note is not blank.
std::optional<DetectedVerse> keyPassage(const LexemeCompareInsight &insight);
// "·  " before each reading point, and "Caution: " before the caution.
QString pointMark();
QString cautionText(const QString &caution);

} // namespace LexemeInsightTexts
