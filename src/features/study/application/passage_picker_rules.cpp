/*
 * Pure decisions for the passage picker, computed from the values passed in and holding no state.
 * A tap produces a new selection, from which the hint and the button action follow; the range
 * label is formatted separately and handed to the action as text.
 */
#include "features/study/application/passage_picker_rules.h"

#include <algorithm>

PassagePickerSelection PassagePickerSelection::tapped(int verse) const
{
    if (isEmpty() || isRange()) {
        return PassagePickerSelection{verse, verse};
    }
    // One verse is chosen here, so first equals last. With 16 chosen, a tap on 18 gives 16 to 18
    // and a tap on 14 gives 14 to 16, which keeps first at or below last.
    const int chosen = *first;
    if (verse == chosen) {
        return PassagePickerSelection{};
    }
    return verse < chosen ? PassagePickerSelection{verse, chosen} : PassagePickerSelection{chosen, verse};
}

QString passagePickerHint(const PassagePickerSelection &selection)
{
    if (selection.isEmpty()) {
        return QStringLiteral("Tap a verse, then a second to extend the range.");
    }
    if (selection.isRange()) {
        return QStringLiteral("Range selected. Tap any verse to reset.");
    }
    return QStringLiteral("Single verse — tap another to make a range.");
}

QString formatPassageRangeLabel(
    const std::optional<QString> &bookName, std::optional<int> chapter, std::optional<int> firstVerse, std::optional<int> lastVerse)
{
    const QString book = bookName.value_or(QString());
    const QString chapterText = chapter ? QString::number(*chapter) : QString();
    if (!firstVerse) {
        // Trimming removes the joining blank when the book or the chapter is missing.
        return (book + QLatin1Char(' ') + chapterText).trimmed();
    }
    const int end = lastVerse.value_or(*firstVerse);
    QString label = book + QLatin1Char(' ') + chapterText + QLatin1Char(':') + QString::number(*firstVerse);
    if (end != *firstVerse) {
        label += QChar(0x2013) + QString::number(end);
    }
    return label;
}

QString compactBookLabel(const BibleBookMeta &book)
{
    const QString abbreviation = book.abbreviation.trimmed();
    if (abbreviation.isEmpty()) {
        return book.name.size() < 3 ? book.name : book.name.left(3);
    }
    const qsizetype space = abbreviation.indexOf(QLatin1Char(' '));
    // A blank after one or two characters marks a numbered book, whose number is joined to two
    // letters of the name. Otherwise up to 4 characters stay: "Song" is unchanged, "Psalm" becomes
    // "Psal".
    if (space == 1 || space == 2) {
        return abbreviation.left(space) + abbreviation.mid(space + 1, 2);
    }
    return abbreviation.size() < 5 ? abbreviation : abbreviation.left(4);
}

PassagePickerSections passagePickerSections(const BibleIndex &index)
{
    PassagePickerSections sections;
    for (const BibleBookMeta &book : index.books) {
        (book.testament == QLatin1String("NT") ? sections.newTestament : sections.oldTestament).append(book);
    }
    const auto byOrder = [](const BibleBookMeta &a, const BibleBookMeta &b) { return a.order < b.order; };
    // A stable sort keeps books with equal order in the sequence the index gave them.
    std::stable_sort(sections.oldTestament.begin(), sections.oldTestament.end(), byOrder);
    std::stable_sort(sections.newTestament.begin(), sections.newTestament.end(), byOrder);
    return sections;
}

PassagePickerAction passagePickerAction(const PassagePickerActionInput &input, const std::function<bool()> &hasExisting)
{
    if (input.step != PassagePickerStep::verses) {
        return PassagePickerAction{QStringLiteral("Cancel"), PassagePickerActionKind::cancel, true};
    }
    const bool hasSelection = !input.selection.isEmpty();
    // A quoted picker also needs an accepted quote; without quoting, quoteOk is ignored.
    const bool canSave = hasSelection && (!input.quoted || input.quoteOk);
    // The callback may be empty, so it is tested before the call.
    if (canSave && hasExisting && hasExisting()) {
        return PassagePickerAction{QStringLiteral("Edit · ") + input.rangeLabel + QStringLiteral(" (Already stored)"),
            PassagePickerActionKind::openExisting, true};
    }
    QString label;
    // The quote's label takes precedence even when saving is not possible, which gives an inactive
    // button carrying that label.
    if (hasSelection && input.quoteLabel) {
        label = *input.quoteLabel;
    } else if (canSave) {
        label = input.primaryLabel + QStringLiteral(" · ") + input.rangeLabel;
    } else {
        label = input.primaryLabel;
    }
    return PassagePickerAction{label, canSave ? PassagePickerActionKind::save : PassagePickerActionKind::none, canSave};
}
