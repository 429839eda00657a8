#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One column of a lexicon data table: a numeric one is right-aligned and as wide as its
// content; one hidden when narrow gives way on windows below 760.
struct LexiconTableColumn
{
    QString label;
    bool hideWhenNarrow = false;
    bool numeric = false;

    bool operator==(const LexiconTableColumn &) const = default;
};

// What a lexicon data table shows: its columns, rows of cells in column order (a short row
// leaves the rest blank) and the row set off as the current one.
struct LexiconTableData
{
    QList<LexiconTableColumn> columns;
    QList<QStringList> rows;
    std::optional<int> highlightRow;

    bool operator==(const LexiconTableData &) const = default;
};

namespace LexiconDataTableRules {

// Narrow below this window width.
inline constexpr double kNarrowBelow = 760;
// The first visible column's share of the flexible width; other flexible columns take 1.
inline constexpr double kFirstColumnWeight = 2.2;

// What a table without rows says instead.
QString emptyText();
bool isNarrow(double windowWidth);
// The indexes of the columns shown: all, less the flagged ones when narrow.
QList<int> visibleColumns(const QList<LexiconTableColumn> &columns, bool narrow);
// "2 columns hidden on a narrow screen — rotate or widen the window to see them."; "" when
// none is hidden.
QString hiddenNote(int hidden);

} // namespace LexiconDataTableRules
