/*
 * Checks how a letter is divided into anchors, the places its reader can list and hang link rows
 * on, and how scripture references are spread over them. One question steers most of it: if any
 * section has a label that is not blank, the labelled sections are the anchors, otherwise every
 * paragraph is one. That choice then decides the anchor titles, where the link row stands and
 * which references each row holds. The tests build small bodies by hand and compare plain return
 * values, with no state shared between them.
 */
#include "features/letters/domain/letter_reader_anchors.h"

#include "features/letters/domain/letter_annotations_plan.h"

#include <gtest/gtest.h>

namespace {

// A missing label and a blank one are different inputs here, and the tests pass both because the
// rules must treat them alike.
LetterSection anchorSection(const QString &id, std::optional<QString> label, int paragraphs)
{
    LetterSection section;
    section.id = id;
    section.label = std::move(label);
    for (int i = 0; i < paragraphs; ++i) {
        section.paragraphs << QStringLiteral("Text %1 of %2").arg(i).arg(id);
    }
    return section;
}

LetterBody anchorBody(QList<LetterSection> sections)
{
    LetterBody body;
    body.id = QStringLiteral("b");
    body.title = QStringLiteral("T");
    body.author = QStringLiteral("A");
    body.sections = std::move(sections);
    return body;
}

} // namespace

TEST(LetterReaderAnchorsTest, UnlabelledLettersAreAnchoredByParagraph)
{
    // Twelve paragraphs over three sections, none labelled (one only blank).
    const LetterBody body = anchorBody({anchorSection(QStringLiteral("s0"), std::nullopt, 4),
        anchorSection(QStringLiteral("s1"), QStringLiteral("   "), 3), anchorSection(QStringLiteral("s2"), std::nullopt, 5)});
    // A label of spaces alone does not count, so this body falls back to paragraphs.
    EXPECT_FALSE(letterAnchoredBySections(body));
    const auto places = letterAnchorPlaces(body);
    ASSERT_EQ(places.size(), 12u);
    EXPECT_EQ(places[2], (LetterAnchorPlace{0, 2, QStringLiteral("Paragraph 3 of 12")}));
    // Numbering runs on through the whole letter while the place keeps the index within its
    // section: after 4 and 3 paragraphs, the first of section 2 is number 8.
    EXPECT_EQ(places[7], (LetterAnchorPlace{2, 0, QStringLiteral("Paragraph 8 of 12")}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(letterSectionHasHeadingKey(body, i));
    }
    EXPECT_EQ(letterLinkRowPlace(body), LetterLinkRowPlace::beforeParagraphs);
    // The anchor id is built from the section's id, whereas the paragraph key below is built from
    // the section's index.
    EXPECT_EQ(letterParagraphAnchorId(QStringLiteral("s2"), 0), QStringLiteral("s2::p0"));
    EXPECT_EQ(letterParagraphAnchorId(QStringLiteral("s2"), 1), QStringLiteral("s2::p1"));
    EXPECT_EQ(letterParagraphKeyText(0, 1), QStringLiteral("0:1"));
}

TEST(LetterReaderAnchorsTest, LabelledSectionsAreTheAnchors)
{
    // Some labelled, one blank, one unlabelled, one without paragraphs.
    const LetterBody body = anchorBody({anchorSection(QStringLiteral("s0"), QStringLiteral("  Chapter I "), 2),
        anchorSection(QStringLiteral("s1"), QStringLiteral("  "), 2), anchorSection(QStringLiteral("s2"), std::nullopt, 1),
        anchorSection(QStringLiteral("s3"), QStringLiteral("Chapter II"), 0)});
    EXPECT_TRUE(letterAnchoredBySections(body));
    const auto places = letterAnchorPlaces(body);
    // Once one section is labelled, the blank and unlabelled ones get no anchor of their own,
    // neither by section nor by paragraph.
    ASSERT_EQ(places.size(), 2u);
    // The label is trimmed for the title, and the paragraph stays empty because the anchor stands
    // for the whole section.
    EXPECT_EQ(places[0], (LetterAnchorPlace{0, std::nullopt, QStringLiteral("Chapter I")}));
    // The 3 is the section's index in the body, not its position among the anchors. Having no
    // paragraphs does not cost a labelled section its anchor.
    EXPECT_EQ(places[1], (LetterAnchorPlace{3, std::nullopt, QStringLiteral("Chapter II")}));
    EXPECT_TRUE(letterSectionHasHeadingKey(body, 0));
    EXPECT_FALSE(letterSectionHasHeadingKey(body, 1));
    EXPECT_FALSE(letterSectionHasHeadingKey(body, 2));
    EXPECT_TRUE(letterSectionHasHeadingKey(body, 3));
    EXPECT_EQ(letterLinkRowPlace(body), LetterLinkRowPlace::afterHeading);

    // A body without sections gives an empty list, not a single anchor for the letter.
    EXPECT_TRUE(letterAnchorPlaces(anchorBody({})).empty());
}

TEST(LetterReaderAnchorsTest, DropCapitalOnlyOnALetterOpeningTheLetter)
{
    struct Case
    {
        int section;
        int paragraph;
        QString text;
        bool expected;
    };
    // Only the first paragraph of the first section qualifies, and only when its first character
    // is a plain Latin letter of either case. An opening quote, a digit, a Greek letter, an
    // accented capital or empty text gets no drop capital.
    const std::vector<Case> cases = {
        {0, 0, QStringLiteral("The Church of God"), true},
        {0, 0, QStringLiteral("paul"), true},
        {0, 0, QStringLiteral("\u201CBrethren"), false},
        {0, 0, QStringLiteral("\"Brethren"), false},
        {0, 0, QStringLiteral("3. And"), false},
        {0, 0, QStringLiteral("\u0391\u03B3\u03B1\u03C0"), false},
        {0, 0, QStringLiteral("\u00C9glise"), false},
        {0, 0, QString(), false},
        {0, 1, QStringLiteral("The second"), false},
        {1, 0, QStringLiteral("The next section"), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(letterTakesDropCap(c.section, c.paragraph, c.text), c.expected) << c.text.toStdString();
    }
}

TEST(LetterReaderAnchorsTest, EditorialReferencesOfASection)
{
    LetterScriptureRef a;
    a.letterId = QStringLiteral("l");
    a.sectionId = QStringLiteral("s1");
    a.bookId = QStringLiteral("gen");
    LetterScriptureRef b = a;
    // A reference that names no section belongs to none: it is left out for "s1" as well as for
    // "s9".
    b.sectionId = std::nullopt;
    LetterScriptureRef c = a;
    c.bookId = QStringLiteral("exo");
    const auto found = letterEditorialFor({a, b, c}, QStringLiteral("s1"));
    ASSERT_EQ(found.size(), 2);
    // Matches keep the order in which they were given.
    EXPECT_EQ(found[0].bookId, QStringLiteral("gen"));
    EXPECT_EQ(found[1].bookId, QStringLiteral("exo"));
    EXPECT_TRUE(letterEditorialFor({a, b}, QStringLiteral("s9")).isEmpty());
}

TEST(LetterReaderAnchorsTest, BuiltInReferencesStandAtTheParagraphsThatCiteThem)
{
    const auto ref = [](const char *section, std::optional<int> paragraph, int chapter) {
        LetterScriptureRef made;
        made.letterId = QStringLiteral("l");
        made.sectionId = QString::fromLatin1(section);
        made.paragraph = paragraph;
        made.bookId = QStringLiteral("1-corinthians");
        made.chapterStart = chapter;
        made.verseStart = 7;
        return made;
    };
    // Chapter numbers tell the references apart.
    const QList<LetterScriptureRef> refs = {ref("s1", 2, 1), ref("s1", std::nullopt, 2), ref("s2", 0, 3), ref("s1", 2, 4), ref("s1", 9, 5)};
    // The sections start without labels, so the first round below is anchored by paragraphs;
    // labelling them later switches the same body and references to sections.
    LetterBody body;
    for (const char *id : {"s1", "s2"}) {
        LetterSection section;
        section.id = QString::fromLatin1(id);
        section.paragraphs = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        body.sections << section;
    }
    const auto chapters = [](const QList<LetterScriptureRef> &found) {
        QList<int> list;
        for (const LetterScriptureRef &r : found) {
            list << r.chapterStart;
        }
        return list;
    };

    // Anchored by paragraphs: each paragraph's row holds what its own text cites; the
    // section's first paragraph also what names no paragraph; a paragraph past the end
    // shows nowhere.
    const QList<LetterLinkRowSlot> byParagraph = letterLinkRowSlots(body, refs);
    // Two sections of three paragraphs give six slots, including those that no reference points
    // to.
    ASSERT_EQ(byParagraph.size(), 6);
    // Reference 2 names no paragraph and goes to the first of s1, while 1 and 4 share its third.
    // Reference 5 names paragraph 9 of three and is dropped.
    const QList<QList<int>> expected = {{2}, {}, {1, 4}, {3}, {}, {}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(chapters(byParagraph[i].editorialRefs), expected[i]) << byParagraph[i].anchorId.toStdString();
    }

    // Anchored by sections: every reference of the section stands after its heading.
    body.sections[0].label = QStringLiteral("Chapter I");
    body.sections[1].label = QStringLiteral("Chapter II");
    const QList<LetterLinkRowSlot> bySection = letterLinkRowSlots(body, refs);
    ASSERT_EQ(bySection.size(), 2);
    // The paragraph no longer matters here, so reference 5 appears too, and the references keep
    // their given order.
    EXPECT_EQ(chapters(bySection[0].editorialRefs), (QList<int>{1, 2, 4, 5}));
    EXPECT_EQ(chapters(bySection[1].editorialRefs), (QList<int>{3}));

    // The place a reader opens at names a paragraph by its section's id.
    EXPECT_EQ(letterParagraphKeyOf(body, {QStringLiteral("s2"), 2}), QStringLiteral("1:2"));
    // Paragraphs count from 0, so 2 is the last of three and 3 gives no key.
    EXPECT_EQ(letterParagraphKeyOf(body, {QStringLiteral("s2"), 3}), std::nullopt);
    // A section id that the body does not have gives no key either, even for paragraph 0.
    EXPECT_EQ(letterParagraphKeyOf(body, {QStringLiteral("s3"), 0}), std::nullopt);
}
