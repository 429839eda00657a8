/*
 * Turns raw counts into the wording and bar sizes of a word's parsing grid and forms list. The
 * list's row count and its footer both hang on kCollapsedForms and the same expanded flag, so the
 * two must be called with the same arguments to agree.
 */
#include "features/lexicon/domain/lexeme_parsing_views.h"

#include <algorithm>

namespace LexemeParsingViews {

QString cellCount(int count)
{
    return count > 0 ? QString::number(count) : QStringLiteral("—");
}

std::optional<QString> unparsedNote(int unparsed)
{
    if (unparsed <= 0) {
        return std::nullopt;
    }
    return QString::number(unparsed) + QStringLiteral(" occurrence") + (unparsed == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" carry a tag that does not fit this grid and are not counted above.");
}

QString noFormsText()
{
    return QStringLiteral("No tagged forms for this word.");
}

int shownForms(int forms, bool expanded)
{
    return expanded ? forms : std::min(forms, kCollapsedForms);
}

double barFraction(int count, int largest)
{
    if (largest <= 0) {
        return 0;
    }
    // The cast keeps the division from truncating to 0. A count of 1 against 200 gives 0.005 and
    // is raised to 0.03.
    return std::clamp(double(count) / largest, 0.03, 1.0);
}

std::optional<FormsFooter> formsFooter(int forms, bool expanded)
{
    // Tested before the length, so an expanded list keeps its "Show fewer" even with 15 forms or
    // less.
    if (expanded) {
        return FormsFooter{QStringLiteral("Showing all ") + QString::number(forms) + QStringLiteral(" forms"), QStringLiteral("Show fewer")};
    }
    if (forms <= kCollapsedForms) {
        return std::nullopt;
    }
    return FormsFooter{QStringLiteral("Showing the top ") + QString::number(kCollapsedForms) + QStringLiteral(" of ") + QString::number(forms)
            + QStringLiteral(" forms"),
        QStringLiteral("Show all")};
}

} // namespace LexemeParsingViews
