/*
 * Checks the texts that the path pickers put beside catechisms, creeds and confessions, in English
 * and in Spanish. The functions under test are called directly with progress records and source
 * lists, so no store, widget or language provider takes part. The first two tests turn progress
 * records into row lines. The later ones split one source list into catechisms and documents, and
 * then check group headings, row labels, reset questions and the chapter count labels.
 */
#include "features/paths/application/paths_picker_rows.h"
#include "features/paths/application/paths_settings_texts.h"

#include "features/confessions/application/confession_spanish_overlay.h"

#include <gtest/gtest.h>

TEST(PathsPickerRows, CatechismLines)
{
    // The walked flag separates two rows that both have nothing finished: false reads as not
    // started, true as "0 of 12". The percentage is a whole number, so 3 of 33 (9.09) shows as 9%.
    // Without a record, or with a total of 0, there is no line at all, which also keeps a zero
    // total away from the percentage. Spanish puts a space before the percent sign.
    const struct
    {
        std::optional<PathSetProgress> record;
        bool walked;
        StudyLanguage language;
        std::optional<QString> line;
    } cases[] = {
        {PathSetProgress{0, 12}, false, StudyLanguage::en, QStringLiteral("Not started yet")},
        {PathSetProgress{0, 12}, true, StudyLanguage::en, QStringLiteral("0 of 12 paths finished · 0%")},
        {PathSetProgress{3, 33}, true, StudyLanguage::en, QStringLiteral("3 of 33 paths finished · 9%")},
        {std::nullopt, true, StudyLanguage::en, std::nullopt},
        {PathSetProgress{0, 0}, true, StudyLanguage::en, std::nullopt},
        {PathSetProgress{0, 12}, true, StudyLanguage::es, QStringLiteral("0 de 12 sendas terminadas · 0 %")},
        {PathSetProgress{0, 12}, false, StudyLanguage::es, QStringLiteral("Aún no empezado")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pathsCatechismRowLine(c.record, c.walked, c.language), c.line) << c.line.value_or(QStringLiteral("none")).toStdString();
    }

    // A progress key is the set id, a colon and the path number. An entry with default progress is
    // enough for its set to count as walked.
    std::vector<PathProgressMap::Entry> entries{{QStringLiteral("westminster-shorter-catechism:2"), PathProgress{}}};
    EXPECT_TRUE(pathsSetWalked(entries, QStringLiteral("westminster-shorter-catechism")));
    // A set whose id only begins the same way is another set.
    EXPECT_FALSE(pathsSetWalked(entries, QStringLiteral("westminster")));
    EXPECT_FALSE(pathsSetWalked({}, QStringLiteral("westminster-shorter-catechism")));
}

TEST(PathsPickerRows, DocumentLinesAndResets)
{
    // Documents have no walked flag: 0 learned out of 33 reads as not started and offers no reset.
    // 12 of 33 is 36.36 percent, shown as 36%, and can be reset. A missing record or a zero total
    // gives neither line nor reset.
    const struct
    {
        std::optional<PathDocumentProgress> record;
        StudyLanguage language;
        std::optional<QString> line;
        bool reset;
    } cases[] = {
        {PathDocumentProgress{{QStringLiteral("c1")}, 0, 33}, StudyLanguage::en, QStringLiteral("Not started yet"), false},
        {PathDocumentProgress{{QStringLiteral("c1")}, 12, 33}, StudyLanguage::en, QStringLiteral("12 of 33 articles learned · 36%"), true},
        {PathDocumentProgress{{}, 0, 0}, StudyLanguage::en, std::nullopt, false},
        {std::nullopt, StudyLanguage::en, std::nullopt, false},
        {PathDocumentProgress{{QStringLiteral("c1")}, 12, 33}, StudyLanguage::es, QStringLiteral("12 de 33 artículos aprendidos · 36 %"),
            true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pathsDocumentRowLine(c.record, c.language), c.line);
        EXPECT_EQ(pathsDocumentResettable(c.record), c.reset);
    }
}

TEST(PathsPickerRows, DocumentHeadingsAndLabels)
{
    // The second field is the kind, and it decides the group. Canons of Dort has the kind
    // "articles" and still lands under the confessions heading.
    const QList<CatechismSource> options{
        {QStringLiteral("westminster-shorter-catechism"), QStringLiteral("catechism"), QStringLiteral("Westminster Shorter Catechism")},
        {QStringLiteral("apostles-creed"), QStringLiteral("creed"), QStringLiteral("Apostles' Creed")},
        {QStringLiteral("nicene-creed"), QStringLiteral("creed"), QStringLiteral("Nicene Creed")},
        {QStringLiteral("belgic-confession"), QStringLiteral("confession"), QStringLiteral("Belgic Confession")},
        {QStringLiteral("canons-of-dort"), QStringLiteral("articles"), QStringLiteral("Canons of Dort")},
    };
    const QList<CatechismSource> documents = pathsDocumentOptions(options);
    ASSERT_EQ(documents.size(), 4);
    EXPECT_EQ(pathsCatechismOptions(options), QList<CatechismSource>{options[0]});
    // The heading's number is a position in the filtered documents, not in the options above. With
    // the catechism gone, the creeds hold 0 and 1 and the confession starts at 2, so the second
    // heading carries 2.
    EXPECT_EQ(pathsDocumentHeadings(documents, StudyLanguage::en),
        (QList<PathsPickerHeading>{{0, QStringLiteral("Creeds"), true}, {2, QStringLiteral("Confessions & more"), false}}));
    EXPECT_EQ(pathsDocumentHeadings(documents, StudyLanguage::es),
        (QList<PathsPickerHeading>{{0, QStringLiteral("Credos"), true}, {2, QStringLiteral("Confesiones y más"), false}}));

    EXPECT_EQ(pathsPickerRowLabel(options[2], StudyLanguage::en), QStringLiteral("Nicene Creed"));
    // The expected title comes from the Spanish table itself, so a new wording there does not
    // break this check.
    EXPECT_EQ(pathsPickerRowLabel(options[2], StudyLanguage::es),
        spanishConfessionTitle(QStringLiteral("nicene-creed"), QStringLiteral("Nicene Creed")));
    // A document the Spanish table lacks keeps its own title.
    EXPECT_EQ(pathsPickerRowLabel(
                  {QStringLiteral("x-installed"), QStringLiteral("confession"), QStringLiteral("<b>Mine</b>")}, StudyLanguage::es),
        QStringLiteral("<b>Mine</b>"));

    const PathsResetQuestion question = pathsCatechismResetQuestion(QStringLiteral("Westminster Shorter Catechism"), StudyLanguage::en);
    EXPECT_EQ(question.title, QStringLiteral("Reset Westminster Shorter Catechism?"));
    // The name is put into the question as given, so the caller passes it already in the language
    // of the question.
    EXPECT_EQ(
        pathsDocumentResetQuestion(QStringLiteral("Credo niceno"), StudyLanguage::es).title, QStringLiteral("¿Reiniciar Credo niceno?"));
    EXPECT_EQ(pathsResetTooltip(QStringLiteral("Nicene Creed"), StudyLanguage::en), QStringLiteral("Reset Nicene Creed"));
}

TEST(PathsPickerRows, ChapterCountLabels)
{
    EXPECT_EQ(triviaChapterCountLabel(3, StudyLanguage::en), QStringLiteral("3"));
    EXPECT_EQ(triviaChapterCountLabel(5, StudyLanguage::es), QStringLiteral("5"));
    // A count of 0 stands for no limit and is shown as a word, while other counts are shown as
    // plain digits.
    EXPECT_EQ(triviaChapterCountLabel(0, StudyLanguage::en), QStringLiteral("All"));
    EXPECT_EQ(triviaChapterCountLabel(0, StudyLanguage::es), QStringLiteral("Todas"));
}
