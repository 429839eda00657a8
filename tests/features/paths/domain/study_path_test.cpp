// Cutting a catechism into study paths: units of four questions per chapter under twelve
// chapters and one path per chapter from twelve on, the Westminster outlines with fewer or
// more questions than the table, Spanish outline titles, and the range labels.

#include "features/paths/domain/study_path.h"

#include "features/paths/domain/study_path_fixture.h"

#include <gtest/gtest.h>

namespace {

// The parts of a path that a cut decides, with the section count in place of the sections, so a
// whole plan can be compared as one short list.
struct StudyPathShape
{
    int index;
    QString title;
    QString rangeLabel;
    qsizetype sections;

    bool operator==(const StudyPathShape &) const = default;
};

// GoogleTest finds this by its name and argument type, and prints a readable line instead of raw
// bytes when a comparison fails.
void PrintTo(const StudyPathShape &shape, std::ostream *out)
{
    *out << shape.index << " " << shape.title.toStdString() << " [" << shape.rangeLabel.toStdString() << "] " << shape.sections;
}

QList<StudyPathShape> studyPathShapes(const QList<StudyPath> &paths)
{
    QList<StudyPathShape> shapes;
    for (const StudyPath &path : paths) {
        shapes.append({path.index, path.title, path.rangeLabel, path.sections.size()});
    }
    return shapes;
}

// All questions sit in one chapter with no label, so the length is the one thing that varies
// between the outline tests.
ConfessionDocument studyPathShorterCatechismOf(int questions)
{
    return studyPathFixtureDocument(QStringLiteral("westminster-shorter-catechism"),
        {studyPathFixtureChapter(
            1, QString(), QStringLiteral("Westminster Shorter Catechism"), studyPathFixtureQuestions("wsc", 1, questions))});
}

TEST(StudyPathPlan, CutsFewChaptersIntoUnitsOfFourAndManyChaptersIntoOnePathEach)
{
    // 10, 4 and 1 sections, with an empty chapter between that makes no path.
    const ConfessionDocument few = studyPathFixtureDocument(QStringLiteral("geneva-catechism"),
        {studyPathFixtureChapter(1, QStringLiteral(" Of Faith "), QStringLiteral("The Creed"), studyPathFixtureQuestions("gc", 1, 10)),
            studyPathFixtureChapter(2, QStringLiteral("Of the Law"), QStringLiteral("Commandments"), {}),
            studyPathFixtureChapter(3, QString(), QStringLiteral(" Of Prayer "), studyPathFixtureQuestions("gc", 11, 14)),
            studyPathFixtureChapter(4, QStringLiteral("Of the Sacraments"), QString(), studyPathFixtureQuestions("gc", 15, 15))});
    // Ten sections are cut into 4, 4 and 2, and the chapter's name gets a running number because
    // it yields more than one path. Chapters that fit into one path keep their bare name. The name
    // is the trimmed label, or the title where the label is empty. Path indexes run on across
    // chapters, and the empty chapter uses none up.
    const QList<StudyPath> paths = buildPaths(few);
    EXPECT_EQ(studyPathShapes(paths),
        (QList<StudyPathShape>{{1, "Of Faith \u00B7 1", "Q. 1\u20134", 4}, {2, "Of Faith \u00B7 2", "Q. 5\u20138", 4},
            {3, "Of Faith \u00B7 3", "Q. 9\u201310", 2}, {4, "Of Prayer", "Q. 11\u201314", 4}, {5, "Of the Sacraments", "Q. 15", 1}}));
    EXPECT_EQ(paths[0].setId, QStringLiteral("geneva-catechism"));
    EXPECT_EQ(paths[2].id(), QStringLiteral("geneva-catechism:3"));
    // Compares whole sections and not just their number: the third path holds the ninth and tenth.
    EXPECT_EQ(paths[2].sections, few.chapters[0].sections.mid(8));

    // Twelve non-empty chapters (and an empty one): one path per chapter, its title first.
    QList<ConfessionChapter> chapters;
    // Thirteen chapters with the fifth left empty. Each of the others has six questions, more than
    // a unit of four, so a path of six shows that chapters are no longer cut.
    for (int n = 1; n <= 13; ++n) {
        const QString label = QStringLiteral("Part ") + QString::number(n);
        // Chapter 2 has no title, so its path has to fall back to the label "Part 2".
        const QString title = n == 2 ? QString() : QStringLiteral("Title ") + QString::number(n);
        chapters.append(studyPathFixtureChapter(
            n, label, title, n == 5 ? QList<ConfessionSection>() : studyPathFixtureQuestions("x", n * 10, n * 10 + 5)));
    }
    const QList<StudyPath> many = buildPaths(studyPathFixtureDocument(QStringLiteral("geneva-catechism"), chapters));
    ASSERT_EQ(many.size(), 12);
    // The fifth path is chapter 6, because the index counts paths and not chapters.
    EXPECT_EQ(studyPathShapes(many.mid(0, 5)),
        (QList<StudyPathShape>{{1, "Title 1", "Q. 10\u201315", 6}, {2, "Part 2", "Q. 20\u201325", 6}, {3, "Title 3", "Q. 30\u201335", 6},
            {4, "Title 4", "Q. 40\u201345", 6}, {5, "Title 6", "Q. 60\u201365", 6}}));
    EXPECT_EQ(many.last().index, 12);

    // A document whose chapters hold no sections has no paths.
    EXPECT_TRUE(buildPaths(
        studyPathFixtureDocument(QStringLiteral("geneva-catechism"), {studyPathFixtureChapter(1, QStringLiteral("Empty"), QString(), {})}))
                    .isEmpty());
    // A catechism with an outline also gives no paths when it has no questions to fill the units.
    EXPECT_TRUE(buildPaths(studyPathFixtureDocument(QStringLiteral("westminster-shorter-catechism"), {})).isEmpty());
}

TEST(StudyPathPlan, CutsTheShorterCatechismByItsOutlineWhateverItsLength)
{
    // This document has a single chapter, so units of four would give 27 paths. Getting twelve
    // shows that the outline takes precedence over the chapter rule.
    const QList<StudyPath> usual = buildPaths(studyPathShorterCatechismOf(107));
    ASSERT_EQ(usual.size(), 12);
    EXPECT_EQ(studyPathShapes({usual.first(), usual[6], usual.last()}),
        (QList<StudyPathShape>{{1, "Man\u2019s Chief End", "Q. 1\u20133", 3}, {7, "The Moral Law", "Q. 39\u201344", 6},
            {12, "Prayer", "Q. 98\u2013107", 10}}));

    // Extra questions fall into the last unit.
    const QList<StudyPath> longer = buildPaths(studyPathShorterCatechismOf(110));
    ASSERT_EQ(longer.size(), 12);
    EXPECT_EQ(studyPathShapes({longer.last()}), (QList<StudyPathShape>{{12, "Prayer", "Q. 98\u2013110", 13}}));

    // Too few questions: the unit that runs out ends the cut, and the last unit makes no path.
    const QList<StudyPath> shorter = buildPaths(studyPathShorterCatechismOf(40));
    ASSERT_EQ(shorter.size(), 7);
    // Unit 7 normally holds questions 39 to 44. With 40 questions it keeps the two that exist and
    // its label follows them, and the units after it are left out instead of being made empty.
    EXPECT_EQ(studyPathShapes({shorter[5], shorter[6]}),
        (QList<StudyPathShape>{{6, "Applied by the Spirit", "Q. 29\u201338", 10}, {7, "The Moral Law", "Q. 39\u201340", 2}}));

    // The outline counts sections, not question numbers, and reads across chapters.
    const ConfessionDocument split = studyPathFixtureDocument(QStringLiteral("westminster-shorter-catechism"),
        {studyPathFixtureChapter(1, QString(), QStringLiteral("One"), studyPathFixtureQuestions("wsc", 1, 2)),
            studyPathFixtureChapter(2, QString(), QStringLiteral("Two"), studyPathFixtureQuestions("wsc", 3, 5))});
    // The first unit takes both questions of chapter One and the first of chapter Two. The second
    // unit gets the remaining two.
    EXPECT_EQ(studyPathShapes(buildPaths(split)),
        (QList<StudyPathShape>{{1, "Man\u2019s Chief End", "Q. 1\u20133", 3}, {2, "What God Is", "Q. 4\u20135", 2}}));
}

TEST(StudyPathPlan, TakesSpanishOutlineTitlesAndPrefixes)
{
    // The fixture labels its questions "Q.", so the "P." in the expected ranges comes from the
    // language asked for and not from the labels.
    const QList<StudyPath> larger
        = buildPaths(studyPathFixtureDocument(QStringLiteral("westminster-larger-catechism"),
                         {studyPathFixtureChapter(1, QString(), QStringLiteral("WLC"), studyPathFixtureQuestions("wlc", 1, 196))}),
            StudyLanguage::es);
    ASSERT_EQ(larger.size(), 12);
    EXPECT_EQ(studyPathShapes({larger.first(), larger[5], larger.last()}),
        (QList<StudyPathShape>{{1, "El fin principal del hombre y la Escritura", "P. 1\u20135", 5},
            {6, "Cristo el Mediador", "P. 36\u201356", 21}, {12, "La oraci\u00F3n", "P. 178\u2013196", 19}}));

    // Every title of both outlines has its Spanish title; one the map lacks stays English.
    for (const QString &id : {QStringLiteral("westminster-shorter-catechism"), QStringLiteral("westminster-larger-catechism")}) {
        const std::optional<QList<StudyPathOutlineUnit>> outline = pathOutlineFor(id);
        // The loop below dereferences the outline, so a missing one has to stop the test here.
        ASSERT_TRUE(outline) << id.toStdString();
        for (const StudyPathOutlineUnit &unit : *outline) {
            EXPECT_TRUE(spanishPathOutlineTitle(unit.title)) << unit.title.toStdString();
        }
    }
    EXPECT_FALSE(pathOutlineFor(QStringLiteral("heidelberg-catechism")));
    // A unit gives its first and last section, counted from 1 with both included, and then its
    // title. "Prayer" has a Spanish title and "Of Comfort" has none.
    const QList<StudyPathOutlineUnit> outline{{1, 2, QStringLiteral("Prayer")}, {3, 4, QStringLiteral("Of Comfort")}};
    const ConfessionDocument document = studyPathFixtureDocument(
        QStringLiteral("geneva-catechism"), {studyPathFixtureChapter(1, QString(), QString(), studyPathFixtureQuestions("gc", 1, 4))});
    // Title and range prefix are translated separately: the second path keeps its English title
    // but still reads "P. 3–4". The outline is passed in directly, so the document's id plays no
    // part.
    EXPECT_EQ(studyPathShapes(StudyPathPlan::_fromOutline(document, outline, StudyLanguage::es)),
        (QList<StudyPathShape>{{1, "La oraci\u00F3n", "P. 1\u20132", 2}, {2, "Of Comfort", "P. 3\u20134", 2}}));
    EXPECT_EQ(studyPathShapes(StudyPathPlan::_fromOutline(document, outline, StudyLanguage::en)),
        (QList<StudyPathShape>{{1, "Prayer", "Q. 1\u20132", 2}, {2, "Of Comfort", "Q. 3\u20134", 2}}));
}

TEST(StudyPathPlan, LabelsARangeByQuestionNumbersElseByShortLabels)
{
    // Numbers are used only when both ends have one. "Q. 1" with "Lord's Day 2" therefore shows
    // both short labels and not a number on one side. A short label loses a leading abbreviation
    // in capitals and outer blanks, so "HC 12" gives "12" and "ART  7 " gives "7". When both ends
    // come out the same, the value stands once, as in "Q. 5".
    const struct
    {
        QString first;
        QString last;
        StudyLanguage language;
        QString expected;
    } cases[] = {
        {"Q. 1", "Q. 3", StudyLanguage::en, "Q. 1\u20133"},
        {"Q. 5", "Q. 5", StudyLanguage::en, "Q. 5"},
        {"Q. 1", "Q. 3", StudyLanguage::es, "P. 1\u20133"},
        // The Spanish overlay's labels carry "P." and the abbreviation before it.
        {"CMW P. 1", "WSC Q.12", StudyLanguage::en, "Q. 1\u201312"},
        // Lower case is no question marker: the short labels stand instead.
        {"q. 1", "q. 3", StudyLanguage::en, "q. 1\u2013q. 3"},
        {"HC 12", "HC 14", StudyLanguage::en, "12\u201314"},
        {"Article 4", "Article 4", StudyLanguage::en, "Article 4"},
        {"ART  7 ", "1.2", StudyLanguage::en, "7\u20131.2"},
        {"Q. 1", "Lord's Day 2", StudyLanguage::en, "Q. 1\u2013Lord's Day 2"},
        {"", "", StudyLanguage::en, ""},
    };
    for (const auto &testCase : cases) {
        // The middle section is the same in all cases and never shows up in a result, since a
        // range is read from its first and last section.
        const QList<ConfessionSection> sections{studyPathFixtureSection("a", testCase.first), studyPathFixtureSection("b", "Q. 2"),
            studyPathFixtureSection("c", testCase.last)};
        EXPECT_EQ(StudyPathPlan::_rangeLabel(sections, testCase.language), testCase.expected) << testCase.first.toStdString();
    }
    EXPECT_EQ(StudyPathPlan::_rangeLabel({}, StudyLanguage::en), QString());
    // The marker may stand anywhere in the label, any blank may follow it, and the first marker
    // with a number counts, so this gives 42 and not 7.
    EXPECT_EQ(StudyPathPlan::_questionNumber(studyPathFixtureSection("a", "see Q.\t42 and Q. 7")), 42);
    // A marker without digits is no number. It must give nothing instead of 0.
    EXPECT_FALSE(StudyPathPlan::_questionNumber(studyPathFixtureSection("a", "Q. ")));
    // Seven capitals are too long for an abbreviation, so the label stays whole, unlike "HC 12"
    // above.
    EXPECT_EQ(StudyPathPlan::_shortLabel(studyPathFixtureSection("a", "ABCDEFG 1")), QStringLiteral("ABCDEFG 1"));
}

} // namespace
