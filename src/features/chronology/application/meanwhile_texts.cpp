/*
 * Builds the sheet's variable lines from a passage, a row count or a year distance, and picks a
 * book's colour from the fixed palettes. The functions keep no state; only the one-argument
 * bookShade looks outside its arguments, at the current palette.
 */
#include "features/chronology/application/meanwhile_texts.h"

#include "shared/state/app_colors.h"

#include <cstdlib>

namespace MeanwhileTexts {

QString subtitle(const Pericope &pericope, qsizetype rows)
{
    const QString labels = pericope.chapterLabel() + QStringLiteral(" · ") + pericope.dateLabel();
    // A prehistory passage without amStart gets its labels alone, whatever the row count.
    if (pericope.isPrehistory() && !pericope.amStart) {
        return labels;
    }
    QString count;
    if (rows == 1) {
        count = QStringLiteral(" · 1 passage");
    } else if (rows > 1) {
        count = QStringLiteral(" · %1 passages").arg(rows);
    }
    return QStringLiteral("While ") + labels + count;
}

QString gapLabel(int apart)
{
    // The sign only chooses the direction word, so the number is printed without it.
    const int years = std::abs(apart);
    return QStringLiteral("%1 %2 %3")
        .arg(years)
        .arg(
            years == 1 ? QStringLiteral("year") : QStringLiteral("years"), apart < 1 ? QStringLiteral("earlier") : QStringLiteral("later"));
}

QString wholeBook(int chapters)
{
    return chapters == 1 ? QStringLiteral("The whole book") : QStringLiteral("All %1 chapters").arg(chapters);
}

QString beforeRecordExplanation(const Pericope &pericope)
{
    if (!pericope.amStart) {
        return QStringLiteral("This passage sits before any date the record can check, so nothing is dated beside it.");
    }
    return QStringLiteral("No record outside Scripture can date this passage. The years shown are the text's own count: "
                          "the ages given in Genesis 5 and 11, summed from the first man, as the Hebrew text has them.");
}

Color bookShade(int canonIndex, bool dark)
{
    const auto &shades = dark ? kDarkShades : kLightShades;
    // The shades repeat after six, so index 7 takes shades[1]. Negative indexes are caught first
    // because their remainder could be negative and would turn into a huge size_t.
    return canonIndex < 0 ? shades[0] : shades[size_t(canonIndex % 6)];
}

Color bookShade(int canonIndex)
{
    return bookShade(canonIndex, AppColors::isDark());
}

} // namespace MeanwhileTexts
