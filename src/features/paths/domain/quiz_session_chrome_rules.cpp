/*
 * Computes the texts, spacing, colours and side rectangle of the quiz chrome from its arguments
 * alone, keeping no state between calls.
 */
#include "features/paths/domain/quiz_session_chrome_rules.h"

#include <QRegularExpression>

#include <algorithm>

QString quizStreakLabel(int streak, StudyLanguage language)
{
    const int days = std::max(streak, 0);
    const bool es = language == StudyLanguage::es;
    const QString unit
        = days == 1 ? (es ? QStringLiteral("día") : QStringLiteral("day")) : (es ? QStringLiteral("días") : QStringLiteral("days"));
    return (es ? QStringLiteral("Racha: ") : QStringLiteral("Streak: ")) + QString::number(days) + QLatin1Char(' ') + unit;
}

QString quizSideCountText(const QString &questionCount)
{
    // The anchor matters because `remove` drops every match: without it "Question 3 of 10" would
    // shrink to "10". A single word with no blank after it does not match and stays whole.
    static const QRegularExpression firstWord(QStringLiteral("^\\S+\\s+"));
    return QString(questionCount).remove(firstWord);
}

double quizTopRowTrailingSpace(bool desktopShell, bool sideColumn)
{
    return desktopShell || sideColumn ? 0 : 32;
}

QuizChromeColors QuizChromeColors::of(const SceneForeground *foreground, const AppColorSlots &palette)
{
    if (foreground) {
        // The disc's fill and border are translucent white, so the scene shows through them.
        return {
            foreground->text, foreground->textMuted, Color::argb(0xFFFFFFFF).withOpacity(0.16), Color::argb(0xFFFFFFFF).withOpacity(0.45)};
    }
    return {palette.text, palette.textMuted, palette.surface, palette.border};
}

QRectF quizSideChromeRect(const ShellWindowMetrics &metrics, const FoldableState &state, ShellSideColumn side, double dockInset)
{
    const bool left = side == ShellSideColumn::Left;
    const double width = left ? metrics.viewInsets.left() : metrics.viewInsets.right();
    const double x = left ? 0 : metrics.size.width() - width;
    const double top = shellSideColumnActionTop(metrics, state, side) + 54;
    const double bottomInset = std::max(shellSideColumnClearance(metrics, state, side).bottom, dockInset + 12);
    // In a window 800 high with `top` 94 and a bottom inset of 42, the height is 664. A window too
    // short for both gets height 0, not a negative one.
    return {x, top, width, std::max(0.0, metrics.size.height() - bottomInset - top)};
}
