// The confession document format and what the screens ask of a document: strict types
// and lenient absence in the decode, proofs matched to verses, searching, headings,
// de-duplicated citations, liturgical lines and the metadata merge.

#include "services/confessions/confession_document_codec.h"

#include "test_support.h"
#include "worker_pool_hold.h"

#include <QFile>

#include <gtest/gtest.h>

using TestSupport::json;
using TestSupport::runTask;

namespace {

// Decodes on the calling thread, so a failure is thrown directly to the test. The worker versions
// are tested separately below.
ConfessionDocument confessionDoc(const char *text)
{
    return confessionDocumentFromJson(json(text));
}

// One section in one chapter, the section's members as given.
ConfessionSection confessionSectionOf(const std::string &members)
{
    // The members are pasted in as they are, so they must be valid JSON members without the outer
    // braces. They go through the real decoder, which means trimming and defaults apply to the
    // result.
    const std::string text = R"({"chapters":[{"number":1,"sections":[{)" + members + "}]}]}";
    return confessionDocumentFromJson(parseJson(QByteArray::fromStdString(text))).sections().at(0);
}

// Builds a proof in Romans directly, without the decoder. An empty optional stands for a part the
// citation leaves open, and the citation text stays empty because verse matching is tested on the
// numbers.
ConfessionProofText confessionProof(
    int chapterStart, std::optional<int> chapterEnd, std::optional<int> verseStart, std::optional<int> verseEnd)
{
    ConfessionProofText proof;
    proof.bookId = QStringLiteral("romans");
    proof.chapterStart = chapterStart;
    proof.chapterEnd = chapterEnd;
    proof.verseStart = verseStart;
    proof.verseEnd = verseEnd;
    return proof;
}

TEST(ConfessionDocumentCodec, AbsentKeysTakeTheirDefaults)
{
    const ConfessionDocument empty = confessionDoc("{}");
    EXPECT_EQ(empty.meta.id, QString());
    EXPECT_EQ(empty.meta.title, QString());
    // Not every default is empty: kind falls back to "confession" and version to 1.
    EXPECT_EQ(empty.meta.kind, QStringLiteral("confession"));
    EXPECT_EQ(empty.meta.version, 1);
    EXPECT_FALSE(empty.meta.tradition);
    EXPECT_TRUE(empty.chapters.isEmpty());
    // Null counts as absent, both for the top-level members here and for the fields within meta on
    // the next line.
    EXPECT_EQ(empty, confessionDoc(R"({"meta":null,"chapters":null})"));
    EXPECT_EQ(confessionDoc(R"({"meta":{"kind":null,"version":null,"tradition":null}})").meta, ConfessionMeta{});

    // Fills the optional fields and adds an unknown key, which must not fail the decode. The proof
    // leaves out chapterEnd and verseEnd, so that a full document still shows absent numbers as
    // absent.
    const ConfessionDocument full = confessionDoc(R"({"meta":{"id":"wsc","title":"Shorter","abbreviation":"WSC","kind":"catechism",
        "tradition":"Reformed","period":"17th century","description":"d","source":"s","sourceUrl":"u","modernSource":"m","version":2,
        "unknown":[1]},
        "chapters":[{"number":1,"label":"Q. 1","roman":"I","title":"Man's end","sections":[{"id":"wsc-1","label":"Q. 1",
        "title":"What is the chief end of man?","chapter":1,"section":1,"text":"  Man's chief end  ","modernText":"  Our end \n",
        "lineRoles":"","proofNoteIds":[1,2],"proofTexts":[{"noteId":1,"book":"1 Corinthians","bookId":"1-corinthians",
        "chapterStart":10,"verseStart":31,"citation":"1 Cor. 10:31"}]}]}]})");
    EXPECT_EQ(full.meta.tradition, QStringLiteral("Reformed"));
    EXPECT_EQ(full.meta.modernSource, QStringLiteral("m"));
    EXPECT_EQ(full.meta.version, 2);
    ASSERT_EQ(full.chapters.size(), 1);
    EXPECT_EQ(full.chapters[0].roman, QStringLiteral("I"));
    // sections() gathers the sections of the document's chapters into one list in document order.
    const ConfessionSection section = full.sections().at(0);
    EXPECT_EQ(section.text, QStringLiteral("  Man's chief end  ")) << "the original wording as given";
    EXPECT_EQ(section.modernText, QStringLiteral("Our end")) << "the modern wording trimmed";
    EXPECT_EQ(section.proofNoteIds, (QList<int>{1, 2}));
    ASSERT_EQ(section.proofTexts.size(), 1);
    EXPECT_EQ(section.proofTexts[0].bookId, QStringLiteral("1-corinthians"));
    EXPECT_EQ(section.proofTexts[0].verseStart, 31);
    EXPECT_FALSE(section.proofTexts[0].chapterEnd);
    EXPECT_FALSE(section.proofTexts[0].verseEnd);

    // What the format writes reads back the same.
    EXPECT_EQ(confessionDocumentFromJson(full.toJson()), full);
}

TEST(ConfessionDocumentCodec, AValueOfAnotherTypeFailsTheWholeDocument)
{
    // Absence is forgiven but a wrong type is not, at whatever depth it stands. A bad verse number
    // in one proof therefore loses the whole document, and a whole real such as 1.0 does not pass
    // for an integer.
    const struct
    {
        const char *name;
        const char *text;
    } cases[] = {
        {"string chapterStart", R"({"chapters":[{"sections":[{"proofTexts":[{"chapterStart":"3"}]}]}]})"},
        {"string noteId", R"({"chapters":[{"sections":[{"proofTexts":[{"noteId":"1"}]}]}]})"},
        {"decimal version", R"({"meta":{"version":1.0}})"},
        {"number title", R"({"meta":{"title":7}})"},
        {"meta as a list", R"({"meta":[]})"},
        {"chapters as an object", R"({"chapters":{}})"},
        {"null chapter", R"({"chapters":[null]})"},
        {"text proof note id", R"({"chapters":[{"sections":[{"proofNoteIds":[1,"2"]}]}]})"},
        {"number modern text", R"({"chapters":[{"sections":[{"modernText":3}]}]})"},
        {"decimal verse", R"({"chapters":[{"sections":[{"proofTexts":[{"verseStart":2.5}]}]}]})"},
        {"section as a string", R"({"chapters":[{"sections":["wsc-1"]}]})"},
    };
    for (const auto &c : cases) {
        EXPECT_THROW(confessionDoc(c.text), JsonDecodeError) << c.name;
    }
    // An integer note id is checked and dropped.
    const ConfessionDocument kept = confessionDoc(R"({"chapters":[{"sections":[{"proofTexts":[{"noteId":4,"citation":"Ps. 1"}]}]}]})");
    EXPECT_EQ(kept.sections().at(0).proofTexts.at(0).citation, QStringLiteral("Ps. 1"));
    // The id of a single proof is not written back, while the section's own proofNoteIds list
    // survives the round trip above.
    EXPECT_EQ(kept.sections().at(0).proofTexts.at(0).toJson().count("noteId"), 0u);
}

TEST(ConfessionDocumentCodec, TextAndBytesDecodeOnAWorker)
{
    // Builds 200 sections of 400 letters, more than 80,000 bytes, so the text decode below has a
    // sizeable document to work on. The "wlc" id identifies the result in the byte decodes.
    Json large = Json{{"meta", {{"id", "wlc"}}}, {"chapters", Json::array()}};
    for (int i = 1; i <= 200; ++i) {
        large["chapters"].push_back(
            Json{{"number", i}, {"sections", Json::array({Json{{"id", "q" + std::to_string(i)}, {"text", std::string(400, 'a')}}})}});
    }
    const QByteArray bytes = toJsonBytes(large);
    // With every worker held, a decode on the pool cannot finish; one on this thread would.
    WorkerPoolHold workers;
    // The workers have to be held before this starts. Otherwise the decode could finish early on a
    // free worker and the check for not being ready would prove nothing.
    auto decoding = TestSupport::start(decodeConfessionDocument(QString::fromUtf8(bytes)));
    EXPECT_FALSE(decoding.isReady()) << "parsed off the UI loop";
    // Must come before the wait, as the decode needs a worker to finish and the wait would
    // otherwise run out.
    workers.release();
    ASSERT_TRUE(TestSupport::waitUntilReady(decoding, std::chrono::seconds(10)));
    EXPECT_EQ(TestSupport::resultOf(decoding).sections().size(), 200);

    // The flag tells the decoder whether the bytes are gzipped. It is taken at its word and not
    // worked out from the data, which is why both mismatches below fail.
    EXPECT_EQ(runTask(decodeConfessionDocumentBytes(TestSupport::gzipped(bytes), true)).meta.id, QStringLiteral("wlc"));
    EXPECT_EQ(runTask(decodeConfessionDocumentBytes(bytes, false)).meta.id, QStringLiteral("wlc"));
    EXPECT_THROW(runTask(decodeConfessionDocumentBytes(TestSupport::gzipped(bytes), false)), FormatError) << "gzip read as text";
    EXPECT_THROW(runTask(decodeConfessionDocumentBytes(bytes, true)), FormatError) << "text read as gzip";
    EXPECT_THROW(runTask(decodeConfessionDocument(QStringLiteral("[]"))), FormatError) << "no object at the top";
    // Text that breaks off in the middle reports the same error type as a wrong top-level value,
    // so a caller can catch both in one place.
    EXPECT_THROW(runTask(decodeConfessionDocument(QStringLiteral("{\"meta\":"))), FormatError);

    // A malformed UTF-8 sequence is replaced, not refused.
    const ConfessionDocument spoilt = runTask(decodeConfessionDocumentBytes(QByteArray("{\"meta\":{\"title\":\"Cr\xff"
                                                                                       "do\"}}"),
        false));
    // The bad byte becomes one replacement character and its neighbours stay. The literal above is
    // split after \xff because a hex escape takes in the hex digits that follow, and the "d" of
    // "do" is one.
    EXPECT_EQ(spoilt.meta.title, QString(QStringLiteral("Cr") + QChar(0xFFFD) + QStringLiteral("do")));
}

TEST(ConfessionSectionText, ModernWordingAndLiturgicalLines)
{
    const ConfessionSection blank = confessionSectionOf(R"("text":"Of old","modernText":"   ")");
    // A blank modern wording is present but does not count as one. Asking for the modern body
    // therefore falls back to the original text instead of showing nothing.
    EXPECT_TRUE(blank.modernText);
    EXPECT_FALSE(blank.hasModernText());
    EXPECT_EQ(blank.bodyText(true), QStringLiteral("Of old"));
    const ConfessionSection modern = confessionSectionOf(R"("text":"Of old","modernText":"Now")");
    EXPECT_EQ(modern.bodyText(true), QStringLiteral("Now"));
    EXPECT_EQ(modern.bodyText(false), QStringLiteral("Of old"));

    using Role = ConfessionLineRole;
    const struct
    {
        const char *name;
        // Passed to confessionSectionOf, so it holds JSON members without braces.
        std::string members;
        bool modern;
        // Expected result, where an empty list means that the roles could not be applied to the
        // text.
        QList<ConfessionLine> lines;
    } cases[] = {
        {"too few lines", R"("text":"Let us pray.\nAlmighty God,","lineRoles":"rth")", false, {}},
        {"one line per letter", R"("text":"\n Let us pray.\nAlmighty God,\nThe Collect \n","lineRoles":"rth")", false,
            {{Role::rubric, QStringLiteral("Let us pray.")}, {Role::said, QStringLiteral("Almighty God,")},
                {Role::heading, QStringLiteral("The Collect")}}},
        {"unknown letter and a note", R"("text":"Amen.\nor this","lineRoles":"xn")", false,
            {{Role::said, QStringLiteral("Amen.")}, {Role::note, QStringLiteral("or this")}}},
        {"no role letters", R"("text":"One line")", false, {}},
        {"modern wording with its own count", R"("text":"a\nb","modernText":"c","lineRoles":"rt")", true, {}},
        {"modern wording agreeing", R"("text":"a","modernText":"c\nd","lineRoles":"rt")", true,
            {{Role::rubric, QStringLiteral("c")}, {Role::said, QStringLiteral("d")}}},
    };
    for (const auto &c : cases) {
        // One letter stands for one line: r is a rubric, t said, h a heading and n a note, and an
        // unknown letter such as x is treated as said. The counts must agree, so "rth" over two
        // lines gives nothing. Outer line breaks are trimmed before counting, which leaves three
        // lines in the second case. With the modern wording chosen its own lines are counted: "c"
        // is one line against two letters, although the original has two.
        EXPECT_EQ(confessionSectionOf(c.members).lines(c.modern), c.lines) << c.name;
    }
}

TEST(ConfessionProofText, MatchesTheVersesItCites)
{
    const struct
    {
        const char *name;
        ConfessionProofText proof;
        // Pairs of chapter and verse.
        QList<std::pair<int, int>> matching;
        QList<std::pair<int, int>> other;
    } cases[] = {
        {"whole chapter", confessionProof(3, std::nullopt, std::nullopt, std::nullopt), {{3, 1}, {3, 26}, {3, 999}}, {{4, 1}, {2, 30}}},
        {"chapter span", confessionProof(7, 8, std::nullopt, std::nullopt), {{7, 1}, {8, 39}}, {{6, 1}, {9, 1}}},
        {"one verse", confessionProof(8, std::nullopt, 28, std::nullopt), {{8, 28}}, {{8, 27}, {8, 29}, {9, 28}}},
        {"verse range", confessionProof(8, std::nullopt, 28, 30), {{8, 28}, {8, 29}, {8, 30}}, {{8, 31}}},
        {"range across chapters reads the first chapter only", confessionProof(7, 8, 24, 2), {},
            {{8, 1}, {8, 2}, {7, 24}, {7, 25}, {7, 1}, {7, 2}}},
    };
    // Without verses a citation covers whole chapters, so 3:999 matches as no check is made that
    // the verse exists. With a verse but no end it covers that verse alone, and both ends of a
    // range are included.
    for (const auto &c : cases) {
        for (const auto &[chapter, verse] : c.matching) {
            EXPECT_TRUE(c.proof.matchesVerse(QStringLiteral("romans"), chapter, verse)) << c.name << " " << chapter << ":" << verse;
        }
        for (const auto &[chapter, verse] : c.other) {
            EXPECT_FALSE(c.proof.matchesVerse(QStringLiteral("romans"), chapter, verse)) << c.name << " " << chapter << ":" << verse;
        }
        // Book ids compare with their case. The chapter and verse come from the citation itself,
        // with verse 1 standing in where it names none, so the capital letter is the difference
        // under test.
        EXPECT_FALSE(c.proof.matchesVerse(QStringLiteral("Romans"), c.proof.chapterStart, c.proof.verseStart.value_or(1))) << c.name;
    }
}

TEST(ConfessionSectionText, SearchCoversLabelTitleTextAndCitationsButNotTheModernWording)
{
    // The word "pardon" occurs in the modern wording alone, which lets one query show that this
    // field is not searched.
    const ConfessionSection section = confessionSectionOf(
        R"("label":"Q. 33","title":"What is justification?","text":"Justification is an act of God's free grace",
        "modernText":"pardon and acceptance","proofTexts":[{"citation":"Rom. 3:24"},{"citation":"Eph. 1:7"}])");
    const struct
    {
        const char *query;
        bool matches;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"  GRACE ", true},
        {"q. 33", true},
        {"justification? justification", true}, // title, a space, text
        {"rom. 3:24 eph", true},
        {"grace rom", true},
        {"pardon", false},
        {"sanctification", false},
    };
    // The query is trimmed and lower-cased, and a blank one matches everything. The fields are
    // joined by single spaces, so a query can run across a boundary: "grace rom" spans the end of
    // the text and the first citation, and "rom. 3:24 eph" spans two citations.
    for (const auto &c : cases) {
        EXPECT_EQ(section.matchesQuery(QString::fromUtf8(c.query)), c.matches) << c.query;
    }
}

// The search as it was before the lower-cased text was kept: the joined fields lower-cased
// on every call. The kept text must answer every query exactly as this does.
bool confessionMatchesByJoining(const ConfessionSection &section, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    // Blank queries return before the fields are joined, which also fixes the answer for a section
    // with no text at all.
    if (needle.isEmpty()) {
        return true;
    }
    QStringList citations;
    for (const ConfessionProofText &proof : section.proofTexts) {
        citations.append(proof.citation);
    }
    // The order of the fields and the single spaces between them are part of the answer, because a
    // query may span two fields. Changing either here means the comparison no longer describes the
    // same search.
    const QString haystack = section.label + QLatin1Char(' ') + section.title + QLatin1Char(' ') + section.text + QLatin1Char(' ')
        + citations.join(QLatin1Char(' '));
    return haystack.toLower().contains(needle);
}

TEST(ConfessionSectionText, KeptSearchTextAnswersAsJoiningOnEveryCallDid)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    QList<ConfessionSection> sections;
    // Real documents supply the bulk of the sections, and the files are read from the generated
    // asset folder. A file that cannot be opened ends the test, so a shorter list is not taken for
    // a full run.
    for (const char *name : {"westminster_confession", "belgic_confession", "bcp_1662_collects"}) {
        QFile file(
            TestSupport::generatedAssetRoot() + QStringLiteral("/assets/confessions/") + QString::fromUtf8(name) + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        sections.append(confessionDocumentFromJson(parseJson(file.readAll())).sections());
    }
    // Letters whose lower case differs from their case folding or grows in length, so a
    // case-insensitive compare would answer differently from lower-casing.
    sections.append(confessionSectionOf(R"("label":"Art. İ","title":"ÉGLISE RÉFORMÉE","text":"Die Straße ΣΟΦΊΑΣ, KELVIN ‘quoted’ “Grace”",
        "proofTexts":[{"citation":"Röm. 8:28"},{"citation":"Ps. 1"}])"));
    // Covers blanks, case, punctuation, both kinds of apostrophe and accented letters. The capital
    // dotted İ lower-cases to an i and a combining dot, which is why "art. i̇ église" is spelled
    // with that pair.
    const char *queries[] = {"", "   ", "grace", "GRACE", "  Grace  ", "free grace", "God's", "god’s", "q. 1", "Rom.", "rom. 8:28",
        "of god,", "holy ghost", "justification", "Église", "ÉGLISE réformée", "röm. 8", "RÖM", "strasse", "straße", "STRASSE", "σοφίας",
        "σοφίασ", "i̇", "i", "ı", "kelvin", "kelvin ‘quoted’", "“grace”", "art. i̇ église", "ps. 1", "1 ps", "zzz", ",", ";", ".", "—"};
    int matched = 0;
    for (const char *query : queries) {
        const QString q = QString::fromUtf8(query);
        for (const ConfessionSection &section : sections) {
            const bool expected = confessionMatchesByJoining(section, q);
            ASSERT_EQ(section.matchesQuery(q), expected) << query << " in " << section.id.toStdString();
            // Repeats the query on the same object, so that an answer given from kept text is
            // compared as well as the first one. The sections also stay the same objects from one
            // query to the next.
            ASSERT_EQ(section.matchesQuery(q), expected) << query << " in " << section.id.toStdString() << ", kept";
            matched += expected ? 1 : 0;
        }
    }
    // The two blank queries match every section and alone bring the count to twice the number of
    // sections. Going above that takes at least one hit from a query with words in it.
    EXPECT_GT(matched, 2 * sections.size()) << "the table reaches sections, not only misses";
    EXPECT_TRUE(sections.last().matchesQuery(QStringLiteral("ÉGLISE réformée")));
    // Relies on the hand-made section being appended last. "Straße" lower-cases to "straße", while
    // case folding would turn it into "strasse" and match.
    EXPECT_FALSE(sections.last().matchesQuery(QStringLiteral("strasse"))) << "lower-cased, not case-folded";
}

TEST(ConfessionSectionText, KeptSearchTextFollowsAChangedSectionAndLeavesEqualityAlone)
{
    ConfessionSection section
        = confessionSectionOf(R"("id":"a","label":"Q. 1","title":"Of Grace","text":"free grace","proofTexts":[{"citation":"Rom. 3:24"}])");
    // Copied before the first search, so it can hold no search text from one. Comparing it with
    // the searched section shows that equality looks at the document's fields alone.
    const ConfessionSection unsearched = section;
    ASSERT_TRUE(section.matchesQuery(QStringLiteral("free grace")));
    EXPECT_EQ(section, unsearched) << "what a search kept is not part of the value";

    // Copied after the search, so if kept text travels with a copy, the changed sections below
    // start out with text that no longer fits them.
    const ConfessionSection copy = section;
    const struct
    {
        const char *name;
        // A plain function pointer is enough because the lambdas capture nothing. They assign to
        // the fields directly, so the section gets no call that would tell it to forget its kept
        // text.
        void (*change)(ConfessionSection &);
        const char *nowMatching;
        // A query that the old content matched. Adding a citation takes nothing away, so that case
        // uses a word that was never there.
        const char *noLonger;
    } cases[] = {
        {"text", [](ConfessionSection &s) { s.text = QStringLiteral("effectual calling"); }, "effectual", "free grace"},
        {"title", [](ConfessionSection &s) { s.title = QStringLiteral("Of Faith"); }, "of faith", "of grace"},
        {"label", [](ConfessionSection &s) { s.label = QStringLiteral("Q. 2"); }, "q. 2", "q. 1"},
        {"citation", [](ConfessionSection &s) { s.proofTexts[0].citation = QStringLiteral("Eph. 2:8"); }, "eph. 2:8", "rom. 3:24"},
        {"citation added",
            [](ConfessionSection &s) {
                ConfessionProofText proof;
                proof.citation = QStringLiteral("Tit. 3:5");
                s.proofTexts.append(proof);
            },
            "tit. 3:5", "zzz"},
    };
    for (const auto &c : cases) {
        // Starts from the same copy again, so a change in one case does not carry over to the
        // next.
        ConfessionSection changed = copy;
        c.change(changed);
        EXPECT_TRUE(changed.matchesQuery(QString::fromUtf8(c.nowMatching))) << c.name;
        // This is the half that catches stale text: an old answer would still find the replaced
        // words.
        EXPECT_FALSE(changed.matchesQuery(QString::fromUtf8(c.noLonger))) << c.name;
    }
    EXPECT_TRUE(copy.matchesQuery(QStringLiteral("free grace"))) << "a changed copy leaves the one it came from alone";
    EXPECT_TRUE(section.matchesQuery(QStringLiteral("rom. 3:24")));
}

// Only an identical citation string counts as a repeat. The five proofs reduce to three, since a
// closing full stop or a small first letter makes a different citation, and the order of first
// appearance is kept.
TEST(ConfessionSectionText, UniqueProofTextsCompareCitationsExactly)
{
    const ConfessionSection section = confessionSectionOf(R"("proofTexts":[{"citation":"Rom. 8:28","chapterStart":8},
        {"citation":"Rom. 8:28","chapterStart":9},{"citation":"Rom. 8:28."},{"citation":"rom. 8:28"},{"citation":"Rom. 8:28."}])");
    const QList<ConfessionProofText> unique = section.uniqueProofTexts();
    QStringList citations;
    for (const ConfessionProofText &proof : unique) {
        citations << proof.citation;
    }
    EXPECT_EQ(citations, (QStringList{QStringLiteral("Rom. 8:28"), QStringLiteral("Rom. 8:28."), QStringLiteral("rom. 8:28")}));
    // The two equal citations differ in chapter, 8 and 9, which shows that the other fields are
    // not compared and which proof survives.
    EXPECT_EQ(unique[0].chapterStart, 8) << "the first occurrence is kept";
}

TEST(ConfessionDocumentSections, HeadingsLookupsAndTheDocumentWideFlags)
{
    // The id "a" appears in chapters 1 and 2 so that the lookups have to choose. Blank and padded
    // titles are spread over the sections and chapters to reach each step of the heading fallback.
    const ConfessionDocument document = confessionDoc(R"({"meta":{"id":"wcf","kind":"confession"},"chapters":[
        {"number":1,"label":" Chapter I ","title":"","sections":[{"id":"a","title":"  "},{"id":"b","title":" Of God "}]},
        {"number":2,"label":"Chapter II","title":" Of the Trinity ","sections":[{"id":"c"},{"id":"a","text":"second a"}]},
        {"number":3,"label":"Chapter III","sections":[{"id":"d","modernText":" today "}]}]})");
    const QList<ConfessionSection> sections = document.sections();
    ASSERT_EQ(sections.size(), 5);
    // The heading is the section's title, else the chapter's title, else the chapter's label, with
    // blanks trimmed before a candidate is judged empty.
    EXPECT_EQ(document.headingFor(sections[0]), QStringLiteral("Chapter I")) << "blank title, empty chapter title";
    EXPECT_EQ(document.headingFor(sections[1]), QStringLiteral("Of God"));
    EXPECT_EQ(document.headingFor(sections[2]), QStringLiteral("Of the Trinity"));
    ConfessionSection stray;
    stray.id = QStringLiteral("elsewhere");
    // Chapter 1 exists, but the number on the section is not used to find its chapter. The lookup
    // goes by id, finds none and gives an empty heading.
    stray.chapter = 1;
    EXPECT_EQ(document.headingFor(stray), QString()) << "no chapter holds it";

    // The second "a" has a text and the first has none, so an empty text shows which one was
    // returned.
    EXPECT_EQ(document.sectionById(QStringLiteral("a"))->text, QString()) << "the first match";
    EXPECT_FALSE(document.sectionById(QStringLiteral("z")));
    // This section itself stands in chapter 2. As the search goes by id from the start, it reports
    // chapter 1, so ids need to be unique for the answer to be exact.
    EXPECT_EQ(document.chapterOf(sections[3])->number, 1) << "the first chapter holding the id";
    // One section with a modern wording is enough for the whole document, but a blank one does not
    // count.
    EXPECT_TRUE(document.hasModernText());
    EXPECT_FALSE(confessionDoc(R"({"chapters":[{"sections":[{"modernText":" "}]}]})").hasModernText());

    EXPECT_TRUE(isQuizzableConfessionKind(QStringLiteral("catechism")));
    EXPECT_TRUE(isQuizzableConfessionKind(QStringLiteral("creed")));
    EXPECT_FALSE(isQuizzableConfessionKind(QStringLiteral("liturgy")));
}

TEST(ConfessionDocumentSections, MetadataChangesKeepWhatIsNotGiven)
{
    const ConfessionDocument document = confessionDoc(R"({"meta":{"id":"wsc","title":"Shorter","tradition":"Reformed",
        "modernSource":"Modern text by X","version":2},"chapters":[{"number":1}]})");
    // Fields left unset in the changes mean "keep", not "clear". Period was absent in the document
    // and is added, title is replaced, and the rest carries over.
    ConfessionMeta::Changes changes;
    changes.title = QStringLiteral("Catecismo Menor");
    changes.period = QStringLiteral("1647");
    // Works in two steps: the changes are merged into a new meta, and the document is then copied
    // with that meta and its own chapters. The original document is not altered.
    const ConfessionDocument changed = document.copyWith(document.meta.copyWith(changes));
    EXPECT_EQ(changed.meta.title, QStringLiteral("Catecismo Menor"));
    EXPECT_EQ(changed.meta.period, QStringLiteral("1647"));
    EXPECT_EQ(changed.meta.tradition, QStringLiteral("Reformed")) << "an absent value keeps the document's";
    EXPECT_EQ(changed.meta.id, QStringLiteral("wsc"));
    EXPECT_EQ(changed.meta.version, 2);
    EXPECT_EQ(changed.meta.modernSource, QStringLiteral("Modern text by X"));
    EXPECT_EQ(changed.chapters, document.chapters);
}

} // namespace
