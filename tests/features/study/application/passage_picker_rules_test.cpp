// The passage picker's rules: verse taps, the hint, the range label, compact book labels,
// the book sections and the primary action.

#include "features/study/application/passage_picker_rules.h"

#include <gtest/gtest.h>

namespace {

// Both empty means nothing chosen, two equal numbers a single verse, and two different ones a
// range.
PassagePickerSelection pickerVerses(std::optional<int> first, std::optional<int> last)
{
    return PassagePickerSelection{first, last};
}

BibleBookMeta pickerBook(
    const QString &id, const QString &name, const QString &abbreviation, const QString &testament = "OT", int order = 1)
{
    BibleBookMeta book;
    book.id = id;
    book.name = name;
    book.abbreviation = abbreviation;
    book.testament = testament;
    book.order = order;
    return book;
}

} // namespace

TEST(PassagePickerRules, VerseTapsSelectExtendAndResetWithTheirHint)
{
    struct Case
    {
        PassagePickerSelection before;
        int tap;
        PassagePickerSelection after;
        const char *hint;
    };
    // Traced from 16 alone: tapping 16 again clears it, tapping 12 gives 12 to 16 and tapping 20
    // gives 16 to 20. The smaller verse is always put first, whichever was tapped first.
    const Case cases[] = {
        {pickerVerses(std::nullopt, std::nullopt), 16, pickerVerses(16, 16), "Single verse — tap another to make a range."},
        {pickerVerses(16, 16), 16, pickerVerses(std::nullopt, std::nullopt), "Tap a verse, then a second to extend the range."},
        {pickerVerses(16, 16), 12, pickerVerses(12, 16), "Range selected. Tap any verse to reset."},
        {pickerVerses(16, 16), 20, pickerVerses(16, 20), "Range selected. Tap any verse to reset."},
        // With a range chosen, any tap, inside or outside it, chooses that verse alone.
        {pickerVerses(12, 16), 14, pickerVerses(14, 14), "Single verse — tap another to make a range."},
        {pickerVerses(12, 16), 30, pickerVerses(30, 30), "Single verse — tap another to make a range."},
        {pickerVerses(12, 16), 16, pickerVerses(16, 16), "Single verse — tap another to make a range."},
    };
    for (const Case &c : cases) {
        // tapped() returns a new selection and leaves the old one as it was, so the hint has to be
        // asked of the result.
        const PassagePickerSelection after = c.before.tapped(c.tap);
        EXPECT_EQ(after, c.after) << c.tap;
        EXPECT_EQ(passagePickerHint(after), QString::fromUtf8(c.hint)) << c.tap;
    }
}

TEST(PassagePickerRules, RangeLabelsAndCompactBookLabels)
{
    // The label grows with the parts that are known, from nothing to book, chapter and verse. A
    // last verse equal to the first adds nothing, so 16 to 16 reads "John 3:16"; a real range is
    // joined by an en dash.
    EXPECT_EQ(formatPassageRangeLabel(std::nullopt, std::nullopt, std::nullopt, std::nullopt), "");
    EXPECT_EQ(formatPassageRangeLabel(QStringLiteral("John"), std::nullopt, std::nullopt, std::nullopt), "John");
    EXPECT_EQ(formatPassageRangeLabel(QStringLiteral("John"), 3, std::nullopt, std::nullopt), "John 3");
    EXPECT_EQ(formatPassageRangeLabel(QStringLiteral("John"), 3, 16, std::nullopt), "John 3:16");
    EXPECT_EQ(formatPassageRangeLabel(QStringLiteral("John"), 3, 16, 16), "John 3:16");
    EXPECT_EQ(formatPassageRangeLabel(QStringLiteral("John"), 3, 16, 18), QStringLiteral("John 3:16\u201318"));

    struct Case
    {
        const char *name;
        const char *abbreviation;
        const char *label;
    };
    // After trimming, a space in second or third place marks a numbered book: the number is kept
    // and two letters follow, so "1 Sam" gives "1Sa" and "II Kgs" gives "IIKg". Otherwise the
    // abbreviation is cut to four characters, and without one the first three letters of the name
    // are used.
    const Case cases[] = {
        {"1 Samuel", "1 Sam", "1Sa"},
        {"2 Kings", "II Kgs", "IIKg"},
        {"1 John", " 1 J ", "1J"},
        {"Psalms", "Ps", "Ps"},
        {"Psalms", "Psalm", "Psal"},
        {"Job", "", "Job"},
        {"Genesis", "", "Gen"},
        {"Ob", "", "Ob"},
        // A space first or past the second character counts as none.
        {"Song of Solomon", "Song S", "Song"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(compactBookLabel(pickerBook("x", c.name, c.abbreviation)), QString::fromUtf8(c.label)) << c.abbreviation;
    }
}

TEST(PassagePickerRules, BooksNotMarkedNewTestamentAreOldTestamentInCanonicalOrder)
{
    BibleIndex index;
    // Listed out of order on purpose. Tobit has no testament and Exodus has a lower-case one; both
    // must still land in the old section, placed by their order numbers 1, 2 and 67.
    index.books = {pickerBook("john", "John", "Jn", "NT", 43), pickerBook("genesis", "Genesis", "Gen", "OT", 1),
        pickerBook("tobit", "Tobit", "Tob", "", 67), pickerBook("matthew", "Matthew", "Mt", "NT", 40),
        pickerBook("exodus", "Exodus", "Ex", "ot", 2)};
    const PassagePickerSections sections = passagePickerSections(index);
    QStringList old;
    for (const BibleBookMeta &book : sections.oldTestament) {
        old << book.id;
    }
    QStringList fresh;
    for (const BibleBookMeta &book : sections.newTestament) {
        fresh << book.id;
    }
    EXPECT_EQ(old, QStringList({"genesis", "exodus", "tobit"}));
    EXPECT_EQ(fresh, QStringList({"matthew", "john"}));
}

TEST(PassagePickerRules, ThePrimaryActionFollowsTheStepSelectionQuoteAndStoredRange)
{
    // Counts how often the stored range is looked up. The callbacks made below share this counter
    // by reference, so a lookup that should have been skipped shows up.
    int asked = 0;
    const auto stored = [&asked](bool answer) {
        return [&asked, answer] {
            ++asked;
            return answer;
        };
    };
    // One input is changed step by step, so each check builds on the values set before it; moving
    // a block changes what the later ones see.
    PassagePickerActionInput input;
    input.rangeLabel = QStringLiteral("John 3:16\u201318");

    // Before the verses step the action is Cancel, even though a range label is set and the
    // callback would answer yes.
    for (PassagePickerStep step : {PassagePickerStep::book, PassagePickerStep::chapter}) {
        input.step = step;
        EXPECT_EQ(passagePickerAction(input, stored(true)), (PassagePickerAction{"Cancel", PassagePickerActionKind::cancel, true}));
    }
    EXPECT_EQ(asked, 0);

    input.step = PassagePickerStep::verses;
    // Without a selection the button is disabled and shows the bare word; the range label already
    // present is not added.
    EXPECT_EQ(passagePickerAction(input, stored(true)), (PassagePickerAction{"Save", PassagePickerActionKind::none, false}));
    EXPECT_EQ(asked, 0);

    input.selection = pickerVerses(16, 18);
    EXPECT_EQ(passagePickerAction(input, stored(false)),
        (PassagePickerAction{QStringLiteral("Save · John 3:16\u201318"), PassagePickerActionKind::save, true}));
    input.primaryLabel = QStringLiteral("Next");
    // An empty callback is allowed and must not be called; the label then reads as for a range not
    // yet stored.
    EXPECT_EQ(passagePickerAction(input, {}).label, QStringLiteral("Next · John 3:16\u201318"));

    input.rangeLabel = QStringLiteral("John 3:16");
    input.selection = pickerVerses(16, 16);
    // A stored range turns saving into opening the existing one, and "Edit" replaces the caller's
    // "Next".
    EXPECT_EQ(passagePickerAction(input, stored(true)),
        (PassagePickerAction{QStringLiteral("Edit · John 3:16 (Already stored)"), PassagePickerActionKind::openExisting, true}));

    // A quote: its label stands in; while it is missing or not ok nothing saves and the
    // stored range is not even asked for.
    input.quoted = true;
    asked = 0;
    // Verses are still selected and a range label is set, but a quote ignores both: with no label
    // of its own the button falls back to the bare "Next".
    EXPECT_EQ(passagePickerAction(input, stored(true)), (PassagePickerAction{"Next", PassagePickerActionKind::none, false}));
    input.quoteLabel = QStringLiteral("Compare 2 voices");
    EXPECT_EQ(passagePickerAction(input, stored(true)), (PassagePickerAction{"Compare 2 voices", PassagePickerActionKind::none, false}));
    EXPECT_EQ(asked, 0);
    input.quoteOk = true;
    // quoteOk changes only what the button does, not its text. Now the stored range does count
    // again, and the answer no lets it save.
    EXPECT_EQ(passagePickerAction(input, stored(false)), (PassagePickerAction{"Compare 2 voices", PassagePickerActionKind::save, true}));
}
