/*
 * Tests the evidence shown for why a quiz answer is right: the verses, confession section and link
 * label drawn from a card, the proof texts, the merged confession matches and the commentary
 * voices. QuizWhySource turns a card into references, and QuizWhyLoader looks those references up
 * through callbacks. Most loader tests fill the callbacks with fakes that record what is asked,
 * which makes the limits on lookups visible. The last two tests use the loader the app builds,
 * without stores.
 */
#include "features/review/application/quiz_why_evidence.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// The optionals stay as given, so a row can describe a whole chapter, a single verse or a range
// that runs into another chapter.
ConfessionProofText whyProof(const char *bookId, int chapter, std::optional<int> chapterEnd, std::optional<int> verse,
    std::optional<int> verseEnd, const char *citation = "")
{
    ConfessionProofText proof;
    proof.bookId = QString::fromLatin1(bookId);
    proof.chapterStart = chapter;
    proof.chapterEnd = chapterEnd;
    proof.verseStart = verse;
    proof.verseEnd = verseEnd;
    proof.citation = QString::fromLatin1(citation);
    return proof;
}

ConfessionSection whySection(const char *id, QList<ConfessionProofText> proofs = {})
{
    ConfessionSection section;
    section.id = QString::fromLatin1(id);
    section.label = QString::fromLatin1(id).toUpper();
    section.proofTexts = std::move(proofs);
    return section;
}

// All sections go into one chapter, because the tests tell documents and sections apart by id and
// need no deeper structure.
ConfessionDocument whyDocument(const char *id, QList<ConfessionSection> sections)
{
    ConfessionDocument document;
    document.meta.id = QString::fromLatin1(id);
    document.meta.abbreviation = QString::fromLatin1(id).toUpper();
    ConfessionChapter chapter;
    chapter.number = 1;
    chapter.sections = std::move(sections);
    document.chapters = {chapter};
    return document;
}

// An empty work stands for an entry without one. The verse is the same throughout, so author,
// work, text and category are what can set two entries apart.
CommentaryEntry whyEntry(const char *author, const char *work, const char *text, CommentaryCategory category = CommentaryCategory::puritans)
{
    CommentaryEntry entry;
    entry.author = QString::fromLatin1(author);
    entry.work = *work ? std::optional<QString>(QString::fromLatin1(work)) : std::nullopt;
    entry.text = QString::fromLatin1(text);
    entry.category = category;
    entry.book = QStringLiteral("John");
    entry.chapter = 1;
    entry.verse = 1;
    return entry;
}

// Flattens the matches to "document:section" strings, so one comparison covers the order of the
// documents, the order of sections within them and any repeats.
QStringList whyMatchIds(const QList<ConfessionDocumentMatch> &matches)
{
    QStringList ids;
    for (const ConfessionDocumentMatch &match : matches) {
        for (const ConfessionSection &section : match.sections) {
            ids.append(match.document.meta.id + QLatin1Char(':') + section.id);
        }
    }
    return ids;
}

} // namespace

TEST(QuizWhyEvidence, SourcesFollowTheCardLink)
{
    const QuizVerseRef john{QStringLiteral("john"), 3, 16, 16};
    // The link's path decides what a card yields: a confession link a document and perhaps a
    // section, a lexicon link a label, a Bible link a verse. The exercise's own verses count
    // beside any of these, even when the link cannot be read. The label names the trimmed term, or
    // the extra text if there is no term; empty strings count as missing and give the general
    // wording.
    const struct
    {
        const char *link;
        std::optional<QString> term;
        std::optional<QString> extra;
        bool exerciseVerses;
        StudyLanguage language;
        QList<QuizVerseRef> verses;
        std::optional<QString> document;
        bool hasSection;
        std::optional<QString> label;
    } cases[] = {
        {"/confessions/westminster-confession?section=wcf-11-1", {}, {}, false, StudyLanguage::en, {},
            QStringLiteral("westminster-confession"), true, {}},
        {"/confessions/westminster-confession", {}, {}, false, StudyLanguage::en, {}, QStringLiteral("westminster-confession"), false, {}},
        {"/confessions", {}, {}, false, StudyLanguage::en, {}, {}, false, {}},
        {"/confessions/heidelberg?section=q1", {}, {}, true, StudyLanguage::en, {john}, QStringLiteral("heidelberg"), true, {}},
        {"/lexicon/G0026", QString(), QString(), false, StudyLanguage::en, {}, {}, false, QStringLiteral("Open in the Lexicon")},
        {"/lexicon/G0026", QStringLiteral("  agape "), {}, false, StudyLanguage::es, {}, {}, false,
            QStringLiteral("Abrir agape en el Léxico")},
        {"/lexicon/G0026", {}, QStringLiteral("G26"), false, StudyLanguage::en, {}, {}, false, QStringLiteral("Open G26 in the Lexicon")},
        {"/lexicon/G0026", {}, {}, false, StudyLanguage::es, {}, {}, false, QStringLiteral("Abrir en el Léxico")},
        {"/bible?book=john&chapter=3&verse=16", {}, {}, false, StudyLanguage::en, {john}, {}, false, {}},
        {"/bible?book=john&chapter=3", {}, {}, false, StudyLanguage::en, {}, {}, false, {}},
        {"not a link at all %%", {}, {}, true, StudyLanguage::en, {john}, {}, false, {}},
    };
    for (const auto &c : cases) {
        ReviewCard card;
        card.link = QString::fromLatin1(c.link);
        card.term = c.term;
        card.extra = c.extra;
        SentenceExercise exercise;
        if (c.exerciseVerses) {
            exercise.verses = {john};
        }
        const QuizWhySource source = QuizWhySource::fromCard(card, exercise, c.language);
        EXPECT_EQ(source.verses, c.verses) << c.link;
        EXPECT_EQ(source.documentId, c.document) << c.link;
        EXPECT_EQ(source.hasSection(), c.hasSection) << c.link;
        EXPECT_EQ(source.linkLabel, c.label) << c.link;
        // A source has a link to offer exactly when it has a label for it, so confession and Bible
        // cards report none here.
        EXPECT_EQ(source.hasLink(), c.label.has_value()) << c.link;
    }
}

TEST(QuizWhyEvidence, ProofTextsBecomeReferencesOncePerFirstVerse)
{
    // In the first row the end verse 2 belongs to chapter 4, so the range cannot be kept and
    // shrinks to 3:16. An end chapter that is missing or equal to the start keeps the range. An
    // end verse of 12 before 16 also falls back to the single verse, and a proof without a verse
    // or a book gives no reference.
    const struct
    {
        ConfessionProofText proof;
        std::optional<QuizVerseRef> ref;
    } cases[] = {
        {whyProof("john", 3, 4, 16, 2), QuizVerseRef{QStringLiteral("john"), 3, 16, 16}},
        {whyProof("john", 3, 3, 16, 18), QuizVerseRef{QStringLiteral("john"), 3, 16, 18}},
        {whyProof("john", 3, std::nullopt, 16, 18), QuizVerseRef{QStringLiteral("john"), 3, 16, 18}},
        {whyProof("john", 3, std::nullopt, 16, 12), QuizVerseRef{QStringLiteral("john"), 3, 16, 16}},
        {whyProof("john", 3, std::nullopt, 16, std::nullopt), QuizVerseRef{QStringLiteral("john"), 3, 16, 16}},
        {whyProof("john", 3, std::nullopt, std::nullopt, std::nullopt), std::nullopt},
        {whyProof("", 3, std::nullopt, 16, std::nullopt), std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(proofTextRef(c.proof), c.ref) << c.proof.bookId.toStdString() << " " << c.proof.chapterStart;
    }
    // Two proofs start at Romans 3:24. The first one, 24 to 25, wins although the second is
    // longer, and the proof that names just a chapter is dropped.
    const ConfessionSection section = whySection("s1",
        {whyProof("rom", 3, std::nullopt, 24, 25, "Rom. 3:24-25"), whyProof("rom", 3, std::nullopt, 24, 28, "Rom. 3:24-28"),
            whyProof("rom", 3, std::nullopt, std::nullopt, std::nullopt, "Rom. 3"), whyProof("eph", 2, std::nullopt, 8, 9, "Eph. 2:8-9")});
    EXPECT_EQ(sectionProofRefs(section), (QList<QuizVerseRef>{{QStringLiteral("rom"), 3, 24, 25}, {QStringLiteral("eph"), 2, 8, 9}}));
}

TEST(QuizWhyEvidence, MatchesMergeWithTheOwnSectionFirstAndEachSectionOnce)
{
    const ConfessionDocument wcf = whyDocument("wcf", {whySection("11-1"), whySection("11-2")});
    const ConfessionDocument hc = whyDocument("hc", {whySection("q60")});
    // The lists name the same documents in opposite orders, and the first has section 11-2 ahead
    // of 11-1, so the own section has to be moved forward on both levels.
    const QList<QList<ConfessionDocumentMatch>> lists{
        {{hc, {whySection("q60")}}, {wcf, {whySection("11-2"), whySection("11-1")}}},
        {{wcf, {whySection("11-1")}}, {hc, {whySection("q60")}}},
    };
    const QuizWhyOwnSection own{wcf, whySection("11-1")};
    EXPECT_EQ(whyMatchIds(mergeConfessionMatches(lists, own)), (QStringList{"wcf:11-1", "wcf:11-2", "hc:q60"}));
    // Without an own section the order of first appearance stands, and the second list adds
    // nothing new.
    EXPECT_EQ(whyMatchIds(mergeConfessionMatches(lists, std::nullopt)), (QStringList{"hc:q60", "wcf:11-2", "wcf:11-1"}));
    EXPECT_EQ(mergeConfessionMatches(lists, own).size(), 2);
}

TEST(QuizWhyEvidence, VoicesNeedAQuotableEntryAndStopAtFour)
{
    // The introduction and the blank text give no voice, and Chrysostom's two entries form one.
    // That leaves five authors, so Spurgeon falls to the limit of four.
    const QList<CommentaryEntry> entries{
        whyEntry("Intro Only", " Introduction to John", "An introduction."),
        whyEntry("Blank", "Commentary", "   "),
        whyEntry("Henry", "Commentary", "In the beginning was the Word."),
        whyEntry("Chrysostom", "Original (Homilies)", "Original wording.", CommentaryCategory::earlyFathers),
        whyEntry("Chrysostom", "Modern (AI translation) — Homilies", "Modern wording.", CommentaryCategory::earlyFathers),
        whyEntry("Gill", "Exposition", "Text"),
        whyEntry("Calvin", "Commentary", "Text"),
        whyEntry("Spurgeon", "Treasury", "Text"),
    };
    const QList<CommentaryVoice> voices = quizWhyVoices(entries);
    QStringList authors;
    for (const CommentaryVoice &voice : voices) {
        authors.append(voice.author);
    }
    EXPECT_EQ(authors, (QStringList{"Henry", "Chrysostom", "Gill", "Calvin"}));
    // A voice with both wordings quotes the modern one.
    EXPECT_EQ(quizWhySnippet(voices[1]), QStringLiteral("Modern wording."));

    CommentaryVoice longVoice = voices[0];
    // 100 + 1 + 80 + 4 + 80 = 265 characters, over the limit of 220 plus the ellipsis. The cut
    // lands among the c's and goes back to the end of the b's, and the white space between them
    // goes too.
    longVoice.entries[0].text = QString(100, QLatin1Char('a')) + QLatin1Char(' ') + QString(80, QLatin1Char('b')) + QStringLiteral("  \n ")
        + QString(80, QLatin1Char('c'));
    const QString snippet = quizWhySnippet(longVoice);
    EXPECT_TRUE(snippet.endsWith(QStringLiteral("…")));
    EXPECT_LE(snippet.size(), 221);
    EXPECT_EQ(snippet, QString(100, QLatin1Char('a')) + QLatin1Char(' ') + QString(80, QLatin1Char('b')) + QStringLiteral("…"));
}

TEST(QuizWhyEvidence, TheLoaderAsksAtMostFiveVersesOfThreeReferencesAndTakesTheFirstVoices)
{
    QStringList asked;
    QuizWhyLoader loader;
    // The parameters are taken by value because a coroutine copies them into its own frame. The
    // captures stay in the lambda object, so the loader that holds it must live until the task has
    // ended.
    loader.documentsForVerse = [&](QString bookId, int chapter, int verse) -> Task<QList<ConfessionDocumentMatch>> {
        asked.append(QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse));
        co_return QList<ConfessionDocumentMatch>{};
    };
    QStringList commented;
    // Romans alone has an entry, so the search has to pass over John and may then stop.
    loader.commentariesForVerse = [&](QuizVerseRef ref) -> Task<QList<CommentaryEntry>> {
        commented.append(ref.book);
        if (ref.book == QLatin1String("rom")) {
            co_return QList<CommentaryEntry>{whyEntry("Henry", "Commentary", "Grace.")};
        }
        co_return QList<CommentaryEntry>{};
    };
    loader.chapterLines = [](QuizVerseRef) -> Task<QuizWhyLines> {
        co_return QuizWhyLines{{1, QStringLiteral("In the beginning")}, {2, QStringLiteral("  ")}, {3, QStringLiteral("All things")}};
    };
    loader.bookName = [](const QString &id) { return id == QLatin1String("john") ? QStringLiteral("John") : id; };
    // Four references, the first with nine verses, exceed both limits at once.
    const QList<QuizVerseRef> refs{{QStringLiteral("john"), 1, 1, 9}, {QStringLiteral("rom"), 3, 24, 24}, {QStringLiteral("eph"), 2, 8, 9},
        {QStringLiteral("gal"), 2, 16, 16}};

    TestSupport::runTask(loader.confessions(refs, std::nullopt));
    // 5 + 1 + 2 = 8 lookups: John 1:1-9 stops after five verses, and Galatians, the fourth
    // reference, is not asked for.
    EXPECT_EQ(asked, (QStringList{"john 1:1", "john 1:2", "john 1:3", "john 1:4", "john 1:5", "rom 3:24", "eph 2:8", "eph 2:9"}));

    const QuizWhyVoices voices = TestSupport::runTask(loader.voices(refs));
    ASSERT_TRUE(voices.ref);
    EXPECT_EQ(voices.ref->book, QStringLiteral("rom"));
    // Ephesians is missing because the first reference with a voice ends the search, which saves
    // the later lookups.
    EXPECT_EQ(commented, (QStringList{"john", "rom"}));

    const QuizWhyPassages passages = loader.passages(refs);
    // given counts all four references though three passages are built, so the difference is still
    // known to whoever shows them.
    EXPECT_EQ(passages.given, 4);
    ASSERT_EQ(passages.passages.size(), 3);
    // The label keeps the full range to verse 9; the limit of five applies to lookups and not to
    // the printed reference.
    EXPECT_EQ(passages.passages[0].label, QStringLiteral("John 1:1–9"));
    // runTask takes a task, so the shared future is awaited inside a small coroutine. It goes in
    // as a parameter and is therefore held in the coroutine's frame.
    const QuizWhyLines lines = TestSupport::runTask(
        [](SharedFuture<QuizWhyLines> f) -> Task<QuizWhyLines> { co_return co_await f; }(passages.passages[0].lines));
    EXPECT_EQ(lines.size(), 3) << "the fake answers all; blank lines are the app loader's to drop";

    // A failing lookup fails the confessions; failing lines give none.
    loader.documentsForVerse = [](QString, int, int) -> Task<QList<ConfessionDocumentMatch>> {
        throw std::runtime_error("index unreadable");
        // Never reached, but the co_return makes this lambda a coroutine. Without it the exception
        // would leave the call itself instead of arriving through the task.
        co_return QList<ConfessionDocumentMatch>{};
    };
    EXPECT_THROW(TestSupport::runTask(loader.confessions(refs, std::nullopt)), std::runtime_error);
    loader.chapterLines = [](QuizVerseRef) -> Task<QuizWhyLines> {
        throw std::runtime_error("no such book");
        co_return QuizWhyLines{};
    };
    // Unlike the confessions, the lines swallow the error and come back empty, so a passage can
    // still show its label.
    EXPECT_TRUE(TestSupport::runTask(loader.lines(refs[0])).isEmpty());
}

TEST(QuizWhyEvidence, WithoutStoresOrATranslationTheVersesComeFromTheKjv)
{
    EXPECT_EQ(quizWhyLoaderFrom(nullptr, nullptr).translationLabel, QStringLiteral("KJV"));
    // The label is the translation's id in capitals.
    EXPECT_EQ(quizWhyLoaderFrom(nullptr, nullptr, QStringLiteral("bsb")).translationLabel, QStringLiteral("BSB"));
}

TEST(QuizWhyEvidence, TheAppLoaderKeepsOnlyTheReferencesVersesThatHaveText)
{
    TestSupport::ScopedAppPaths paths;
    const QuizWhyLoader loader = quizWhyLoaderFrom(nullptr, nullptr);
    const QuizWhyLines lines = TestSupport::runTask(loader.lines(QuizVerseRef{QStringLiteral("john"), 1, 1, 9}));
    // The loader reports missing text as an empty result and not as an error, so a build without
    // the data shows up here and skips the test.
    if (lines.isEmpty()) {
        GTEST_SKIP() << "the generated KJV is not in this build";
    }
    QList<int> numbers;
    for (const auto &line : lines) {
        numbers.append(line.first);
    }
    // The reference runs to verse 9, but the loader stops at the first five numbers.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(lines[0].second.contains(QStringLiteral("In the beginning")));
    // A chapter that holds none of the verses gives none.
    EXPECT_TRUE(TestSupport::runTask(loader.lines(QuizVerseRef{QStringLiteral("john"), 1, 90, 91})).isEmpty());
}
