#include "features/letters/domain/letter_reader_anchors.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_FALSE(letterAnchoredBySections(body));
    const auto places = letterAnchorPlaces(body);
    ASSERT_EQ(places.size(), 12u);
    EXPECT_EQ(places[2], (LetterAnchorPlace{0, 2, QStringLiteral("Paragraph 3 of 12")}));
    EXPECT_EQ(places[7], (LetterAnchorPlace{2, 0, QStringLiteral("Paragraph 8 of 12")}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(letterSectionHasHeadingKey(body, i));
    }
    EXPECT_EQ(letterLinkRowPlace(body), LetterLinkRowPlace::beforeParagraphs);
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
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], (LetterAnchorPlace{0, std::nullopt, QStringLiteral("Chapter I")}));
    EXPECT_EQ(places[1], (LetterAnchorPlace{3, std::nullopt, QStringLiteral("Chapter II")}));
    EXPECT_TRUE(letterSectionHasHeadingKey(body, 0));
    EXPECT_FALSE(letterSectionHasHeadingKey(body, 1));
    EXPECT_FALSE(letterSectionHasHeadingKey(body, 2));
    EXPECT_TRUE(letterSectionHasHeadingKey(body, 3));
    EXPECT_EQ(letterLinkRowPlace(body), LetterLinkRowPlace::afterHeading);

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
    b.sectionId = std::nullopt;
    LetterScriptureRef c = a;
    c.bookId = QStringLiteral("exo");
    const auto found = letterEditorialFor({a, b, c}, QStringLiteral("s1"));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].bookId, QStringLiteral("gen"));
    EXPECT_EQ(found[1].bookId, QStringLiteral("exo"));
    EXPECT_TRUE(letterEditorialFor({a, b}, QStringLiteral("s9")).isEmpty());
}
