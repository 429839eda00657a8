#pragma once

#include "features/devotional/domain/devotional_profile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class Clock;

// The first-run questionnaire that personalises the devotional, apart from its views: the
// four questions, what each answer means for the profile, and the profile the answers make.

// One question of the questionnaire.
struct DevotionalSetupQ
{
    QString icon;
    QString title;
    QString subtitle;
    QStringList options;
};

inline constexpr int kDevotionalSetupPages = 4;
// The last page, whose answer is the reading mode.
inline constexpr int kDevotionalSetupModePage = 3;
// The page whose answer is the depth, which decides the modes offered.
inline constexpr int kDevotionalSetupDepthPage = 2;

// Growing in faith, some familiarity, a full chapter, the guided rotation: the answers a
// questionnaire starts with, whatever profile is stored.
using DevotionalSetupAnswers = std::array<int, kDevotionalSetupPages>;
inline constexpr DevotionalSetupAnswers kDevotionalSetupInitialAnswers = {2, 1, 2, 0};

// The four questions as written, in page order.
const QList<DevotionalSetupQ> &devotionalSetupQuestions();

// The subtitle of the mode page when the depth is not a full chapter.
inline const QString kDevotionalSetupShortModeSubtitle = QStringLiteral(
    "A curated rotation, or those same verses shuffled into an order that's yours. Whole-chapter reading plans appear when your "
    "reading depth is a full chapter.");

// The answer tables; an index beyond its options is clamped to them.
FaithStage faithStageForAnswer(int answer);
ScriptureFamiliarity familiarityForAnswer(int answer);
DevotionalDepth depthForAnswer(int answer);

// The modes offered for a depth: all eight for a chapter, in the order of the mode page's
// options; only `curated` and `shuffle` for a verse or a passage.
QList<ScriptureReadingMode> devotionalSetupModes(DevotionalDepth depth);

// Question `page` as shown for `answers`: the mode page keeps only the options the chosen
// depth offers, under the short subtitle when that is not a chapter.
DevotionalSetupQ devotionalSetupQuestionFor(int page, const DevotionalSetupAnswers &answers);
// The answer shown selected on `page`: the stored one clamped to that page's options.
int devotionalSetupSelectedIndex(int page, const DevotionalSetupAnswers &answers);
// `answers` with `option` chosen on `page`; a depth that offers fewer modes than the mode
// answer reaches sends that answer back to the first mode.
DevotionalSetupAnswers devotionalSetupChoose(DevotionalSetupAnswers answers, int page, int option);

// The stored profile with the answers' faith stage, familiarity and depth, no longer
// skipped, then switched to the answers' mode (which may start a plan or make a salt on
// `clock`); cadence, translation, language, free order and unknown keys carry over.
DevotionalProfile _profileFromAnswers(const DevotionalProfile &stored, const DevotionalSetupAnswers &answers, const Clock &clock);

// "Skip for now": the default profile marked skipped, whatever was stored.
DevotionalProfile devotionalSetupSkipProfile();
