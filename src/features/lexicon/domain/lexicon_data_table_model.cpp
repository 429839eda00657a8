/*
 * Decides which columns of a lexicon table fit the window and words the note about those left out.
 */
#include "features/lexicon/domain/lexicon_data_table_model.h"

#include <cmath>

namespace LexiconDataTableRules {

QString emptyText()
{
    return QStringLiteral("Nothing to tabulate.");
}

bool isNarrow(double windowWidth)
{
    // A width that is not a number counts as wide, so no column is hidden for it; exactly 760 is
    // wide too.
    return !std::isnan(windowWidth) && windowWidth < kNarrowBelow;
}

QList<int> visibleColumns(const QList<LexiconTableColumn> &columns, bool narrow)
{
    QList<int> shown;
    for (int i = 0; i < columns.size(); ++i) {
        if (!(narrow && columns.at(i).hideWhenNarrow)) {
            // Original indexes are kept, not renumbered, so they still address the cells of a row.
            shown.append(i);
        }
    }
    return shown;
}

QString hiddenNote(int hidden)
{
    if (hidden <= 0) {
        return QString();
    }
    return QString::number(hidden) + QStringLiteral(" column") + (hidden == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" hidden on a narrow screen — rotate or widen the window to see ") + (hidden == 1 ? QStringLiteral("it") : QStringLiteral("them"))
        + QLatin1Char('.');
}

} // namespace LexiconDataTableRules
