// The confession converter on small inputs shaped like each of its sources: a Creeds.json
// confession with chapters and proofs, the Canons of Dort's heads, catechisms with and
// without proofs, articles (lettered parts among them, or under headings), a creed in
// paragraphs, the 1662 collects, the compendium's YAML with lettered and listed proofs, a
// catechism's proofs joined from it by number, the Small Catechism's TOML, a Book of Concord
// page and the prayer book's services in markdown; bad input of each; the reading of their
// scripture references; the catalogue and proof index rows made from them; and the
// documents as the rows of the application's built-in table.

#include "confession_documents.h"

#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_library_service.h"
#include "utils/json.h"

#include <QHash>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A few books with their chapters' verse counts; every other book is unknown, so its
// references are taken as given.
QList<int> fixtureConfessionVerseCounts(const QString &bookId)
{
    // Position i holds the verse count of chapter i + 1. The counts are made for the tests: each
    // of the 150 psalms has 20 verses and Revelation stops at chapter 3. So "Ps.151.1" fails on
    // the chapter and "Rom.1.33" on the verse, as Romans 1 has 32. A new reference to one of these
    // books must fit these numbers, not those of a real Bible.
    static const QHash<QString, QList<int>> counts = {
        {QStringLiteral("psalms"), QList<int>(150, 20)},
        {QStringLiteral("romans"), {32, 29, 31, 25, 21, 23, 25, 39, 33, 21, 36, 21, 14, 23, 33, 27}},
        {QStringLiteral("revelation"), {20, 29, 22}},
        {QStringLiteral("genesis"), {31, 25}},
    };
    // A book outside the table gives an empty list, which means "not known" and not "no chapters".
    // The reference reader then accepts Luke 16:31 unchecked, while the proof index can't list the
    // verses of Matthew 5 and writes no rows for it.
    return counts.value(bookId);
}

// Only the shape and the section prefix vary. The other values are repeated word for word in the
// expected metadata and catalogue row further down, so a change here must be made there too. The
// kind stays "catechism" for each shape, because the layout of the result follows the shape: the
// chapters input still gives "Chapter 1" labels.
ConfessionDocumentSpec fixtureConfessionSpec(ConfessionInputShape shape, const QString &prefix)
{
    ConfessionDocumentSpec spec;
    spec.row = 3;
    spec.id = QStringLiteral("fixture-document");
    spec.assetName = QStringLiteral("fixture_document.json");
    spec.title = QStringLiteral("Fixture Document");
    spec.kind = QStringLiteral("catechism");
    spec.version = 2;
    spec.abbreviation = QStringLiteral("FD");
    spec.tradition = QStringLiteral("Reformed");
    spec.period = QStringLiteral("17th century");
    spec.description = QStringLiteral("A fixture.");
    spec.source = QStringLiteral("Fixture source");
    spec.sourceUrl = QStringLiteral("https://example.org/fixture");
    spec.shape = shape;
    spec.sectionPrefix = prefix;
    return spec;
}

ConfessionConversion convertFixtureConfession(ConfessionInputShape shape, const QString &prefix, const char *input)
{
    // Exceptions are not caught here, so that EXPECT_THROW can see them. Tests that need the
    // message of a failure use fixtureConfessionFailure instead.
    return ConfessionDocuments::convert(fixtureConfessionSpec(shape, prefix), QByteArray(input), fixtureConfessionVerseCounts);
}

// The message a conversion stops with, or empty when it does not stop.
std::string fixtureConfessionFailure(const ConfessionDocumentSpec &spec, const QList<ConfessionInputFile> &files)
{
    // Only std::runtime_error counts as a conversion stopping on bad input. An exception of
    // another type escapes and fails the calling test.
    try {
        (void)ConfessionDocuments::convert(spec, files, fixtureConfessionVerseCounts);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    // The callers search the result for a message that isn't empty, so a conversion that wrongly
    // succeeds fails their check through this empty string.
    return {};
}

// A section as the document format writes it, with the keys a fixture leaves out at their
// defaults.
Json confessionSectionJson(Json given)
{
    // Expected sections are compared as whole objects, so each key has to be present. That also
    // makes the defaults part of the check: a section that should have no proofs fails if the
    // converter adds one, although the test doesn't mention proofs at all.
    Json section{{"id", ""}, {"label", ""}, {"title", ""}, {"chapter", 0}, {"section", 0}, {"text", ""}, {"modernText", nullptr},
        {"lineRoles", ""}, {"proofNoteIds", Json::array()}, {"proofTexts", Json::array()}};
    // A given key replaces its default. A misspelt key is added beside the defaults, so the
    // comparison fails instead of passing over it.
    for (const auto &[key, value] : given.items()) {
        section[key] = value;
    }
    return section;
}

// The three optional numbers are Json so that nullptr can stand for "not given". A whole chapter
// such as Psalms 119 has all three null, a range within one chapter has only chapterEnd null, and
// Genesis 1:31-2:2 fills them all.
Json confessionProofJson(
    const char *book, const char *bookId, int chapter, Json chapterEnd, Json verse, Json verseEnd, const char *citation)
{
    return Json{{"book", book}, {"bookId", bookId}, {"chapterStart", chapter}, {"chapterEnd", std::move(chapterEnd)},
        {"verseStart", std::move(verse)}, {"verseEnd", std::move(verseEnd)}, {"citation", citation}};
}

// What a reference becomes when it can't be read: its text is kept as the citation, with no book,
// chapter 0 and no verses. The reader of the document still sees the source's wording, and an
// empty bookId tells such a proof from a resolved one.
Json citationOnlyProofJson(const char *citation)
{
    return confessionProofJson("", "", 0, nullptr, nullptr, nullptr, citation);
}

Json confessionChaptersJson(const ConfessionConversion &conversion)
{
    // The tests compare the JSON form and not the structs, so key names and null values are
    // checked as well.
    return conversion.document.toJson()["chapters"];
}

TEST(ConfessionDocuments, ReadsScriptureReferencesOfBothInputStyles)
{
    // A text may hold several references, so each case lists its proofs. In "Gen.1.31-Gen.2.2" the
    // last verse, 2, is below the first, 31, and that is fine because the chapter moves from 1 to
    // 2. "Rom.2.5-Rom.2.3" stays in one chapter, so it is backwards and is kept as a bare
    // citation. A lone number is a chapter in "Ps.119" but a verse in "Jude 3", as Jude has one
    // chapter.
    const struct
    {
        const char *text;
        std::vector<Json> proofs;
    } cases[] = {
        {"Ps.19.1-Ps.19.3", {confessionProofJson("Psalms", "psalms", 19, nullptr, 1, 3, "Psalms 19:1-3")}},
        {"Rom.1.32", {confessionProofJson("Romans", "romans", 1, nullptr, 32, nullptr, "Romans 1:32")}},
        {"Ps.119", {confessionProofJson("Psalms", "psalms", 119, nullptr, nullptr, nullptr, "Psalms 119")}},
        {"Rev.2-Rev.3", {confessionProofJson("Revelation", "revelation", 2, 3, nullptr, nullptr, "Revelation 2-3")}},
        {"Gen.1.31-Gen.2.2", {confessionProofJson("Genesis", "genesis", 1, 2, 31, 2, "Genesis 1:31-2:2")}},
        {"Luke.16.29,Luke.16.31",
            {confessionProofJson("Luke", "luke", 16, nullptr, 29, nullptr, "Luke 16:29"),
                confessionProofJson("Luke", "luke", 16, nullptr, 31, nullptr, "Luke 16:31")}},
        {"Jude.1.7", {confessionProofJson("Jude", "jude", 1, nullptr, 7, nullptr, "Jude 1:7")}},
        {"1John.2.20", {confessionProofJson("1 John", "1-john", 2, nullptr, 20, nullptr, "1 John 2:20")}},
        {"Rom.14:7", {confessionProofJson("Romans", "romans", 14, nullptr, 7, nullptr, "Romans 14:7")}},
        {"1 Cor.6:19", {confessionProofJson("1 Corinthians", "1-corinthians", 6, nullptr, 19, nullptr, "1 Corinthians 6:19")}},
        {"John 8:34", {confessionProofJson("John", "john", 8, nullptr, 34, nullptr, "John 8:34")}},
        {"1 Kin.8:46", {confessionProofJson("1 Kings", "1-kings", 8, nullptr, 46, nullptr, "1 Kings 8:46")}},
        {"Ps. 51:5-7", {confessionProofJson("Psalms", "psalms", 51, nullptr, 5, 7, "Psalms 51:5-7")}},
        {"Jude 3", {confessionProofJson("Jude", "jude", 1, nullptr, 3, nullptr, "Jude 1:3")}},
        // The Small Catechism's book codes, a range ending on a verse of the same chapter.
        {"EXO.20.5-6", {confessionProofJson("Exodus", "exodus", 20, nullptr, 5, 6, "Exodus 20:5-6")}},
        {"1CO.11.23-25", {confessionProofJson("1 Corinthians", "1-corinthians", 11, nullptr, 23, 25, "1 Corinthians 11:23-25")}},
        {"MRK.16.16", {confessionProofJson("Mark", "mark", 16, nullptr, 16, nullptr, "Mark 16:16")}},
        {"ROM.2.5-3", {citationOnlyProofJson("ROM.2.5-3")}},
        // No such book; a chapter or verse the book lacks; backwards; across books; no reference.
        {"Hezek.1.1", {citationOnlyProofJson("Hezek.1.1")}},
        {"Ps.151.1", {citationOnlyProofJson("Ps.151.1")}},
        {"Rom.1.33", {citationOnlyProofJson("Rom.1.33")}},
        {"Rom.2.5-Rom.2.3", {citationOnlyProofJson("Rom.2.5-Rom.2.3")}},
        {"Ps.19.1-Prov.1.1", {citationOnlyProofJson("Ps.19.1-Prov.1.1")}},
        {"see the margin", {citationOnlyProofJson("see the margin")}},
    };
    for (const auto &[text, expected] : cases) {
        // A fresh list for each case, so that it can only hold what this one text left unread.
        QStringList unparsed;
        const QList<ConfessionProofText> proofs
            = ConfessionDocuments::readReferences(QString::fromUtf8(text), fixtureConfessionVerseCounts, unparsed);
        Json got = Json::array();
        for (const ConfessionProofText &proof : proofs) {
            got.push_back(proof.toJson());
        }
        // Converting the vector gives a JSON array, so the number of proofs and their order are
        // compared along with their fields.
        EXPECT_EQ(got, Json(expected)) << text;
        // Whether a case is meant to fail is read from its first expected proof. That is enough
        // because each failing case has exactly one proof, a bare citation with an empty bookId.
        // Such a text must also be reported in the unparsed list, and a text that was read must
        // not.
        const bool kept = expected.front()["bookId"] == "";
        EXPECT_EQ(unparsed, kept ? QStringList{QString::fromUtf8(text)} : QStringList()) << text;
    }
}

TEST(ConfessionDocuments, ConfessionChaptersKeepSectionsAndProofsInTheOrderOfTheirMarks)
{
    // The input lists proof 2 before proof 1 to show that the converter sorts by mark: the two
    // references of mark 1 come first, then 1 Corinthians of mark 2. The text is taken from
    // "Content", not from the copy with the bracketed marks. Section 2 has no "Proofs" key, which
    // is allowed and leaves its lists empty.
    const ConfessionConversion conversion = convertFixtureConfession(ConfessionInputShape::chapters, QStringLiteral("wcf"), R"({
        "Metadata": {"Title": "ignored"},
        "Data": [
          {"Chapter": "1", "Title": "Of the Holy Scripture", "Sections": [
            {"Section": "1", "Content": "Although the light of nature ...", "ContentWithProofs": "Although[1] the light[2]",
             "Proofs": [{"Id": 2, "References": ["1Cor.1.21"]}, {"Id": 1, "References": ["Ps.19.1-Ps.19.3", "Rom.1.32"]}]},
            {"Section": "2", "Content": "Under the name of holy Scripture ..."}]},
          {"Chapter": "25", "Title": "Of the Church", "Sections": [
            {"Section": "4", "Content": "This catholic Church hath been ...",
             "Proofs": [{"Id": 1, "References": ["Rev.2-Rev.3", "Hezek.1.1"]}]}]}]})");
    // Numbers come from the source and not from the position: the second chapter is 25 and its one
    // section 4, giving "wcf-25.4" and "XXV". Arrays are written with Json::array because the JSON
    // library reads a braced list of pairs that begin with strings as an object.
    const Json expected = Json::array({
        Json{{"number", 1}, {"label", "Chapter 1"}, {"roman", "I"}, {"title", "Of the Holy Scripture"},
            {"sections",
                Json::array(
                    {confessionSectionJson({{"id", "wcf-1.1"}, {"label", "1.1"}, {"chapter", 1}, {"section", 1},
                         {"text", "Although the light of nature ..."}, {"proofNoteIds", {1, 2}},
                         {"proofTexts",
                             {confessionProofJson("Psalms", "psalms", 19, nullptr, 1, 3, "Psalms 19:1-3"),
                                 confessionProofJson("Romans", "romans", 1, nullptr, 32, nullptr, "Romans 1:32"),
                                 confessionProofJson("1 Corinthians", "1-corinthians", 1, nullptr, 21, nullptr, "1 Corinthians 1:21")}}}),
                        confessionSectionJson({{"id", "wcf-1.2"}, {"label", "1.2"}, {"chapter", 1}, {"section", 2},
                            {"text", "Under the name of holy Scripture ..."}})})}},
        Json{{"number", 25}, {"label", "Chapter 25"}, {"roman", "XXV"}, {"title", "Of the Church"},
            {"sections",
                Json::array({confessionSectionJson({{"id", "wcf-25.4"}, {"label", "25.4"}, {"chapter", 25}, {"section", 4},
                    {"text", "This catholic Church hath been ..."}, {"proofNoteIds", {1}},
                    {"proofTexts",
                        {confessionProofJson("Revelation", "revelation", 2, 3, nullptr, nullptr, "Revelation 2-3"),
                            citationOnlyProofJson("Hezek.1.1")}}})})}},
    });
    EXPECT_EQ(confessionChaptersJson(conversion), expected);
    // One unreadable reference neither stops the run nor harms its neighbours: "Rev.2-Rev.3" in
    // the same list is still resolved. It is reported here and also stays among the section's
    // proofs.
    EXPECT_EQ(conversion.unparsed, QStringList{QStringLiteral("Hezek.1.1")});
    // The metadata is the table's and the project's, never the input's.
    EXPECT_EQ(conversion.document.toJson()["meta"],
        Json::parse(R"({"id":"fixture-document","title":"Fixture Document","abbreviation":"FD","kind":"catechism",)"
                    R"("tradition":"Reformed","period":"17th century","description":"A fixture.","source":"Fixture source",)"
                    R"("sourceUrl":"https://example.org/fixture","modernSource":"","version":2})"));
}

TEST(ConfessionDocuments, HeadsOfDoctrineFollowOnWhereTheSourceRepeatsANumber)
{
    // The chapter named "3&4" covers two heads but becomes one chapter with number 3. The source
    // then numbers the next one "4" again, so the converter has to move it on to 5.
    const ConfessionConversion conversion = convertFixtureConfession(ConfessionInputShape::heads, QStringLiteral("dort"), R"({
        "Data": [
          {"Chapter": "1", "Title": "Of Divine Predestination", "Sections": [
            {"Section": "A1", "Content": "As all men have sinned in Adam ... (Rom. 3:19)."},
            {"Section": "R1", "Content": "Who teach: That the will of God ..."}]},
          {"Chapter": "3&4", "Title": "Of the Corruption of Man", "Sections": [{"Section": "A1", "Content": "Man was originally formed ..."}]},
          {"Chapter": "4", "Title": "Of the Perseverance of the Saints", "Sections": [{"Section": "A2", "Content": "Hence spring daily sins ..."}]}]})");
    // The letter in a section's number chooses its label, A for Article and R for Rejection. The
    // section field is the position within the head instead: R1 follows A1 and gets 2, and A2,
    // standing alone under the fifth head, gets 1 while its id and label keep the 2.
    const Json expected = Json::array({
        Json{{"number", 1}, {"label", "First Head of Doctrine"}, {"roman", "I"}, {"title", "Of Divine Predestination"},
            {"sections",
                Json::array({confessionSectionJson({{"id", "dort-1-a1"}, {"label", "Article 1"}, {"chapter", 1}, {"section", 1},
                                 {"text", "As all men have sinned in Adam ... (Rom. 3:19)."}}),
                    confessionSectionJson({{"id", "dort-1-r1"}, {"label", "Rejection 1"}, {"chapter", 1}, {"section", 2},
                        {"text", "Who teach: That the will of God ..."}})})}},
        Json{{"number", 3}, {"label", "Third and Fourth Heads of Doctrine"}, {"roman", "III/IV"}, {"title", "Of the Corruption of Man"},
            {"sections",
                Json::array({confessionSectionJson({{"id", "dort-3-4-a1"}, {"label", "Article 1"}, {"chapter", 3}, {"section", 1},
                    {"text", "Man was originally formed ..."}})})}},
        Json{{"number", 5}, {"label", "Fifth Head of Doctrine"}, {"roman", "V"}, {"title", "Of the Perseverance of the Saints"},
            {"sections",
                Json::array({confessionSectionJson({{"id", "dort-5-a2"}, {"label", "Article 2"}, {"chapter", 5}, {"section", 1},
                    {"text", "Hence spring daily sins ..."}})})}},
    });
    EXPECT_EQ(confessionChaptersJson(conversion), expected);
    // The text's own citations are not mined for proofs.
    EXPECT_TRUE(conversion.unparsed.isEmpty());
    // The renumbering must leave exactly one note, so that whoever runs the converter learns that
    // the output differs from the source.
    ASSERT_EQ(conversion.notes.size(), 1);
    EXPECT_TRUE(conversion.notes.first().contains(QStringLiteral("written as head 5"))) << ss(conversion.notes.first());
}

TEST(ConfessionDocuments, CatechismsAreQuestionsTitledByTheQuestionWithTheAnswerAsText)
{
    // A catechism has no chapters of its own, so its questions go into one chapter that takes its
    // title from the spec and has no label. The question number serves as the section number and
    // as the end of the id.
    const ConfessionConversion shorter = convertFixtureConfession(ConfessionInputShape::questions, QStringLiteral("wsc"), R"({
        "Data": [
          {"Number": 1, "Question": "What is the chief end of man?", "Answer": "Man's chief end is to glorify God, and to enjoy him for ever."},
          {"Number": 2, "Question": "What rule hath God given?", "Answer": "The Word of God."}]})");
    EXPECT_EQ(confessionChaptersJson(shorter),
        Json::array({Json{{"number", 1}, {"label", ""}, {"roman", "I"}, {"title", "Fixture Document"},
            {"sections",
                Json::array(
                    {confessionSectionJson({{"id", "wsc-1"}, {"label", "Q. 1"}, {"title", "What is the chief end of man?"}, {"chapter", 1},
                         {"section", 1}, {"text", "Man's chief end is to glorify God, and to enjoy him for ever."}}),
                        confessionSectionJson({{"id", "wsc-2"}, {"label", "Q. 2"}, {"title", "What rule hath God given?"}, {"chapter", 1},
                            {"section", 2}, {"text", "The Word of God."}})})}}}));

    // Proofs lettered in the answer: "a" is note 1; the KJV text beside them is not kept.
    const ConfessionConversion heidelberg = convertFixtureConfession(ConfessionInputShape::questions, QStringLiteral("hc"), R"json({
        "Data": [{"Number": 1, "Question": "What is thy only comfort in life and death?", "Answer": "That I with body and soul ...",
          "AnswerWithProofs": "That I (a) with body (b)",
          "Proofs": [{"Id": "b", "References": ["1 Cor.6:19"], "Text": "*[1 Cor.6:19]* What? know ye not"},
                     {"Id": "a", "References": ["Rom.14:7", "Rom.14:8"], "Text": "*[Rom.14:7]* For none of us"}]}]})json");
    // The source lists "b" before "a", yet the proofs come in letter order. Letter a becomes note
    // 1 with Romans 14:7 and 14:8, and b becomes note 2 with 1 Corinthians 6:19. Two note ids
    // therefore go with three proofs: the ids count marks, not references.
    EXPECT_EQ(confessionChaptersJson(heidelberg)[0]["sections"][0],
        confessionSectionJson({{"id", "hc-1"}, {"label", "Q. 1"}, {"title", "What is thy only comfort in life and death?"}, {"chapter", 1},
            {"section", 1}, {"text", "That I with body and soul ..."}, {"proofNoteIds", {1, 2}},
            {"proofTexts",
                {confessionProofJson("Romans", "romans", 14, nullptr, 7, nullptr, "Romans 14:7"),
                    confessionProofJson("Romans", "romans", 14, nullptr, 8, nullptr, "Romans 14:8"),
                    confessionProofJson("1 Corinthians", "1-corinthians", 6, nullptr, 19, nullptr, "1 Corinthians 6:19")}}}));
}

TEST(ConfessionDocuments, ArticlesHeadTheirChapterAndCreedsAreCutAtBlankLines)
{
    // Each article becomes a chapter holding a single section. The title goes to the chapter and
    // the section's own title stays empty, so that a reader doesn't show it twice. The article
    // numbers are strings in this input and come out as integers.
    const ConfessionConversion belgic = convertFixtureConfession(ConfessionInputShape::articles, QStringLiteral("belgic"), R"({
        "Data": [{"Article": "1", "Title": "That there is One Only God", "Content": "We all believe with the heart ..."},
                 {"Article": "2", "Title": "By What Means God is Made Known", "Content": "We know him by two means ..."}]})");
    EXPECT_EQ(confessionChaptersJson(belgic),
        Json::array({Json{{"number", 1}, {"label", "Article 1"}, {"roman", "I"}, {"title", "That there is One Only God"},
                         {"sections",
                             Json::array({confessionSectionJson({{"id", "belgic-1"}, {"label", "Article 1"}, {"chapter", 1}, {"section", 1},
                                 {"text", "We all believe with the heart ..."}})})}},
            Json{{"number", 2}, {"label", "Article 2"}, {"roman", "II"}, {"title", "By What Means God is Made Known"},
                {"sections",
                    Json::array({confessionSectionJson({{"id", "belgic-2"}, {"label", "Article 2"}, {"chapter", 2}, {"section", 1},
                        {"text", "We know him by two means ..."}})})}}}));

    // A creed's "Data" is one object, not a list. The \n sequences are JSON escapes, since a raw
    // string leaves them alone. The second break has a space on its blank line and must still
    // divide the paragraphs; the spaces around it and the final newline are trimmed away.
    const ConfessionConversion nicene = convertFixtureConfession(ConfessionInputShape::creed, QStringLiteral("nicene"),
        R"({"Data": {"Content": "We believe in one God, the Father Almighty.\n\nAnd in one Lord Jesus Christ; \n \nAmen.\n"}})");
    EXPECT_EQ(confessionChaptersJson(nicene),
        Json::array({Json{{"number", 1}, {"label", ""}, {"roman", "I"}, {"title", "Fixture Document"},
            {"sections",
                Json::array({confessionSectionJson({{"id", "nicene-1"}, {"chapter", 1}, {"section", 1},
                                 {"text", "We believe in one God, the Father Almighty."}}),
                    confessionSectionJson({{"id", "nicene-2"}, {"chapter", 1}, {"section", 2}, {"text", "And in one Lord Jesus Christ;"}}),
                    confessionSectionJson({{"id", "nicene-3"}, {"chapter", 1}, {"section", 3}, {"text", "Amen."}})})}}}));
}

TEST(ConfessionDocuments, CollectsAreLiturgicalLinesUnderTheChurchYearsIds)
{
    // The lines of a collect are joined into one text with a role letter for each: t for the
    // prayer, r for a rubric, n for a reading. A blank line inside the prayer divides two t lines
    // and gets no letter of its own. An empty "gospel" gives no line, so Good Friday ends in a
    // single n.
    const ConfessionConversion collects = convertFixtureConfession(ConfessionInputShape::collects, QStringLiteral("collect"), R"({
        "metadata": {"acknowledgment": "BCP 1662"},
        "collects": [
          {"order": 1, "slug": "advent-1", "title": "The First Sunday in Advent", "collect": "Almighty God, give us grace ... Amen.",
           "rubrics": ["This Collect is to be repeated every day."], "epistle": "Romans 13:8", "gospel": "Matthew 21:1"},
          {"order": 5, "slug": "christmas-day", "title": "Christmas Day", "collect": "Almighty God, who hast given us ... Amen. ",
           "rubrics": ["December 25."], "epistle": "Hebrews 1:1", "gospel": "John 1:1"},
          {"order": 28, "slug": "thursday-before-easter", "title": "Thursday before Easter", "collect": "", "rubrics": [],
           "epistle": "1 Corinthians 11:17", "gospel": "Luke 23:1"},
          {"order": 29, "slug": "good-friday", "title": "Good Friday", "collect": "Almighty God, we beseech thee ... Amen.\n\nO merciful God ... Amen.",
           "rubrics": [], "epistle": "Hebrews 10:1", "gospel": ""}]})");
    const Json chapters = confessionChaptersJson(collects);
    // Asserted before the indexing that follows, which relies on there being a first chapter.
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(chapters[0]["title"], "The Collects, Epistles, and Gospels, to be used throughout the Year");
    // Section numbers count what was kept and don't follow "order": Christmas Day has order 5 but
    // is section 2, and Good Friday is section 3 because the entry before it, which has no prayer,
    // is dropped. The ids mostly repeat the slug, but "christmas-day" becomes "collect-christmas".
    EXPECT_EQ(chapters[0]["sections"],
        Json::array(
            {confessionSectionJson({{"id", "collect-advent-1"}, {"title", "The First Sunday in Advent"}, {"chapter", 1}, {"section", 1},
                 {"text",
                     "Almighty God, give us grace ... Amen.\nThis Collect is to be repeated every day.\nThe Epistle: Romans 13:8\n"
                     "The Gospel: Matthew 21:1"},
                 {"lineRoles", "trnn"}}),
                confessionSectionJson({{"id", "collect-christmas"}, {"title", "Christmas Day"}, {"chapter", 1}, {"section", 2},
                    {"text", "Almighty God, who hast given us ... Amen.\nDecember 25.\nThe Epistle: Hebrews 1:1\nThe Gospel: John 1:1"},
                    {"lineRoles", "trnn"}}),
                confessionSectionJson({{"id", "collect-good-friday"}, {"title", "Good Friday"}, {"chapter", 1}, {"section", 3},
                    {"text", "Almighty God, we beseech thee ... Amen.\nO merciful God ... Amen.\nThe Epistle: Hebrews 10:1"},
                    {"lineRoles", "ttn"}})}));
    // The dropped entry must be the only thing noted, and the note starts with its slug so that it
    // can be found in the source.
    ASSERT_EQ(collects.notes.size(), 1);
    EXPECT_TRUE(collects.notes.first().startsWith(QStringLiteral("thursday-before-easter"))) << ss(collects.notes.first());
    // The lines the reader shows agree with the role letters.
    const QList<ConfessionLine> lines = collects.document.chapters.first().sections.first().lines(false);
    // "trnn" stands for four lines. The text and the role letters are stored apart, so a line
    // without its letter would shift the roles of those after it.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1).role, ConfessionLineRole::rubric);
    EXPECT_EQ(lines.at(3), (ConfessionLine{ConfessionLineRole::note, QStringLiteral("The Gospel: Matthew 21:1")}));
}

TEST(ConfessionDocuments, InputsThatLackWhatTheirShapeNeedsStopTheRun)
{
    // In order, the inputs have: a chapter without a title, two sections numbered 1, a chapter
    // number in words, no section list, a proof letter of two characters, a reference that is a
    // number, a section that is neither an article nor a rejection, "Data" that isn't a list, and
    // text that isn't JSON. Each has to end in a runtime_error and not in a partly filled
    // document.
    const struct
    {
        ConfessionInputShape shape;
        const char *input;
    } cases[] = {
        {ConfessionInputShape::chapters, R"({"Data": [{"Chapter": "1", "Sections": [{"Section": "1", "Content": "x"}]}]})"},
        {ConfessionInputShape::chapters,
            R"({"Data": [{"Chapter": "1", "Title": "t", "Sections": [{"Section": "1", "Content": "x"}, {"Section": "1", "Content": "y"}]}]})"},
        {ConfessionInputShape::chapters, R"({"Data": [{"Chapter": "one", "Title": "t", "Sections": []}]})"},
        {ConfessionInputShape::chapters, R"({"Data": [{"Chapter": "1", "Title": "t"}]})"},
        {ConfessionInputShape::questions,
            R"({"Data": [{"Number": 1, "Question": "q", "Answer": "a", "Proofs": [{"Id": "aa", "References": []}]}]})"},
        {ConfessionInputShape::questions,
            R"({"Data": [{"Number": 1, "Question": "q", "Answer": "a", "Proofs": [{"Id": 1, "References": [3]}]}]})"},
        {ConfessionInputShape::heads, R"({"Data": [{"Chapter": "1", "Title": "t", "Sections": [{"Section": "X1", "Content": "x"}]}]})"},
        {ConfessionInputShape::articles, R"({"Data": 3})"},
        {ConfessionInputShape::articles, "not json"},
    };
    for (const auto &[shape, input] : cases) {
        // The input is printed when a case fails, because the loop would otherwise not tell which
        // one it was.
        EXPECT_THROW(convertFixtureConfession(shape, QStringLiteral("x"), input), std::runtime_error) << input;
    }
}

TEST(ConfessionDocuments, TheDocumentsAreTheRowsOfTheAppsBuiltInTable)
{
    // Every row of the library's table is either converted here, under its own id, asset,
    // title, kind and version, or named as having no text.
    const QList<ConfessionLibraryEntry> &table = ConfessionLibraryService::bundledEntries();
    // Collects the ids of converted documents and of those without text. At the end it must equal
    // the table's ids, which catches a row that neither list covers, a row covered twice, and an
    // id that the table doesn't know.
    QStringList covered;
    for (const ConfessionDocumentSpec &spec : ConfessionDocuments::specs()) {
        // Rows count from 1, so both bounds are asserted before the index spec.row - 1 is used.
        // Row 0 or a row past the end would read outside the list.
        ASSERT_GE(spec.row, 1);
        ASSERT_LE(spec.row, table.size());
        const ConfessionLibraryEntry &entry = table[spec.row - 1];
        EXPECT_EQ(QStringLiteral("assets/confessions/") + spec.assetName, entry.assetPath) << spec.row;
        // A whole entry is built from the spec and compared at once, so a changed title, kind or
        // version on either side is found. The path is taken from the entry itself because the
        // line above has already checked it.
        EXPECT_EQ(ConfessionLibraryEntry({spec.id, entry.assetPath, spec.title, spec.kind, spec.version}), entry) << spec.row;
        covered << spec.id;
    }
    for (const ConfessionDocumentWithoutText &row : ConfessionDocuments::documentsWithoutText()) {
        // A document without text has no row number here, so it is looked up by id. The assertion
        // has to come before the optional is dereferenced.
        const std::optional<ConfessionLibraryEntry> entry = ConfessionLibraryService::bundledEntryById(row.id);
        ASSERT_TRUE(entry) << ss(row.id);
        EXPECT_EQ(QStringLiteral("assets/confessions/") + row.assetName, entry->assetPath);
        // A document may be left out only with a reason given.
        EXPECT_FALSE(row.why.isEmpty()) << ss(row.id);
        covered << row.id;
    }
    covered.sort();
    QStringList ids;
    for (const ConfessionLibraryEntry &entry : table) {
        ids << entry.id;
    }
    // Both lists are sorted because the two sources are read one after the other, and their joint
    // order need not be the table's.
    ids.sort();
    EXPECT_EQ(covered, ids);
}

TEST(ConfessionDocuments, WrittenDocumentsMustComeBackEqualThroughTheAppsDecoder)
{
    ConfessionConversion conversion = convertFixtureConfession(ConfessionInputShape::questions, QStringLiteral("wsc"),
        R"({"Data": [{"Number": 1, "Question": "What is the chief end of man?", "Answer": "  To glorify God. "}]})");
    // documentBytes does more than write: it decodes its own output and throws if the result
    // differs from the document, as the last lines of this test show. The answer has spaces around
    // it in the input, and the converted document still has to survive the trip.
    const QByteArray bytes = ConfessionDocuments::documentBytes(conversion.document);
    EXPECT_EQ(confessionDocumentFromJson(parseJsonObject(bytes)), conversion.document);
    // A second call must give the same bytes, so running the tool again over unchanged input
    // leaves the files unchanged.
    EXPECT_EQ(ConfessionDocuments::documentBytes(conversion.document), bytes);

    // The decoder trims modern wording: a document holding it untrimmed would not come back.
    conversion.document.chapters[0].sections[0].modernText = QStringLiteral(" To glorify God. ");
    // Throwing here keeps the tool from writing a document that the app would read back with
    // different content.
    EXPECT_THROW(ConfessionDocuments::documentBytes(conversion.document), std::runtime_error);
}

TEST(ConfessionDocuments, CatalogueRowAndProofIndexAgreeWithTheDocuments)
{
    const ConfessionDocumentSpec spec = fixtureConfessionSpec(ConfessionInputShape::questions, QStringLiteral("fx"));
    // The references are chosen for the index: "Ps.19.2" lies inside the range before it,
    // "Rev.2-Rev.3" spans whole chapters, "Gen.1.31-Gen.2.2" crosses a chapter boundary,
    // "Hezek.1.1" can't be read, and "Matt.5" names a book without verse counts.
    const ConfessionConversion first = ConfessionDocuments::convert(spec,
        R"({"Data": [
          {"Number": 1, "Question": "q1", "Answer": "a1",
           "Proofs": [{"Id": 1, "References": ["Ps.19.1-Ps.19.3", "Ps.19.2", "Rev.2-Rev.3"]}, {"Id": 2, "References": ["Gen.1.31-Gen.2.2", "Hezek.1.1"]}]},
          {"Number": 2, "Question": "q2", "Answer": "a2", "Proofs": [{"Id": 1, "References": ["Rom.3.23", "Matt.5"]}]}]})",
        fixtureConfessionVerseCounts);
    // The second document differs from the first in id and prefix, and it cites Psalm 19:1 as
    // well. The index must keep both rows, since a verse is listed once for a section and not once
    // for the whole index.
    ConfessionDocumentSpec otherSpec = spec;
    otherSpec.id = QStringLiteral("other-document");
    otherSpec.sectionPrefix = QStringLiteral("od");
    const ConfessionConversion second = ConfessionDocuments::convert(otherSpec,
        R"({"Data": [{"Number": 1, "Question": "q", "Answer": "a", "Proofs": [{"Id": 1, "References": ["Ps.19.1"]}]}]})",
        fixtureConfessionVerseCounts);

    // The address is passed through as given, with its placeholder left unexpanded.
    const Json row = ConfessionDocuments::catalogRow(spec, first.document, QStringLiteral("{{EMU_BASE_URL}}/x.json.gz"));
    // The proof count of 7 is the number of proofs stored, not of verses: five under the first
    // question and two under the second. The unreadable "Hezek.1.1" and the repeated Psalm 19:2
    // count too, although neither adds a row to the index below.
    EXPECT_EQ(row,
        Json::parse(R"({"id":"fixture-document","title":"Fixture Document","abbreviation":"FD","kind":"catechism",)"
                    R"("tradition":"Reformed","period":"17th century","source":"Fixture source",)"
                    R"("source_url":"https://example.org/fixture","description":"A fixture.","data_url":"{{EMU_BASE_URL}}/x.json.gz",)"
                    R"("chapter_count":1,"audio_size_bytes":0,"section_count":2,"proof_text_count":7,"sort_order":26,"version":2})"));

    const Json rows = ConfessionDocuments::proofIndexRows({first.document, second.document}, fixtureConfessionVerseCounts);
    QStringList cited;
    for (const Json &indexRow : rows) {
        // Each row is flattened to one line so that the whole index is compared in order and a
        // difference is easy to read. The three strings go in through a single call, which keeps a
        // percent sign inside one of them from being taken for a later placeholder.
        cited << QStringLiteral("%1 %2 %3 %4:%5 #%6")
                     .arg(qs(indexRow["document_id"].get<std::string>()), qs(indexRow["section_id"].get<std::string>()),
                         qs(indexRow["book_id"].get<std::string>()))
                     .arg(indexRow["chapter"].get<int>())
                     .arg(indexRow["verse"].get<int>())
                     .arg(indexRow["sort_order"].get<int>());
    }
    // Psalm 19:2 once; Revelation 2 and 3 verse by verse; 1:31-2:2 matches no verse
    // (a range is read in its first chapter); Matthew has no verse counts here, so its
    // whole chapter has no rows.
    QStringList expected;
    // The total is 56: 3 verses of Psalm 19, 29 and 22 of Revelation 2 and 3, Romans 3:23, and
    // Psalm 19:1 of the second document. Sort orders count down, so the first row gets 56 and the
    // last gets 1.
    int order = 3 + 29 + 22 + 1 + 1;
    for (int verse = 1; verse <= 3; ++verse) {
        expected << QStringLiteral("fixture-document fx-1 psalms 19:%1 #%2").arg(verse).arg(order--);
    }
    // Whole chapters are written out verse by verse from the fixture's counts, so these two
    // numbers have to match the table at the top.
    for (const auto &[chapter, verses] : {std::pair{2, 29}, std::pair{3, 22}}) {
        for (int verse = 1; verse <= verses; ++verse) {
            expected << QStringLiteral("fixture-document fx-1 revelation %1:%2 #%3").arg(chapter).arg(verse).arg(order--);
        }
    }
    expected << QStringLiteral("fixture-document fx-2 romans 3:23 #%1").arg(order--);
    expected << QStringLiteral("other-document od-1 psalms 19:1 #%1").arg(order--);
    // Checks the test's own sum: if the total above and the rows listed here disagreed, the
    // expected sort orders would be wrong.
    EXPECT_EQ(order, 0);
    EXPECT_EQ(cited, expected);
}

TEST(ConfessionDocuments, LetteredArticlesAreThePrefaceIntroductionAndConclusionAndHeadingsGroupArticles)
{
    // "P" and "C" stand where other articles have a number. They get a word in their id and no
    // label, yet they still take a place in the chapter order, so article 1 becomes chapter 2
    // while its id and label stay "french-1" and "Article 1".
    const ConfessionConversion french = convertFixtureConfession(ConfessionInputShape::articles, QStringLiteral("french"), R"({
        "Data": [{"Article": "P", "Title": "To the King", "Content": "Sire, we thank God ..."},
                 {"Article": "1", "Title": "Art. I", "Content": "We believe and confess ..."},
                 {"Article": "2", "Title": "Of the Knowledge of God", "Content": "As such this God ..."},
                 {"Article": "C", "Title": "Conclusion", "Content": "Let no one ..."}]})");
    QStringList read;
    for (const ConfessionChapter &chapter : french.document.chapters) {
        // Taking the first section is enough, since each article of this shape has just one.
        const ConfessionSection &section = chapter.sections.first();
        read << QStringLiteral("%1 %2|%3|%4|%5").arg(chapter.number).arg(chapter.label, chapter.title, section.id, section.label);
    }
    // A title that only repeats the number is none: the label heads that article.
    EXPECT_EQ(read,
        QStringList({QStringLiteral("1 |To the King|french-preface|"), QStringLiteral("2 Article 1||french-1|Article 1"),
            QStringLiteral("3 Article 2|Of the Knowledge of God|french-2|Article 2"), QStringLiteral("4 |Conclusion|french-conclusion|")}));

    // Here the title is a heading shared by neighbouring articles, so a chapter runs for as long
    // as the title stays the same. Three articles give two chapters, of two sections and one.
    const ConfessionConversion irish = convertFixtureConfession(ConfessionInputShape::headedArticles, QStringLiteral("irish"), R"({
        "Data": [{"Article": "1", "Title": "Of the Holy Scripture", "Content": "The ground of our religion ..."},
                 {"Article": "2", "Title": "Of the Holy Scripture", "Content": "By the name of holy Scripture ..."},
                 {"Article": "3", "Title": "Of Faith in the Holy Trinity", "Content": "There is but one living and true God ..."}]})");
    ASSERT_EQ(irish.document.chapters.size(), 2);
    EXPECT_EQ(irish.document.chapters[0].title, QStringLiteral("Of the Holy Scripture"));
    EXPECT_EQ(irish.document.chapters[0].sections.size(), 2);
    // Ids and labels keep the article's number through the whole document and don't start again
    // under a new heading. The third article is therefore "irish-3", though it is the first
    // section of chapter 2.
    EXPECT_EQ(irish.document.chapters[1].sections[0].id, QStringLiteral("irish-3"));
    EXPECT_EQ(irish.document.chapters[1].sections[0].label, QStringLiteral("Article 3"));
    EXPECT_EQ(irish.document.chapters[1].sections[0].chapter, 2);

    // Articles out of their order, and a heading's articles that skip a number, stop the run.
    EXPECT_THROW(convertFixtureConfession(ConfessionInputShape::articles, QStringLiteral("x"),
                     R"({"Data": [{"Article": "2", "Title": "t", "Content": "x"}, {"Article": "1", "Title": "t", "Content": "y"}]})"),
        std::runtime_error);
    // Both articles share a heading but jump from 1 to 3. A gap like this means that an article
    // was lost, so the run stops.
    EXPECT_THROW(convertFixtureConfession(ConfessionInputShape::headedArticles, QStringLiteral("x"),
                     R"({"Data": [{"Article": "1", "Title": "t", "Content": "x"}, {"Article": "3", "Title": "t", "Content": "y"}]})"),
        std::runtime_error);
}

TEST(ConfessionDocuments, ADocumentThatDecodesToNoSectionsComesBackEmpty)
{
    // Having nothing to show is not an error. A blank creed and an empty list both convert without
    // throwing, and it is left to the caller to ask isEmpty. The last line is the counter-check
    // that one word of text is enough to make a document.
    EXPECT_TRUE(convertFixtureConfession(ConfessionInputShape::creed, QStringLiteral("x"), R"({"Data": {"Content": "  "}})").isEmpty());
    EXPECT_TRUE(convertFixtureConfession(ConfessionInputShape::articles, QStringLiteral("x"), R"({"Data": []})").isEmpty());
    EXPECT_FALSE(convertFixtureConfession(ConfessionInputShape::creed, QStringLiteral("x"), R"({"Data": {"Content": "Amen."}})").isEmpty());
}

TEST(ConfessionDocuments, CompendiumChaptersTakeTheirProofsOutOfTheTextAndKeepItsWording)
{
    // Not const, because the second half of the test uses the same spec with another prefix.
    ConfessionDocumentSpec spec = fixtureConfessionSpec(ConfessionInputShape::compendium, QStringLiteral("savoy"));
    // The YAML starts at the left margin because its indentation is its structure; shifting it
    // along with the C++ code could change what it says. The lettered proofs are listed as b, a,
    // c, and nothing in the text is marked [c]. The ">" folds the lines of the text into one
    // paragraph.
    const ConfessionConversion savoy = ConfessionDocuments::convert(spec,
        QList<ConfessionInputFile>{{QStringLiteral("savoy.yaml"), QByteArray(R"(---
name: Savoy Declaration of Faith
chapters:
  - name: Of the Holy Scripture
    number: 1
    articles:
      - number: 1
        text: >
          Although the light of nature do so far manifest the goodness of God,
          as to leave men inexcusable;[a] yet are they not sufficient[b].
        verses:
          b:
            - Rom.1.32
          a:
            - Ps.19.1-Ps.19.3
            - Hezek.1.1
          c:
            - Rom.2.1
  - name: Of God
    number: 2
    articles:
      - number: 1
        text: There is but one only living and true God [is] everlasting.
        verses:
          - Rom.3.23
          - Rom.3.24
)")}},
        fixtureConfessionVerseCounts);
    const Json chapters = confessionChaptersJson(savoy);
    ASSERT_EQ(chapters.size(), 2u);
    EXPECT_EQ(chapters[0]["label"], "Chapter 1");
    EXPECT_EQ(chapters[0]["title"], "Of the Holy Scripture");
    // Removing the marks closes the gap they leave: "inexcusable;[a] yet" becomes "inexcusable;
    // yet" and "sufficient[b]." becomes "sufficient.". The proofs follow the letters: a gives the
    // psalm and the unreadable citation, b Romans 1:32 and c Romans 2:1. Proof c is kept even
    // though no mark points to it.
    EXPECT_EQ(chapters[0]["sections"][0],
        confessionSectionJson({{"id", "savoy-1.1"}, {"label", "1.1"}, {"chapter", 1}, {"section", 1},
            {"text", "Although the light of nature do so far manifest the goodness of God, as to leave men inexcusable; yet are they not "
                     "sufficient."},
            {"proofNoteIds", {1, 2, 3}},
            {"proofTexts",
                {confessionProofJson("Psalms", "psalms", 19, nullptr, 1, 3, "Psalms 19:1-3"), citationOnlyProofJson("Hezek.1.1"),
                    confessionProofJson("Romans", "romans", 1, nullptr, 32, nullptr, "Romans 1:32"),
                    confessionProofJson("Romans", "romans", 2, nullptr, 1, nullptr, "Romans 2:1")}}}));
    // A listed proof has no letter; a bracket in a section without lettered proofs is the text's own.
    EXPECT_EQ(chapters[1]["sections"][0]["text"], "There is but one only living and true God [is] everlasting.");
    // With no letters there is nothing to link to a place in the text, so the note ids are empty
    // while both proofs are still stored.
    EXPECT_EQ(chapters[1]["sections"][0]["proofNoteIds"], Json::array());
    EXPECT_EQ(chapters[1]["sections"][0]["proofTexts"].size(), 2u);
    EXPECT_EQ(savoy.unparsed, QStringList{QStringLiteral("Hezek.1.1")});
    ASSERT_EQ(savoy.notes.size(), 1);
    // A proof without a mark only earns a note. The reverse, a mark without a proof, stops the
    // run, as the next tests show.
    EXPECT_TRUE(savoy.notes.first().contains(QStringLiteral("proof c has no mark"))) << ss(savoy.notes.first());

    // Parts without numbers, a nameless one headed by its first short paragraph, markdown
    // emphasis dropped and a "#" heading kept as a heading line.
    spec.sectionPrefix = QStringLiteral("fpcg");
    // This input sets "markdown", has no chapter numbers and puts its text straight into the
    // chapters. Because of the "|" the line breaks reach the converter, which must join the lines
    // of a paragraph and yet keep a heading and the line under it apart.
    const ConfessionConversion government = ConfessionDocuments::convert(spec,
        QList<ConfessionInputFile>{{QStringLiteral("government.yaml"), QByteArray(R"(---
markdown: true
chapters:
  - name: ''
    text: |
      Assembly at Edinburgh, February 10, 1645.

      The General Assembly being most desirous
      of *uniformity*.
  - name: Of Ordination.
    text: |
      Ordination is always to be continued.[a]

      #### The Rules for Examination are these:
      1. That the party examined be dealt withal in a **brotherly** way.
    verses:
      a:
        - 1Tim.5.21
)")}},
        fixtureConfessionVerseCounts);
    const QList<ConfessionChapter> parts = government.document.chapters;
    ASSERT_EQ(parts.size(), 2);
    // The first paragraph is moved into the title and not copied, so the section's text begins
    // with the second one. The closing full stop is dropped, as it is from the name "Of
    // Ordination." below.
    EXPECT_EQ(parts[0].title, QStringLiteral("Assembly at Edinburgh, February 10, 1645"));
    EXPECT_EQ(parts[0].label, QString());
    EXPECT_EQ(parts[0].sections[0].id, QStringLiteral("fpcg-1"));
    EXPECT_EQ(parts[0].sections[0].text, QStringLiteral("The General Assembly being most desirous of uniformity."));
    EXPECT_EQ(parts[1].title, QStringLiteral("Of Ordination"));
    EXPECT_EQ(parts[1].sections[0].text,
        QStringLiteral("Ordination is always to be continued.\nThe Rules for Examination are these:\n1. That the party examined be dealt "
                       "withal in a brotherly way."));
    // One letter for each of the three lines: text, heading, text. The "#" signs are gone from the
    // text, so this letter is all that still marks the second line as a heading.
    EXPECT_EQ(parts[1].sections[0].lineRoles, QStringLiteral("tht"));
    EXPECT_EQ(parts[1].sections[0].proofNoteIds, QList<int>{1});
}

TEST(ConfessionDocuments, ACatechismTakesTheProofsOfTheCompendiumsQuestionsOfTheSameNumber)
{
    ConfessionDocumentSpec spec = fixtureConfessionSpec(ConfessionInputShape::questions, QStringLiteral("wsc"));
    // Names the second input file. It must match the name given in the file list, since that is
    // how the proofs are told from the questions.
    spec.proofInput = QStringLiteral("wsc.yaml");
    const QByteArray questions(R"({"Data": [
        {"Number": 1, "Question": "What is the chief end of man?", "Answer": "Man's chief end is to glorify God, and to enjoy him for ever."},
        {"Number": 2, "Question": "What rule hath God given?", "Answer": "The Word of God."}]})");
    // The second question is worded differently from the document's own and has no proofs. The
    // join goes by number alone, so the difference must not stop it.
    const QByteArray proofs(R"(---
questions:
  - question: What is the chief end of man?
    number: 1
    answer: Man's chief end is to glorify God,[a] and to enjoy him for ever.[b]
    verses:
      a:
        - Rom.11.36
      b:
        - Ps.73.15-Ps.73.18
  - question: What rule has God given us?
    number: 2
    answer: The Word of God.
)");
    const ConfessionConversion joined = ConfessionDocuments::convert(
        spec, QList<ConfessionInputFile>{{QStringLiteral("wsc.json"), questions}, {QStringLiteral("wsc.yaml"), proofs}},
        fixtureConfessionVerseCounts);
    // The list runs over the sections of the whole document, without the chapters around them.
    const QList<ConfessionSection> sections = joined.document.sections();
    ASSERT_EQ(sections.size(), 2);
    // The answer keeps the shipped wording; the proofs come in letter order.
    EXPECT_EQ(sections[0].text, QStringLiteral("Man's chief end is to glorify God, and to enjoy him for ever."));
    // Letter a becomes 1 for Romans 11:36, and b becomes 2 for Psalms 73:15-18. That range is
    // accepted because the fixture gives each psalm 20 verses.
    EXPECT_EQ(sections[0].proofNoteIds, (QList<int>{1, 2}));
    ASSERT_EQ(sections[0].proofTexts.size(), 2);
    EXPECT_EQ(ss(sections[0].proofTexts[1].citation), "Psalms 73:15-18");
    EXPECT_TRUE(sections[1].proofTexts.isEmpty());
    // The notes are joined and searched, so the test doesn't depend on how many there are or in
    // which order they come.
    EXPECT_TRUE(joined.notes.join(QLatin1Char('\n')).contains(QStringLiteral("Q. 2: the proofs' copy words the question otherwise")))
        << ss(joined.notes.join(QLatin1Char('\n')));

    // A question the document lacks, or a mark whose letter lists nothing, stops the run.
    const struct
    {
        const char *proofs;
        const char *message;
    } cases[] = {
        {"questions:\n  - question: q\n    number: 3\n    answer: a\n", "wsc.yaml:2: question 3 is not in fixture-document"},
        {"questions:\n  - question: q\n    number: 1\n    answer: a[a][b]\n    verses:\n      a:\n        - Rom.1.1\n",
            "the mark [b] of fixture-document Q. 1 names no proof"},
        {"questions:\n  - question: q\n    number: 1\n    answer: a[a]\n    verses:\n      a: []\n",
            "wsc.yaml:6: proof a of fixture-document Q. 1 names no reference"},
        {"questions:\n  - question: q\n    answer: a\n", "wsc.yaml:2: a question without a number"},
        {"questions: [unclosed\n", "wsc.yaml:2: "},
    };
    for (const auto &[yaml, message] : cases) {
        // The good questions file is used in each case, so a failure can only come from the
        // proofs.
        const std::string failure = fixtureConfessionFailure(
            spec, {{QStringLiteral("wsc.json"), questions}, {QStringLiteral("wsc.yaml"), QByteArray(yaml)}});
        // Searches for the message instead of comparing it whole, which leaves room for text
        // around it. An empty result, from a conversion that didn't stop, contains none of the
        // messages and fails here.
        EXPECT_NE(failure.find(message), std::string::npos) << failure << "\n  wanted: " << message;
    }
}

TEST(ConfessionDocuments, CompendiumInputsThatDoNotHoldTogetherStopTheRunAtTheirLine)
{
    // One spec serves each case, since only the YAML varies.
    const ConfessionDocumentSpec spec = fixtureConfessionSpec(ConfessionInputShape::compendium, QStringLiteral("x"));
    const struct
    {
        const char *yaml;
        const char *message;
    } cases[] = {
        {"chapters:\n  - name: a\n    number: 1\n    articles:\n      - text: t\n", "x.yaml:5: a section of chapter 1 without a number"},
        {"chapters:\n  - name: a\n    number: 1\n    text: t\n  - name: b\n    text: u\n", "x.yaml:5: a chapter without a number"},
        {"chapters:\n  - name: a\n    number: 1\n    articles:\n      - number: 1\n        text: t[a]\n        verses:\n          a:\n",
            "x.yaml:8: proof a of fixture-document 1.1 names no reference"},
        {"chapters:\n  - name: a\n    number: 1\n    text: one[a] two[b]\n    verses:\n      a:\n        - Rom.1.1\n",
            "the mark [b] of fixture-document part 1 names no proof"},
        {"chapters:\n  - name: a\n    number: 1\n    articles:\n      - number: 1\n", "x.yaml:5: fixture-document 1.1 has no text"},
        {"chapters:\n  - name: a\n    number: one\n    text: t\n", "x.yaml:3: \"one\" is not a number"},
        {"name: no chapters\n", "x.yaml: no \"chapters\" list"},
        {"chapters: [\n  - name: a\n", "x.yaml:2: "},
    };
    for (const auto &[yaml, message] : cases) {
        // The file name given here is what the expected messages begin with.
        const std::string failure = fixtureConfessionFailure(spec, {{QStringLiteral("x.yaml"), QByteArray(yaml)}});
        EXPECT_NE(failure.find(message), std::string::npos) << failure << "\n  wanted: " << message;
    }
}

TEST(ConfessionDocuments, TheSmallCatechismsItemsCarryLuthersQuestionsAsHeadingLines)
{
    const ConfessionDocumentSpec spec = fixtureConfessionSpec(ConfessionInputShape::smallCatechism, QStringLiteral("lsc"));
    // The two parts cover both forms of an item. The commandments have a "text" of their own,
    // which becomes the title. The item on baptism has none and brings an "explanation_heading"
    // and a "where_written" instead.
    const ConfessionConversion catechism = ConfessionDocuments::convert(spec,
        QList<ConfessionInputFile>{{QStringLiteral("catechism.toml"), QByteArray(R"(# the header
[[part]]
id = "ten-commandments"
title = "The Ten Commandments"

  [[part.item]]
  id = "commandment-1"
  name = "The First Commandment"
  text = "Thou shalt have no other gods."
  explanation = "We should fear, love, and trust in God above all things."

  [[part.item]]
  id = "commandments-close"
  name = "What Does God Say of All These Commandments?"
  text = "I the LORD thy God am a jealous God."
  explanation = "God threatens to punish.\n\nBut He promises grace."
  verses = ["EXO.20.5-6"]
  ref_note = "'f.' read as covering v.6"

[[part]]
id = "baptism"
title = "The Sacrament of Holy Baptism"

  [[part.item]]
  id = "baptism-1"
  name = "What Is Baptism?"
  explanation_heading = "What is Baptism?"
  explanation = "Baptism is not simple water only."
  where_written = "Christ, our Lord, says in the last chapter of Matthew: Go ye."
  verses = ["MAT.28.19"]
)")}},
        fixtureConfessionVerseCounts);
    const QList<ConfessionChapter> parts = catechism.document.chapters;
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].title, QStringLiteral("The Ten Commandments"));
    EXPECT_EQ(parts[0].label, QString());
    ASSERT_EQ(parts[0].sections.size(), 2);
    // Titled by the commandment, Luther's question and answer following.
    const ConfessionSection &first = parts[0].sections[0];
    // The id is built from positions, part 1 and item 1; the "commandment-1" of the input isn't
    // used. Adding or moving an item in the source therefore changes the ids of the items after
    // it.
    EXPECT_EQ(first.id, QStringLiteral("lsc-1-1"));
    EXPECT_EQ(first.label, QStringLiteral("The First Commandment"));
    EXPECT_EQ(first.title, QStringLiteral("Thou shalt have no other gods."));
    EXPECT_EQ(first.text, QStringLiteral("What does this mean?\nWe should fear, love, and trust in God above all things."));
    // The question is a line of the text, and h is what sets it apart from the answer.
    EXPECT_EQ(first.lineRoles, QStringLiteral("ht"));
    const ConfessionSection &close = parts[0].sections[1];
    // A blank line in the explanation becomes a single line break, so each paragraph is a line
    // with its own letter. Two paragraphs under the question give "htt".
    EXPECT_EQ(close.text, QStringLiteral("What does this mean?\nGod threatens to punish.\nBut He promises grace."));
    EXPECT_EQ(close.lineRoles, QStringLiteral("htt"));
    ASSERT_EQ(close.proofTexts.size(), 1);
    EXPECT_EQ(close.proofTexts[0].citation, QStringLiteral("Exodus 20:5-6"));
    // Titled by its own question where it has no text of its own; the words of Scripture
    // under "Where is this written?".
    const ConfessionSection &baptism = parts[1].sections[0];
    EXPECT_EQ(baptism.id, QStringLiteral("lsc-2-1"));
    // The heading becomes the title and isn't repeated as a line, so the text opens with the
    // answer. That is why the roles begin with t here and with h in the items above.
    EXPECT_EQ(baptism.title, QStringLiteral("What is Baptism?"));
    EXPECT_EQ(baptism.text, QStringLiteral("Baptism is not simple water only.\nWhere is this written?\nChrist, our Lord, says in the last "
                                           "chapter of Matthew: Go ye."));
    EXPECT_EQ(baptism.lineRoles, QStringLiteral("tht"));
    // The three letters of "tht" have to match three lines of text.
    EXPECT_EQ(baptism.lines(false).size(), 3);
    EXPECT_EQ(baptism.proofTexts[0].citation, QStringLiteral("Matthew 28:19"));
    // Only the item with a "ref_note" leaves a note, and its wording is passed on so that the
    // reading of the reference can be checked.
    ASSERT_EQ(catechism.notes.size(), 1);
    EXPECT_TRUE(catechism.notes.first().contains(QStringLiteral("'f.' read as covering v.6"))) << ss(catechism.notes.first());

    const struct
    {
        const char *toml;
        const char *message;
    } cases[] = {
        {"[[part]]\ntitle = \"t\"\n[[part.item]]\nname = \"n\"\n", "catechism.toml:3: fixture-document item 1.1 has no \"explanation\""},
        {"[[part]]\ntitle = \"t\"\n", "fixture-document part 1 has no [[item]] tables"},
        {"[[part]]\ntitle = \"t\"\n[[part.item]]\nname = \"n\"\nexplanation = \"e\"\nverses = \"MAT.1.1\"\n",
            "catechism.toml:6: \"verses\" is not a list"},
        {"[[part]]\ntitle = \"unclosed\n", "catechism.toml:2: "},
    };
    for (const auto &[toml, message] : cases) {
        const std::string failure = fixtureConfessionFailure(spec, {{QStringLiteral("catechism.toml"), QByteArray(toml)}});
        EXPECT_NE(failure.find(message), std::string::npos) << failure << "\n  wanted: " << message;
    }
}

TEST(ConfessionDocuments, ABookOfConcordPageIsItsArticlesWithoutTheSitesNavigationOrTheMarginNumbers)
{
    // The page below holds what a captured web page brings along: a title line, link lines before
    // and after the text, margin numbers within it, and sentences broken across lines.
    const ConfessionDocumentSpec spec = fixtureConfessionSpec(ConfessionInputShape::concordMarkdown, QStringLiteral("aug"));
    // "\u00e2\u0080\u0094": an em dash written as UTF-8, read as Latin-1 and written again.
    const QByteArray page = QStringLiteral(
        "# The Augsburg Confession \u00b7 BookOfConcord.org\n"
        "[Home](/)\n"
        "### Preface to Emperor Charles V.\n"
        "\n"
        "1 Most Invincible Emperor, Caesar Augustus:\n"
        "Inasmuch as Your Imperial Majesty  2 has summoned\n"
        "a Diet, and\u00e2\u0080\u0094what we do not mean to say\u00e2\u0080\u0094we came.\n"
        "\n"
        "### Article I. Of God.\n"
        "\n"
        "1 Our Churches, with common consent, do teach that the decree\n"
        "of the Council of Nicaea is true;  2 that is to say, there is one\n"
        "Divine Essence, 1 Cor. 8:6,\n"
        "and  3 three Persons.\n"
        "\n"
        "5\n"
        "They condemn all heresies.  2 Also the Manichaeans.  6good things.\n"
        "\n"
        "### Article II - Of Original Sin.\n"
        "\n"
        "1 Also they teach that since the fall of Adam  2 all men are born with sin.\n"
        "[About](/about/)\n"
        "[Credits](/credits/)\n").toUtf8();
    // The fixture's verse counts play no part in the expected text: "1 Cor. 8:6" stays in the
    // sentence as written.
    const ConfessionConversion augsburg = ConfessionDocuments::convert(spec, page, fixtureConfessionVerseCounts);
    QStringList read;
    for (const ConfessionChapter &chapter : augsburg.document.chapters) {
        // Only the first section is read, which holds the whole text of an article here. The
        // preface leaves the first two fields empty, because it has neither a label nor a Roman
        // numeral.
        read << QStringLiteral("%1|%2|%3|%4|%5").arg(chapter.label, chapter.roman, chapter.title, chapter.sections[0].id,
            chapter.sections[0].text);
    }
    EXPECT_EQ(ss(read.join(QLatin1Char('\n'))),
        ss(QStringList({QString::fromUtf8("||Preface to Emperor Charles V.|aug-preface|Most Invincible Emperor, Caesar Augustus: Inasmuch "
                                       "as Your Imperial Majesty has summoned a Diet, and\u2014what we do not mean to say\u2014we came."),
            // The count may skip a number the capture lost (4); a number out of the count (2 after
            // 5) is the text's own, as is one after a single space ("1 Cor."); "6good" runs a
            // margin number into its word.
            QStringLiteral("Article I|I|Of God|aug-1|Our Churches, with common consent, do teach that the decree of the Council of "
                           "Nicaea is true; that is to say, there is one Divine Essence, 1 Cor. 8:6, and three Persons.\n\nThey condemn "
                           "all heresies. 2 Also the Manichaeans. good things."),
            QStringLiteral("Article II|II|Of Original Sin|aug-2|Also they teach that since the fall of Adam all men are born with sin.")})
               .join(QLatin1Char('\n'))));
    // The count of 2 is the pair of dashes in the preface. The repair is noted because it changes
    // characters of the source.
    EXPECT_TRUE(augsburg.notes.join(QLatin1Char(' ')).contains(QStringLiteral("2 doubly encoded characters read back")))
        << ss(augsburg.notes.join(QLatin1Char(' ')));

    // A page that has only a title and links holds no document, so it has to stop the run and not
    // come back empty.
    EXPECT_NE(fixtureConfessionFailure(spec, {{QStringLiteral("page.md"), QByteArray("# nothing here\n[Home](/)\n")}}).find("no \"### \" heading"),
        std::string::npos);
    // The articles must follow one another from I. Counting starts at 0, so a page that opens with
    // Article II is reported as following article 0, at the line of its heading.
    EXPECT_NE(fixtureConfessionFailure(spec, {{QStringLiteral("page.md"), QByteArray("### Article II. Of Sin.\n\ntext\n")}})
                  .find("page.md:1: article II follows article 0"),
        std::string::npos);
}

TEST(ConfessionDocuments, PrayerBookServicesAreChaptersOfPartsWithRubricsSpeakersAndCitations)
{
    ConfessionDocumentSpec spec = fixtureConfessionSpec(ConfessionInputShape::prayerBookServices, QStringLiteral("bcp"));
    // The directory the parts lie in. Each file below is named by this, a slash and the part's
    // path.
    spec.input = QStringLiteral("bcp");
    // The order of the parts gives the chapter numbers. Two of them are called "preface.md" on
    // purpose, since ids are made from file names and must not clash.
    spec.parts = QStringList{QStringLiteral("front-matter/preface.md"), QStringLiteral("daily-office/morning-prayer.md"),
        QStringLiteral("ordinal/preface.md")};
    // The second file holds the difficult cases: an editor's comment before the title, another
    // that runs over two lines, a quoted rubric of two lines, citations on lines of their own,
    // bold speakers, and a heading with nothing under it.
    const QList<ConfessionInputFile> files = {
        {QStringLiteral("bcp/front-matter/preface.md"), QByteArray("# The Preface\n\nIt hath been the wisdom of the Church.\n")},
        {QStringLiteral("bcp/daily-office/morning-prayer.md"),
            QByteArray("<!-- BCP 1662, see NOTICE.md -->\n"
                       "# The Order for Morning Prayer.\n\n"
                       "## The Opening Sentences\n\n"
                       "> At the beginning of Morning Prayer the Minister shall read\n"
                       "> some one or more of these Sentences.\n\n"
                       "When the wicked man turneth away from his wickedness, he shall save his soul alive.\n"
                       "Ezekiel 18.27\n"
                       "If we say that we have no sin, we deceive ourselves.\n"
                       "1 St. John 1.8-9\n\n"
                       "## The Versicles\n\n"
                       "<!-- VERIFY names:\nreconcile against a scan -->\n"
                       "**Priest.** O Lord, open thou our lips.\n"
                       "**Answer.** And our mouth shall shew forth thy praise.\n"
                       "## An Empty Part\n")},
        {QStringLiteral("bcp/ordinal/preface.md"), QByteArray("# The Preface\n\nIt is evident unto all men.\n")},
    };
    const ConfessionConversion book = ConfessionDocuments::convert(spec, files, fixtureConfessionVerseCounts);
    QStringList read;
    for (const ConfessionChapter &chapter : book.document.chapters) {
        for (const ConfessionSection &section : chapter.sections) {
            // Roles are listed in place of the text, because they show how each line of the
            // markdown was understood.
            read << QStringLiteral("%1 %2|%3|%4|%5").arg(chapter.number).arg(chapter.title, section.id, section.title, section.lineRoles);
        }
    }
    // The first preface is "bcp-preface-1"; the second adds its directory and becomes
    // "bcp-ordinal-preface-1". In "rrtntn" the two quoted lines are rubrics, and each sentence is
    // followed by its citation as a note. The citations are recognised with a full stop between
    // chapter and verse and with "St." in the name. A service without headings inside has one
    // section with no title.
    EXPECT_EQ(read,
        QStringList({QStringLiteral("1 The Preface|bcp-preface-1||t"),
            QStringLiteral("2 The Order for Morning Prayer|bcp-morning-prayer-1|The Opening Sentences|rrtntn"),
            QStringLiteral("2 The Order for Morning Prayer|bcp-morning-prayer-2|The Versicles|tt"),
            QStringLiteral("3 The Preface|bcp-ordinal-preface-1||t")}));
    const ConfessionSection versicles = book.document.chapters[1].sections[1];
    // The bold marks are removed but the speaker's name stays in the line. The comment that stood
    // above the first line leaves no trace in the text, not even its second half.
    EXPECT_EQ(versicles.text, QStringLiteral("Priest. O Lord, open thou our lips.\nAnswer. And our mouth shall shew forth thy praise."));
    EXPECT_EQ(book.document.chapters[0].sections[0].text, QStringLiteral("It hath been the wisdom of the Church."));
    EXPECT_EQ(book.document.chapters[0].sections[0].lineRoles, QStringLiteral("t"));
    const QString notes = book.notes.join(QLatin1Char('\n'));
    // The empty part gets no section, and its absence is noted so that text lost from the source
    // doesn't go unseen.
    EXPECT_TRUE(notes.contains(QStringLiteral("\"An Empty Part\" has no text; left out"))) << ss(notes);
    EXPECT_TRUE(notes.contains(QStringLiteral("2 editors' notes (HTML comments) left out"))) << ss(notes);

    // A copy, so that only the first file's content changes while the names and the other files
    // stay as they were.
    QList<ConfessionInputFile> untitled = files;
    untitled[0].bytes = QByteArray("## A part\n\ntext\n");
    EXPECT_NE(fixtureConfessionFailure(spec, untitled).find("bcp/front-matter/preface.md:1: a part before the service's"),
        std::string::npos);
    // A file fewer than the parts named is no document.
    EXPECT_THROW(ConfessionDocuments::convert(spec, files.mid(0, 2), fixtureConfessionVerseCounts), std::runtime_error);
}

} // namespace
