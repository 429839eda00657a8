#pragma once

#include "models/bible_models.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The passage picker's rules, apart from its views: the steps, the verse taps, the hint,
// the range label, the compact book labels, the book list's sections and the primary
// action.

enum class PassagePickerStep { book, chapter, verses };

// Where a caller opens the picker: on the verse step of a chapter, at a verse (or a range)
// of it, or with nothing chosen when there is no first verse.
struct PassagePickerStart
{
    QString bookId;
    QString bookName;
    int chapter = 1;
    std::optional<int> firstVerse = 1;
    // None for a single verse.
    std::optional<int> lastVerse;
};

// The chosen verses: both ends set, or neither.
struct PassagePickerSelection
{
    std::optional<int> first;
    std::optional<int> last;

    bool isEmpty() const { return !first; }
    bool isRange() const { return first && last && *last != *first; }
    bool contains(int verse) const { return first && last && *first <= verse && verse <= *last; }
    // After a tap on `verse`: nothing or a range chosen gives that verse alone; the one
    // verse chosen again clears; another verse extends the one to a range either way.
    PassagePickerSelection tapped(int verse) const;

    bool operator==(const PassagePickerSelection &) const = default;
};

// The line over the verse grid for the selection.
QString passagePickerHint(const PassagePickerSelection &selection);

// "", "John", "John 3", "John 3:16" or "John 3:16–18" (an en dash): the book name and
// chapter trimmed without a first verse; the last verse shown when it differs from it.
QString formatPassageRangeLabel(
    const std::optional<QString> &bookName, std::optional<int> chapter, std::optional<int> firstVerse, std::optional<int> lastVerse);

// The short label of a book's cell: "1 Sam" gives "1Sa", "II Kgs" "IIKg", a short
// abbreviation stays, a long one keeps 4 characters; without an abbreviation the first 3
// characters of the name.
QString compactBookLabel(const BibleBookMeta &book);

// The books of an index by testament, each sorted by canonical order; every book not
// marked "NT" is Old Testament.
struct PassagePickerSections
{
    QList<BibleBookMeta> oldTestament;
    QList<BibleBookMeta> newTestament;
};
PassagePickerSections passagePickerSections(const BibleIndex &index);

// What the picker's primary button says and does.
enum class PassagePickerActionKind {
    // Off the verse step: closes the picker with nothing.
    cancel,
    // The range is stored already: closes with the stored result, saving nothing.
    openExisting,
    save,
    // Nothing to save yet (or the quote forbids it): a tap does nothing.
    none,
};

struct PassagePickerAction
{
    QString label;
    PassagePickerActionKind kind = PassagePickerActionKind::none;
    // The filled look: whenever a tap does something.
    bool active = false;

    bool operator==(const PassagePickerAction &) const = default;
};

struct PassagePickerActionInput
{
    PassagePickerStep step = PassagePickerStep::book;
    PassagePickerSelection selection;
    // The range label of the selection ("John 3:16–18").
    QString rangeLabel;
    QString primaryLabel = QStringLiteral("Save");
    // Whether the picker has a quote controller, and what it holds.
    bool quoted = false;
    bool quoteOk = false;
    std::optional<QString> quoteLabel;
};

// The action for the picker's state; `hasExisting` is asked only when the selection could
// be saved.
PassagePickerAction passagePickerAction(const PassagePickerActionInput &input, const std::function<bool()> &hasExisting);
