/*
 * Tests the sheet that explains a quiz answer, using fake data instead of a real library.
 * `WhySheetFakes` holds the answers or failures a test wants and turns them into a loader; the
 * sheet runs that loader's tasks, and `whySheetSeen` pumps frames and copies the visible texts
 * into a plain struct for comparison. Separate cases check the row and source texts, and the
 * navigation callbacks without a sheet. The last case opens the sheet in a host window and saves
 * grabs.
 */
#include "features/review/presentation/widgets/quiz_why_sheet.h"

#include "recording_navigator.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/sheet_host.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QUrlQuery>

namespace {

// Turns each reference into a proof text within one chapter, from its first verse to its end
// verse. Without `proofs` the section has no proof texts, which tests use for a section that
// yields no passages.
ConfessionSection whySheetSection(const char *id, const char *label, const char *title, QList<QuizVerseRef> proofs = {})
{
    ConfessionSection section;
    section.id = QString::fromLatin1(id);
    section.label = QString::fromLatin1(label);
    section.title = QString::fromLatin1(title);
    for (const QuizVerseRef &ref : proofs) {
        ConfessionProofText proof;
        proof.bookId = ref.book;
        proof.chapterStart = ref.chapter;
        proof.verseStart = ref.verse;
        proof.verseEnd = ref.endVerse;
        proof.citation = ref.toString();
        section.proofTexts.append(proof);
    }
    return section;
}

// Puts the sections into a single chapter labelled "Chapter XI". The chapter title is empty by
// default, so row texts can be seen to fall back to that label.
ConfessionDocument whySheetDocument(
    const char *id, const char *abbreviation, QList<ConfessionSection> sections, const char *chapterTitle = "")
{
    ConfessionDocument document;
    document.meta.id = QString::fromLatin1(id);
    document.meta.abbreviation = QString::fromLatin1(abbreviation);
    document.meta.title = QStringLiteral("Westminster Confession of Faith");
    ConfessionChapter chapter;
    chapter.number = 11;
    chapter.label = QStringLiteral("Chapter XI");
    chapter.title = QString::fromLatin1(chapterTitle);
    chapter.sections = std::move(sections);
    document.chapters = {chapter};
    return document;
}

// The place is always John 1:1, the same verse as `kWhyJohn`. Tests vary the author, work and
// category, which decide how entries are grouped and described.
CommentaryEntry whySheetEntry(const char *author, std::optional<QString> work, CommentaryCategory category = CommentaryCategory::puritans)
{
    CommentaryEntry entry;
    entry.author = QString::fromLatin1(author);
    entry.work = std::move(work);
    entry.text = QStringLiteral("The Word was with God from all eternity.");
    entry.category = category;
    entry.book = QStringLiteral("John");
    entry.chapter = 1;
    entry.verse = 1;
    return entry;
}

// Operations answering at once with what the test set, or failing.
struct WhySheetFakes
{
    // The answer to a section request, whichever ids are asked for. Left empty, it stands for a
    // section that was not found.
    std::optional<QuizWhyOwnSection> own;
    QList<ConfessionDocumentMatch> matches;
    bool confessionsFail = false;
    QList<CommentaryEntry> entries;
    bool commentariesFail = false;
    bool linesFail = false;
    QStringList *asked = nullptr;

    // Fills in each operation the sheet may call. A failure flag makes the matching operation
    // throw instead of answering.
    QuizWhyLoader loader() const
    {
        QuizWhyLoader loader;
        // Each lambda keeps its own copy of the fakes as they are now. This is what lets
        // `WhySheetFakes{}.loader()` work on a temporary, and it means that later changes to the
        // fakes do not reach a loader already made.
        const WhySheetFakes fakes = *this;
        // The `co_return` makes this a coroutine, so the throw is held in the task and comes out
        // where the task is awaited, like a failed load.
        loader.chapterLines = [fakes](QuizVerseRef ref) -> Task<QuizWhyLines> {
            if (fakes.linesFail) {
                throw std::runtime_error("translation lacks the book");
            }
            // One line, keyed by the verse number. For John 1:1 the text is "Verse text of
            // QuizVerseRef(john 1:1)", which tells the tests which reference was asked for.
            co_return QuizWhyLines{{ref.verse, QStringLiteral("Verse text of ") + ref.toString()}};
        };
        loader.documentsForVerse = [fakes](QString, int, int) -> Task<QList<ConfessionDocumentMatch>> {
            if (fakes.confessionsFail) {
                throw std::runtime_error("index unreadable");
            }
            co_return QList<ConfessionDocumentMatch>(fakes.matches); // a copy: QCoro moves what it returns
        };
        loader.commentariesForVerse = [fakes](QuizVerseRef) -> Task<QList<CommentaryEntry>> {
            if (fakes.commentariesFail) {
                throw std::runtime_error("store failed");
            }
            // Copied for the same reason as the matches above.
            co_return QList<CommentaryEntry>(fakes.entries);
        };
        loader.loadSection = [fakes](QString, QString) -> Task<std::optional<QuizWhyOwnSection>> {
            co_return std::optional<QuizWhyOwnSection>(fakes.own);
        };
        // Only "john" has a name here; other ids, such as "rom", come back unchanged.
        loader.bookName = [](const QString &id) { return id == QLatin1String("john") ? QStringLiteral("John") : id; };
        loader.translationLabel = QStringLiteral("KJV");
        return loader;
    }
};

// Holds copies of the texts, so a test can compare them without touching the widgets again.
struct WhySheetSeen
{
    QString answer;
    QStringList headings;
    QStringList notes;
    QStringList rows;
    int passages = 0;
    QStringList verses;
    bool link = false;
};

// Pumps frames first so that the loader's tasks can deliver their results, then collects parts by
// type and object name. The answer label must exist, since it is dereferenced without a check; the
// other parts may be absent and leave their lists empty.
WhySheetSeen whySheetSeen(QuizWhySheet &sheet)
{
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    WhySheetSeen seen;
    seen.answer = sheet.findChild<QLabel *>(QStringLiteral("answer"))->text();
    for (QuizWhyHeading *heading : sheet.findChildren<QuizWhyHeading *>()) {
        seen.headings.append(heading->text());
    }
    for (QuizWhyNote *note : sheet.findChildren<QuizWhyNote *>()) {
        seen.notes.append(note->text());
    }
    for (ElidedTextLabel *row : sheet.findChildren<ElidedTextLabel *>(QStringLiteral("sectionRow"))) {
        seen.rows.append(row->text());
    }
    for (QuizWhyPassageView *passage : sheet.findChildren<QuizWhyPassageView *>()) {
        ++seen.passages;
        seen.verses.append(passage->verseText());
    }
    seen.link = sheet.findChild<PressableRow *>(QStringLiteral("lexiconLink")) != nullptr;
    return seen;
}

// Without `section` the two ids stay unset and the source rests on its verses alone. The ids match
// the "wcf" document and the "11-1" section built in the tests.
QuizWhySource whySheetSource(QList<QuizVerseRef> verses, bool section)
{
    QuizWhySource source;
    source.verses = std::move(verses);
    if (section) {
        source.documentId = QStringLiteral("wcf");
        source.sectionId = QStringLiteral("11-1");
    }
    return source;
}

// Book, chapter, first verse and end verse. An equal end makes it a single verse.
const QuizVerseRef kWhyJohn{QStringLiteral("john"), 1, 1, 1};
const QuizVerseRef kWhyRom{QStringLiteral("rom"), 3, 24, 24};

} // namespace

TEST(QuizWhySheetView, ShowsOnlyTheEvidenceItsSourceNames)
{
    // The same section with and without a proof text, each inside its own document, so that only
    // the proof text differs between the two cases below.
    const ConfessionSection own = whySheetSection("11-1", "XI.1", "Of Justification", {kWhyRom});
    const ConfessionDocument wcf = whySheetDocument("wcf", "WCF", {own});
    const ConfessionSection bare = whySheetSection("11-1", "XI.1", "Of Justification");
    const ConfessionDocument wcfBare = whySheetDocument("wcf", "WCF", {bare});

    {
        // A lexicon card without verses: the answer, the panel and the link only.
        QuizWhySource source;
        source.link = QStringLiteral("/lexicon/G0026");
        source.linkLabel = QStringLiteral("Open agape in the Lexicon");
        QuizWhySheet sheet(QStringLiteral("love"), new QLabel(QStringLiteral("glosses")), source, WhySheetFakes{}.loader(), {});
        const WhySheetSeen seen = whySheetSeen(sheet);
        EXPECT_EQ(seen.answer, QStringLiteral("Answer: love"));
        EXPECT_TRUE(seen.link);
        EXPECT_TRUE(seen.headings.isEmpty());
        EXPECT_EQ(seen.passages, 0);
    }
    {
        // A section whose proof texts give no references: its own section under the creeds alone.
        WhySheetFakes fakes;
        // No verses in the source and no proof texts in the section leave nothing to quote or look
        // up. The scripture and theologian headings are therefore both missing.
        fakes.own = QuizWhyOwnSection{wcfBare, bare};
        QuizWhySheet sheet(QStringLiteral("faith"), nullptr, whySheetSource({}, true), fakes.loader(), {});
        const WhySheetSeen seen = whySheetSeen(sheet);
        EXPECT_EQ(seen.headings, QStringList{QStringLiteral("CREEDS & CONFESSIONS")});
        EXPECT_EQ(seen.rows, QStringList{QStringLiteral("XI.1 · Of Justification")});
    }
    {
        // A section without verses heads its passages "Proof texts".
        WhySheetFakes fakes;
        // The one proof text, Romans 3:24, supplies the passage. With a passage to search for, the
        // theologians' part appears too, and its note says that nothing was found.
        fakes.own = QuizWhyOwnSection{wcf, own};
        QuizWhySheet sheet(QStringLiteral("faith"), nullptr, whySheetSource({}, true), fakes.loader(), {});
        const WhySheetSeen seen = whySheetSeen(sheet);
        EXPECT_EQ(seen.headings, (QStringList{"PROOF TEXTS", "CREEDS & CONFESSIONS", "THEOLOGIANS"}));
        EXPECT_EQ(seen.passages, 1);
        EXPECT_TRUE(seen.notes.contains(QStringLiteral("No commentary on this passage in your library yet.")));
    }
    {
        // Verses head them "Scripture", even with a section.
        WhySheetFakes fakes;
        fakes.own = QuizWhyOwnSection{wcf, own};
        QuizWhySheet sheet(QStringLiteral("faith"), nullptr, whySheetSource({kWhyJohn}, true), fakes.loader(), {});
        const WhySheetSeen seen = whySheetSeen(sheet);
        EXPECT_EQ(seen.headings.value(0), QStringLiteral("SCRIPTURE"));
        // Only the source's John 1:1 is shown, not the section's Romans 3:24, so verses in the
        // source take the place of the proof texts. The leading 1 is the verse number.
        EXPECT_EQ(seen.verses, QStringList{QStringLiteral("1 Verse text of QuizVerseRef(john 1:1)")});
    }
}

TEST(QuizWhySheetView, CountsTheLeftOverPassagesAndSaysWhatFailed)
{
    // Three passages are shown, and the note counts the rest: 5 - 3 = 2 takes the plural and 4 - 3
    // = 1 the singular. Exactly three leave nothing over, so no note is expected.
    const struct
    {
        int refs;
        const char *note;
    } cases[] = {{5, "+ 2 more proof texts in this section."}, {4, "+ 1 more proof text in this section."}, {3, nullptr}};
    for (const auto &c : cases) {
        QList<QuizVerseRef> refs;
        for (int i = 1; i <= c.refs; ++i) {
            // A new chapter each time keeps the references distinct.
            refs.append(QuizVerseRef{QStringLiteral("john"), i, 1, 1});
        }
        QuizWhySheet sheet(QStringLiteral("x"), nullptr, whySheetSource(refs, false), WhySheetFakes{}.loader(), {});
        const WhySheetSeen seen = whySheetSeen(sheet);
        EXPECT_EQ(seen.passages, 3);
        // Looks for any note starting with "+", so the row with three references would also catch
        // a "+ 0 more".
        const bool hasLeftOver
            = std::any_of(seen.notes.begin(), seen.notes.end(), [](const QString &n) { return n.startsWith(QLatin1Char('+')); });
        EXPECT_EQ(hasLeftOver, c.note != nullptr) << c.refs;
        if (c.note) {
            EXPECT_TRUE(seen.notes.contains(QString::fromLatin1(c.note))) << seen.notes.join(QLatin1Char('|')).toStdString();
        }
    }

    // All three searches fail in one sheet, which shows that each part reports its own failure and
    // does not hide the others.
    WhySheetFakes failing;
    failing.linesFail = true;
    failing.confessionsFail = true;
    failing.commentariesFail = true;
    QuizWhySheet sheet(QStringLiteral("x"), nullptr, whySheetSource({kWhyJohn}, false), failing.loader(), {});
    const WhySheetSeen seen = whySheetSeen(sheet);
    // The passage view stays and carries the message in place of its verse text.
    EXPECT_EQ(seen.verses, QStringList{QStringLiteral("The verses could not be loaded.")});
    EXPECT_TRUE(seen.notes.contains(QStringLiteral("The library could not be searched.")));
    EXPECT_TRUE(seen.notes.contains(QStringLiteral("The commentaries could not be searched.")));
}

TEST(QuizWhySheetView, SpeaksSpanishWhenTheQuizDoes)
{
    // The fakes are left empty, so the sheet has to show both "nothing found" notes as well as its
    // headings.
    WhySheetFakes fakes;
    QuizWhySheet sheet(QStringLiteral("fe"), nullptr, whySheetSource({kWhyJohn}, false), fakes.loader(), {}, StudyLanguage::es);
    const WhySheetSeen seen = whySheetSeen(sheet);
    EXPECT_EQ(seen.answer, QStringLiteral("Respuesta: fe"));
    EXPECT_EQ(
        seen.headings, (QStringList{QStringLiteral("ESCRITURA"), QStringLiteral("CREDOS Y CONFESIONES"), QStringLiteral("TEÓLOGOS")}));
    EXPECT_TRUE(seen.notes.contains(QStringLiteral("Ningún credo ni confesión cita este pasaje.")));
    EXPECT_TRUE(seen.notes.contains(QStringLiteral("Aún no hay comentario sobre este pasaje en tu biblioteca.")));
}

TEST(QuizWhySheetView, RowTextsAndSourceLines)
{
    // Label and title are joined by a dot, and given once when they are equal. A missing title
    // falls back to the chapter's title, then to its label, as in "Q. 60 · Chapter XI". A missing
    // label leaves the title alone. The expected texts are read as UTF-8 because of the dot.
    const struct
    {
        const char *label;
        const char *title;
        const char *chapterTitle;
        const char *expected;
    } rows[] = {
        {"XI.1", "Of Justification", "", "XI.1 · Of Justification"},
        {"Of Justification", "Of Justification", "", "Of Justification"},
        {"XI.2", "", "Of Justification", "XI.2 · Of Justification"},
        {"Q. 60", "", "", "Q. 60 · Chapter XI"},
        {"", "Of Faith", "", "Of Faith"},
    };
    for (const auto &r : rows) {
        const ConfessionSection section = whySheetSection("s", r.label, r.title);
        EXPECT_EQ(quizWhyRowText(whySheetDocument("wcf", "WCF", {section}, r.chapterTitle), section), QString::fromUtf8(r.expected))
            << r.label;
    }
    // One entry without a work has no title to show, so the line names the category instead.
    const CommentaryVoice fathers
        = groupCommentaryVoices({whySheetEntry("Augustine", std::nullopt, CommentaryCategory::earlyFathers)}).first();
    EXPECT_EQ(quizWhySourceLine(fathers), QStringLiteral("Early Fathers"));
    // Two entries by one author form a single voice, and the line gives the number of its works.
    const CommentaryVoice two = groupCommentaryVoices(
        {whySheetEntry("Henry", QStringLiteral("Commentary")), whySheetEntry("Henry", QStringLiteral("Concise Commentary"))})
                                    .first();
    EXPECT_EQ(quizWhySourceLine(two), QStringLiteral("2 sources"));
}

TEST(QuizWhySheetView, RowsCloseTheSheetThenLeadToTheReaderOrTheConfession)
{
    // Locations sent to the reader and routes pushed are recorded apart, so the checks below can
    // tell which way each callback went.
    RecordingNavigator reader;
    QStringList pushed;
    int closed = 0;
    const QuizWhySheetCallbacks callbacks = quizWhyNavigation(
        [&] { ++closed; }, [&]() -> LocationNavigator * { return &reader; }, [&](const QString &route) { pushed.append(route); });
    callbacks.onOpenVerse(QuizVerseRef{QStringLiteral("john"), 3, 16, 18});
    callbacks.onOpenCommentaries(QuizVerseRef{QStringLiteral("john"), 1, 1, 5}, CommentaryVoice{});
    callbacks.onOpenSection(QStringLiteral("westminster confession&co"), whySheetSection("11 & 1", "XI.1", ""));
    callbacks.onOpenLink(QStringLiteral("/lexicon/G0026"));
    // Four callbacks, four closes: each of them closes the sheet exactly once.
    EXPECT_EQ(closed, 4);
    ASSERT_EQ(reader.locations.size(), 2);
    // The range 16 to 18 opens at its first verse. Only the start of the location is compared, as
    // more parameters follow.
    EXPECT_TRUE(reader.locations[0].startsWith(QStringLiteral("/bible?book=john&chapter=3&verse=16"))) << reader.locations[0].toStdString();
    EXPECT_TRUE(reader.locations[0].contains(QStringLiteral("flash"))) << reader.locations[0].toStdString();
    EXPECT_TRUE(reader.locations[1].contains(QStringLiteral("drawer=open")));
    EXPECT_TRUE(reader.locations[1].contains(QStringLiteral("tab=commentaries")));
    ASSERT_EQ(pushed.size(), 2);
    // The ids hold spaces and an "&" on purpose. Left unescaped, the "&" would end the query value
    // after "11 ", so it must be written as %26. Parsing the route again below shows that both ids
    // come back whole.
    EXPECT_EQ(pushed[0], QStringLiteral("/confessions/westminster%20confession%26co?section=11%20%26%201"));
    const QUrl route(pushed[0]);
    EXPECT_EQ(route.path(QUrl::FullyDecoded), QStringLiteral("/confessions/westminster confession&co"));
    EXPECT_EQ(QUrlQuery(route).queryItemValue(QStringLiteral("section"), QUrl::FullyDecoded), QStringLiteral("11 & 1"));
    EXPECT_EQ(pushed[1], QStringLiteral("/lexicon/G0026"));

    // The sheet's theologian row hands its voice and the result's reference on.
    WhySheetFakes fakes;
    // One entry with no matching documents and no link leaves exactly one pressable row on the
    // sheet, the theologian's.
    fakes.entries = {whySheetEntry("Henry", QStringLiteral("Commentary"))};
    QuizVerseRef opened;
    QuizWhySheetCallbacks recording;
    // Copies the reference out of the callback, so it can be compared after the tap.
    recording.onOpenCommentaries = [&](const QuizVerseRef &ref, const CommentaryVoice &) { opened = ref; };
    QuizWhySheet sheet(QStringLiteral("x"), nullptr, whySheetSource({kWhyJohn}, false), fakes.loader(), recording);
    // The sheet needs a size and must be shown before a tap can hit its row.
    sheet.resize(420, 800);
    sheet.show();
    // Called for the frames it pumps; the returned texts are not needed.
    whySheetSeen(sheet);
    QList<PressableRow *> rows = sheet.findChildren<PressableRow *>();
    // Stops the test before `first()` is called on an empty list.
    ASSERT_EQ(rows.size(), 1);
    TestSupport::tapCentre(rows.first());
    EXPECT_EQ(opened, kWhyJohn);
}

TEST(QuizWhySheetView, GrabsInEnglishSpanishAndForALexiconCard)
{
    const ConfessionSection own = whySheetSection("11-1", "XI.1", "Of Justification", {kWhyRom});
    WhySheetFakes fakes;
    // One citing document and two voices, one with a named work and one with only a category, so
    // the grabs show both kinds of row.
    fakes.matches = {{whySheetDocument("wcf", "WCF", {own}), {own}}};
    fakes.entries = {whySheetEntry("Matthew Henry", QStringLiteral("Commentary on the Whole Bible")),
        whySheetEntry("Augustine", std::nullopt, CommentaryCategory::earlyFathers)};
    const struct
    {
        const char *name;
        StudyLanguage language;
        bool lexicon;
    } cases[] = {{"quiz_why_sheet_en", StudyLanguage::en, false}, {"quiz_why_sheet_es", StudyLanguage::es, false},
        {"quiz_why_sheet_lexicon", StudyLanguage::en, true}};
    for (const auto &c : cases) {
        // A new window for each case, so no sheet from the case before appears in the grab.
        NavigatorWindow window(QSize(420, 900));
        QuizWhySource source = whySheetSource({kWhyJohn, kWhyRom}, false);
        QWidget *extra = nullptr;
        if (c.lexicon) {
            // Starts from an empty source, which drops the verses set above: the lexicon sheet has
            // only its answer, the extra panel and the link.
            source = QuizWhySource{};
            source.link = QStringLiteral("/lexicon/G0026");
            source.linkLabel = QStringLiteral("Open agape in the Lexicon");
            extra = new QLabel(QStringLiteral("agape — love, goodwill, esteem"));
        }
        auto *sheet
            = new QuizWhySheet(c.lexicon ? QStringLiteral("love") : QStringLiteral("Word"), extra, source, fakes.loader(), {}, c.language);
        SheetShape shape;
        shape.maxHeightFraction = 0.85;
        // The sheet is created without a parent and handed to the host here. A null result stops
        // the test before the grabs.
        ASSERT_NE(SheetHost::open(window.page, sheet, SheetHost::defaultOptions(), shape), nullptr);
        // The window has its own frame source, so the opening animation moves only when advanced
        // here. The frames pumped afterwards bring in the loaded texts before the grabs.
        window.frames.advanceInFrames(std::chrono::milliseconds(600));
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        TestSupport::grabBoth(&window.navigator, QString::fromLatin1(c.name));
        TestSupport::saveScreenGrab(&window.navigator, QString::fromLatin1(c.name));
    }
}
