#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/scene_foreground.h"
#include "shared/state/app_colors.h"
#include "shared/state/foldable_state.h"
#include "utils/color.h"

#include <QRectF>
#include <QString>

// The rules of the quiz sessions' chrome (the top row, the side column's count, track and
// back disc) that need no widget.

// What the streak chip reads to accessibility: "Streak: 1 day", "Streak: 3 days" ("Racha:
// 1 día"); a streak below 0 reads as 0.
QString quizStreakLabel(int streak, StudyLanguage language);

// The question-count text without its first word: "Question 3 of 10" shows "3 of 10".
QString quizSideCountText(const QString &questionCount);

// The gap after the streak chip: 32 px on narrow windows, none on the desktop shell or
// beside a side column, whose own spacing already clears the window's edge.
double quizTopRowTrailingSpace(bool desktopShell, bool sideColumn);

// The colours of the chrome: the app palette, or the fixed ink over a living scene.
struct QuizChromeColors
{
    Color backArrow;
    Color title;
    Color discFill;
    Color discBorder;

    static QuizChromeColors of(const SceneForeground *foreground, const AppColorSlots &palette);

    friend bool operator==(const QuizChromeColors &, const QuizChromeColors &) = default;
};

// Where the side chrome stands in the window: flush with the side column's edge and as
// wide as it (the window's view padding on that side), from 54 px under the shell's side
// action down to the larger of the column's lower clearance and the dock inset + 12 above
// the bottom.
QRectF quizSideChromeRect(const ShellWindowMetrics &metrics, const FoldableState &state, ShellSideColumn side, double dockInset);
