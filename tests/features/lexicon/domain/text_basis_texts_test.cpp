// The wording of the BSB's text-basis notes: italic spans, the abbreviation key, the
// word-study line's note and sentence.

#include "features/lexicon/domain/text_basis_texts.h"

#include <gtest/gtest.h>

namespace {

// Leaves follows, mt and mtLacks at their defaults; the sentence test sets them by hand where a
// case needs them.
TextBasisNote textBasisNote(TextBasisKind kind, const QString &text, std::optional<QString> strong = std::nullopt)
{
    TextBasisNote note;
    note.kind = kind;
    note.note = text;
    note.strong = std::move(strong);
    return note;
}

} // namespace

TEST(TextBasisTexts, ItalicSpansAndAbbreviationKey)
{
    const QString text = QStringLiteral("Hebrew; <i>LXX</i> and Syriac; MT reads otherwise");
    const QList<ItalicSpan> expected{{"Hebrew; ", false}, {"LXX", true}, {" and Syriac; MT reads otherwise", false}};
    EXPECT_EQ(italicSpans(text), expected);
    // Neighbouring italic spans are not merged, no empty plain span appears between them, and a
    // line break inside a span is kept.
    EXPECT_EQ(italicSpans(QStringLiteral("<i>a\nb</i><i>c</i>")), (QList<ItalicSpan>{{"a\nb", true}, {"c", true}}));
    // Tags other than i, and an i that is never closed, stay in the text as they were written.
    EXPECT_EQ(italicSpans(QStringLiteral("<b>x</b> <i>open")), (QList<ItalicSpan>{{"<b>x</b> <i>open", false}}));

    struct Case
    {
        QList<TextBasisNote> notes;
        const char *key;
    };
    // The key has its own order, not the text's: the first note mentions LXX before MT, and SP
    // comes first in the last case, yet MT leads both keys. Only whole words count, so MTS and
    // LXXs give no key.
    const Case cases[] = {
        {{textBasisNote(TextBasisKind::departs, text)}, "MT Masoretic Text · LXX Septuagint"},
        {{textBasisNote(TextBasisKind::variant, "MTS and LXXs read")}, ""},
        {{textBasisNote(TextBasisKind::variant, "SP has"), textBasisNote(TextBasisKind::variant, "DSS and MT")},
            "MT Masoretic Text · DSS Dead Sea Scrolls · SP Samaritan Pentateuch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(OriginalTextBasisTexts::abbreviationKey(c.notes), QString::fromUtf8(c.key));
    }
    EXPECT_FALSE(OriginalTextBasisTexts::departs({textBasisNote(TextBasisKind::variant, "Some manuscripts")}));
    // One departing note is enough, wherever it stands in the list.
    EXPECT_TRUE(OriginalTextBasisTexts::departs({textBasisNote(TextBasisKind::variant, "a"), textBasisNote(TextBasisKind::departs, "b")}));
}

TEST(TextBasisTexts, WordStudyLineNamesTheDepartingNoteOfTheWord)
{
    // The variant note comes first and has the same Strong's number, so a lookup that took the
    // first match by number would return the wrong kind.
    const BsbTextBasis basis = BsbTextBasis::parse(QStringLiteral(R"({"books":{"gen":{"4":{"8":[
        {"kind":"variant","note":"Some manuscripts","strong":"H0559"},
        {"kind":"departs","note":"SP, LXX","follows":"SP, LXX, Syriac, and Vulgate","strong":"H0559","mt":"said"}]}}}})"));
    struct Case
    {
        const char *translation;
        const char *strong;
        bool found;
    };
    // The translation is matched without regard to case, and a bare 559 finds H0559. Another
    // translation, another number or the Greek prefix finds nothing.
    const Case cases[] = {
        {"bsb", "H0559", true},
        {"BSB", "559", true},
        {"kjv", "H0559", false},
        {"bsb", "H1234", false},
        {"bsb", "G0559", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.translation) + " " + c.strong);
        const auto note = WordStudyTextBasis::noteFor(basis, "gen", 4, c.translation, c.strong, 8);
        // This stops the test on a mismatch, because the note is dereferenced below.
        ASSERT_EQ(note.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(note->kind, TextBasisKind::departs);
        }
    }

    struct Wording
    {
        const char *follows;
        const char *witness;
    };
    // A list takes one article at its front and has each abbreviation spelled out. A phrase
    // starting with "Some" is only lowercased, and an empty text becomes "another reading".
    const Wording wordings[] = {
        {"MT manuscripts", "the Masoretic manuscripts"},
        {"Syriac", "the Syriac"},
        {"Some Hebrew manuscripts", "some Hebrew manuscripts"},
        {"LXX", "the Septuagint"},
        {"SP, LXX, Syriac, and Vulgate", "the Samaritan Pentateuch, Septuagint, Syriac, and Vulgate"},
        {"DSS and MT", "the Dead Sea Scrolls and Masoretic Text"},
        {"", "another reading"},
    };
    for (const Wording &w : wordings) {
        SCOPED_TRACE(w.follows);
        EXPECT_EQ(WordStudyTextBasis::witness(QString::fromUtf8(w.follows)), QString::fromUtf8(w.witness));
    }

    TextBasisNote lxx = textBasisNote(TextBasisKind::departs, "LXX");
    lxx.follows = "LXX";
    lxx.mt = "w";
    EXPECT_EQ(WordStudyTextBasis::sentence(lxx),
        QStringLiteral("BSB follows the Septuagint here — the Masoretic Text reads “w”, so the Hebrew above is the MT’s word."));
    // The same note with only this flag changed: "reads" turns into "lacks", and the quoted word
    // stays.
    lxx.mtLacks = true;
    EXPECT_EQ(WordStudyTextBasis::sentence(lxx),
        QStringLiteral("BSB follows the Septuagint here — the Masoretic Text lacks “w”, so the Hebrew above is the MT’s word."));
    TextBasisNote some = textBasisNote(TextBasisKind::departs, "some");
    some.follows = "some manuscripts";
    // Without a Masoretic word to quote, the sentence takes its shorter form.
    EXPECT_EQ(WordStudyTextBasis::sentence(some),
        QStringLiteral("BSB follows some manuscripts here, not the Masoretic Text, so the Hebrew above is the MT’s word."));
    // With follows left empty, the sentence uses the same "another reading" that witness gives for
    // an empty text.
    EXPECT_EQ(WordStudyTextBasis::sentence(textBasisNote(TextBasisKind::departs, "x")),
        QStringLiteral("BSB follows another reading here, not the Masoretic Text, so the Hebrew above is the MT’s word."));
}
