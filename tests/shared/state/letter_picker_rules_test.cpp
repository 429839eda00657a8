// What the letter pickers show: the card's subtitle, the traditions in first-appearance
// order, the filter by traditions and query, and the section picker's labels, snippets
// and preview text.

#include "shared/state/letter_picker_rules.h"

#include <gtest/gtest.h>

namespace {

// The title doubles as the id, so titles must differ within a test that needs distinct ids.
// Leaving out the year gives a letter with no known year.
Letter pickerLetter(const QString &title, const QString &author, const QString &tradition, std::optional<int> year = std::nullopt)
{
    Letter letter;
    letter.id = title;
    letter.title = title;
    letter.author = author;
    letter.tradition = tradition;
    letter.yearWritten = year;
    return letter;
}

// Reduces letters to their titles, keeping the order, so one comparison checks both which letters
// passed the filter and how they are sorted.
QStringList titles(const QList<Letter> &letters)
{
    QStringList out;
    for (const Letter &letter : letters) {
        out << letter.title;
    }
    return out;
}

// The id is the same for every section, as these tests look only at the label and the paragraphs.
LetterSection section(std::optional<QString> label, QStringList paragraphs)
{
    return LetterSection{QStringLiteral("s"), std::move(label), std::move(paragraphs)};
}

} // namespace

TEST(LetterPickerRules, TheSubtitleLeavesOutAMissingYear)
{
    EXPECT_EQ(letterPickerSubtitle(pickerLetter("To the Corinthians", "Clement of Rome", "Patristic", 96)),
        QStringLiteral("Clement of Rome · 96 · Patristic"));
    // The missing year takes its separator with it, leaving one dot between author and tradition.
    EXPECT_EQ(letterPickerSubtitle(pickerLetter("To Donatus", "Cyprian", "Patristic")), QStringLiteral("Cyprian · Patristic"));
}

TEST(LetterPickerRules, TraditionsAndTheFilter)
{
    const QList<Letter> library{pickerLetter("Ad Corinthios", "Clement", "Patristic"),
        pickerLetter("On the Bondage", "Luther", "Reformation"), pickerLetter("To Donatus", "Cyprian", "Patristic"),
        pickerLetter("Letter to Calvin", "Farel", "Reformed")};
    // "Patristic" occurs twice in the library but is listed once, at the place where it first
    // appears.
    EXPECT_EQ(letterPickerTraditions(library), (QStringList{"Patristic", "Reformation", "Reformed"}));

    struct Case
    {
        const char *query;
        QStringList traditions;
        QStringList expected;
    };
    // An empty tradition list means no restriction. Query and traditions must both hold: "don"
    // finds "To Donatus" under Patristic and nothing under Reformed.
    const Case cases[] = {
        {"", {}, {"Ad Corinthios", "On the Bondage", "To Donatus", "Letter to Calvin"}},
        // Two traditions chosen: the letters of either, in library order.
        {"", {"Reformed", "Patristic"}, {"Ad Corinthios", "To Donatus", "Letter to Calvin"}},
        // The author alone matches, in any case, by substring.
        {"LUTH", {}, {"On the Bondage"}},
        {"don", {"Patristic"}, {"To Donatus"}},
        {"don", {"Reformed"}, {}},
        // A pattern character matches as itself.
        {".*", {}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(titles(filterPickerLetters(library, QString::fromUtf8(c.query), c.traditions)), c.expected) << c.query;
    }
    // Toggling appends a tradition that is absent and removes one that is present, leaving the
    // others in order.
    EXPECT_EQ(toggledTradition({"Patristic"}, "Reformed"), (QStringList{"Patristic", "Reformed"}));
    EXPECT_EQ(toggledTradition({"Patristic", "Reformed"}, "Patristic"), QStringList{"Reformed"});
}

TEST(LetterPickerRules, SectionLabelsSnippetsAndPreviewText)
{
    EXPECT_EQ(letterSectionLabel(section(QStringLiteral("  Chapter 1 "), {}), 0), QStringLiteral("Chapter 1"));
    for (const std::optional<QString> &blank :
        {std::optional<QString>(), std::optional<QString>(QString()), std::optional<QString>("   ")}) {
        // The index counts from zero and the label from one, so index 2 gives "Section 3". An
        // absent, an empty and a blank label are treated alike.
        EXPECT_EQ(letterSectionLabel(section(blank, {}), 2), QStringLiteral("Section 3"));
    }

    const QString ninety(90, QLatin1Char('a'));
    EXPECT_EQ(letterSectionSnippet(section({}, {"  " + ninety + "  "})), ninety) << "trimmed, then whole at 90";
    // The limit is 90 characters before the ellipsis, so a cut snippet can be 91 characters long.
    // At exactly 90 nothing is cut.
    EXPECT_EQ(letterSectionSnippet(section({}, {QString(91, QLatin1Char('a'))})), ninety + QStringLiteral("…"));
    // 91 characters whose 90th is a blank: the cut loses its trailing blank.
    const QString cut = QString(89, QLatin1Char('b')) + QStringLiteral(" c");
    // The first 90 characters are 89 letters and a blank; dropping that blank puts the ellipsis
    // directly after the last letter.
    EXPECT_EQ(letterSectionSnippet(section({}, {cut})), QString(89, QLatin1Char('b')) + QStringLiteral("…"));
    EXPECT_EQ(letterSectionSnippet(section({}, {})), QString());

    // Blank paragraphs are removed before joining, otherwise the preview would hold extra empty
    // lines between the two texts.
    EXPECT_EQ(letterSectionPreviewText({"First.", "  ", "", "Second."}), QStringLiteral("First.\n\nSecond."));
    EXPECT_EQ(letterSectionPreviewText({" "}), QString());
}
