#pragma once

#include <QString>

#include <optional>

// What the parsing grid and the forms list of a word say and how large their pieces are.
namespace LexemeParsingViews {

// Every cell of the grid has one size; the row labels one width.
inline constexpr double kCellWidth = 82;
inline constexpr double kCellHeight = 52;
inline constexpr double kLabelWidth = 96;

// The count in a cell, "—" for none.
QString cellCount(int count);
// "3 occurrences carry a tag that does not fit this grid and are not counted above.", with
// "occurrence" for one; none for 0.
std::optional<QString> unparsedNote(int unparsed);

// The forms list shows its first 15 forms until expanded.
inline constexpr int kCollapsedForms = 15;
// What a list without forms says.
QString noFormsText();
int shownForms(int forms, bool expanded);
// The bar of a form: its count over the largest, within 0.03..1; 0 without a largest.
double barFraction(int count, int largest);

// The footer under the list, only when forms are held back or the list is expanded.
struct FormsFooter
{
    // "Showing the top 15 of 16 forms", or "Showing all 16 forms" expanded.
    QString text;
    // "Show all" or "Show fewer".
    QString action;

    bool operator==(const FormsFooter &) const = default;
};
std::optional<FormsFooter> formsFooter(int forms, bool expanded);

} // namespace LexemeParsingViews
