// A letter's passages card, its preview sheet, the anchor rows with their switch, the
// tagging sheet and the link flow, over stores kept in memory.

#include "analysis_save_study.h"
#include "data/default_topics.h"
#include "features/letters/presentation/screens/reader/letter_anchor_links.h"
#include "features/letters/presentation/screens/reader/letter_reader_references.h"
#include "features/letters/presentation/screens/reader/letter_scripture_link_flow.h"
#include "features/letters/presentation/screens/reader/letter_scripture_preview_sheet.h"
#include "features/letters/presentation/screens/reader/letter_section_topic_sheet.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "services/bible/translation_store.h"
#include "services/study/note_document.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QLineEdit>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Builds a reference from the letter "clement" where only the book and first chapter are required.
// The optional parts stay nullopt when left out, and that absence carries meaning: cited("john",
// 3) names a whole chapter, cited("john", 3, 16) one verse, and cited("romans", 8, 28, 9, 5) a
// range running over a chapter boundary.
LetterScriptureRef cited(const QString &book, int chapter, std::optional<int> verse = std::nullopt,
    std::optional<int> chapterEnd = std::nullopt, std::optional<int> verseEnd = std::nullopt)
{
    LetterScriptureRef ref;
    ref.letterId = QStringLiteral("clement");
    ref.bookId = book;
    ref.chapterStart = chapter;
    ref.verseStart = verse;
    ref.chapterEnd = chapterEnd;
    ref.verseEnd = verseEnd;
    return ref;
}

// Thirteen different passages.
QList<LetterScriptureRef> thirteenRefs()
{
    QList<LetterScriptureRef> refs;
    // John 3:1 to 3:13 is one passage more than the card shows while folded. The same list
    // therefore serves both sides of the limit: used whole it folds, and cut with mid(0, 12) it
    // fits exactly.
    for (int verse = 1; verse <= 13; ++verse) {
        refs.append(cited(QStringLiteral("john"), 3, verse));
    }
    return refs;
}

// Holds the stores that the widgets under test read and write. Member order matters: study comes
// first because links, tags, translations and reading are built from its prefs, and clock precedes
// the two record stores that take its address. Widgets get raw pointers to these members through
// stores(), so a test declares its fixture before its widgets, which are then destroyed first.
struct AnnotationsFixture
{
    AnnotationsFixture()
    {
        // The motion setting is static and so shared by the tests of the process. The destructor
        // puts it back to nullopt, which keeps this choice from leaking into the next test.
        MotionPolicy::setAnimationsEnabled(false);
        // Both record stores are initialized before a test body starts, so tests can add records
        // and build widgets at once.
        runTask(links.initialize());
        runTask(tags.initialize());
    }
    ~AnnotationsFixture() { MotionPolicy::setAnimationsEnabled(std::nullopt); }

    // Collects pointers to the fixture's own members and hands over no ownership. Repeated calls
    // give separate structs that point at the same stores, which is how two rows or sheets in one
    // test see each other's records.
    LetterAnnotationStores stores()
    {
        LetterAnnotationStores made;
        made.links = &links;
        made.tags = &tags;
        made.study = &study.store;
        made.translations = &translations;
        made.reading = &reading;
        made.text = &study.text;
        // The lambda is deliberately not a coroutine itself. A coroutine lambda keeps its captures
        // in the closure object, which may be gone when the task runs; passing the fixture as an
        // argument to a static coroutine copies the pointer into the task's own frame.
        made.pickPassage = [this](QWidget *) -> Task<std::optional<QString>> { return pickedPassage(this); };
        return made;
    }
    // Stands in for the passage picker. It reads nextPick when its body runs, so a test has to set
    // the answer before it starts the link flow.
    static Task<std::optional<QString>> pickedPassage(AnnotationsFixture *self) { co_return self->nextPick; }

    AnalysisSaveStudy study;
    FakeClock clock{QDateTime(QDate(2026, 12, 30), QTime(8, 0))};
    PersonalLetterRefsStore links{PersonalRecordsStoreDeps{&study.prefs, &clock}};
    PersonalLetterTopicsStore tags{PersonalRecordsStoreDeps{&study.prefs, &clock}};
    TranslationStore translations{study.prefs};
    ReadingPreferencesStore reading{study.prefs};
    // The id the next pick answers with. Empty, as it starts out, plays a picker dismissed without
    // a choice.
    std::optional<QString> nextPick;
};

QStringList chipKeys(const QList<_AnimatedChipFade *> &chips)
{
    QStringList keys;
    for (auto *chip : chips) {
        keys << chip->key();
    }
    return keys;
}

} // namespace

// Feeds fourteen references of which thirteen differ. The heading counts thirteen, twelve chips
// show, and the toggle carries the remainder, 13 - 12, as "+1".
TEST(LetterReaderReferencesCard, ThirteenPassagesFoldAtTwelveAndKeepShownChips)
{
    AnnotationsFixture fixture;
    QList<LetterScriptureRef> refs = thirteenRefs();
    // A repeat counts once.
    refs.append(cited(QStringLiteral("john"), 3, 1));
    LetterReaderReferences card(refs, {}, fixture.stores());
    // The card stands alone with no layout around it to size it, so it is given the height it asks
    // for at this width before its toggle is tapped.
    card.resize(380, card.heightForWidth(380));
    ASSERT_EQ(card.scriptureChips().size(), 12);
    EXPECT_EQ(card.refsLabel()->count(), 13);
    ASSERT_NE(card.refsToggle(), nullptr);
    EXPECT_EQ(card.refsToggle()->text(), QStringLiteral("+1"));
    // The key spells out book, chapter, verse, end chapter and end verse, with "null" for a
    // missing part. A single verse and a range that starts at the same verse thus get different
    // keys.
    EXPECT_EQ(card.scriptureChips().first()->key(), QStringLiteral("ref-john-3-1-null-null"));
    // References without topics: no gap and no topics group.
    EXPECT_EQ(card.groupGap(), nullptr);
    EXPECT_EQ(card.topicsLabel(), nullptr);

    // Keeps the chip pointers themselves, not their keys. Comparing them after the tap tells
    // reused widgets from rebuilt ones, since rebuilt chips could carry the same keys and still
    // lose their state.
    const QList<_AnimatedChipFade *> before = card.scriptureChips();
    tapCentre(card.refsToggle());
    pumpFrame();
    const QList<_AnimatedChipFade *> expanded = card.scriptureChips();
    ASSERT_EQ(expanded.size(), 13);
    EXPECT_EQ(card.refsToggle()->text(), QStringLiteral("Show less"));
    // The twelve already shown are the same views; only the thirteenth is new.
    EXPECT_EQ(expanded.mid(0, 12), before);
    EXPECT_EQ(expanded.last()->key(), QStringLiteral("ref-john-3-13-null-null"));

    // The same toggle folds the list again, which takes the card from thirteen chips back to
    // twelve and restores the "+1" text.
    tapCentre(card.refsToggle());
    pumpFrame();
    EXPECT_EQ(card.scriptureChips().size(), 12);
    EXPECT_EQ(card.refsToggle()->text(), QStringLiteral("+1"));
}

// Covers the edges of folding. A list that exactly meets the limit gets no toggle, and topic ids
// that match no known topic are dropped before anything is counted.
TEST(LetterReaderReferencesCard, ExactLimitsUnknownTopicsAndBothGroups)
{
    AnnotationsFixture fixture;
    QList<LetterScriptureRef> twelve = thirteenRefs().mid(0, 12);
    LetterReaderReferences exact(twelve, {}, fixture.stores());
    EXPECT_EQ(exact.scriptureChips().size(), 12);
    EXPECT_EQ(exact.refsToggle(), nullptr);

    const QList<Topic> &builtIn = defaultTopics();
    // Eight built-in topics are indexed below, so the size is asserted first to stop the test
    // before an index could run past the list.
    ASSERT_GE(builtIn.size(), 9);
    QStringList eight;
    for (int i = 0; i < 8; ++i) {
        eight << builtIn[i].id;
    }
    // Nine ids go in and eight chips come out. If the unknown id still counted, the group would
    // hold nine entries and the missing toggle below would fail.
    LetterReaderReferences topics({cited(QStringLiteral("romans"), 8, 28, 9, 5)}, eight + QStringList{"no-such-topic"}, fixture.stores());
    EXPECT_EQ(topics.topicChips().size(), 8);
    EXPECT_EQ(topics.topicsToggle(), nullptr);
    EXPECT_NE(topics.groupGap(), nullptr);
    EXPECT_EQ(chipKeys(topics.topicChips()).first(), QStringLiteral("topic-") + builtIn[0].id);

    // With no references and only an unknown topic, nothing is left to show. The card then reports
    // itself empty and asks for a height of 0, so it leaves no blank box on the page.
    LetterReaderReferences unknown({}, {"no-such-topic"}, fixture.stores());
    EXPECT_TRUE(unknown.isEmptyCard());
    EXPECT_EQ(unknown.heightForWidth(400), 0);
}

TEST(LetterScripturePreviewSheetView, ShowsTheVerseAndOpensTheBibleReplacingTheLocation)
{
    AnnotationsFixture fixture;
    NavigatorWindow window;
    StackRouter router{QStringLiteral("/letters/clement")};
    // Ties the router to the page the sheets open from, so that a tap in a sheet changes this
    // router's location and the test can read it back.
    markRouterRoot(window.page, &router);

    // The result is kept in a variable and not waited for, since the sheet stays up until the test
    // taps its button further down.
    auto showing
        = showLetterScripturePreviewSheet(window.page, cited(QStringLiteral("john"), 3, 16), QStringLiteral("kjv"), &fixture.study.text);
    pumpFrame();
    auto *sheet = window.navigator.findChild<_LetterScripturePreviewSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->previewText(), QStringLiteral("For God so loved the world"));
    tapCentre(sheet->openButton());
    pumpFrame();
    const QString location = router.location();
    // Only the beginning is compared, because the address goes on with a flash value that this
    // test does not pin down.
    EXPECT_TRUE(location.startsWith(QStringLiteral("/bible?book=john&chapter=3&translation=kjv&verse=16&flash=")))
        << location.toStdString();

    // A whole chapter: the spans sentence, and the reader opens without a verse.
    auto whole = showLetterScripturePreviewSheet(window.page, cited(QStringLiteral("john"), 3), QStringLiteral("kjv"), &fixture.study.text);
    pumpFrame();
    sheet = nullptr;
    // The first sheet may still be a child of the navigator after it was closed, so a plain
    // findChild could return the wrong one. The loop takes a visible sheet, and the reset to
    // nullptr above makes the assertion fail if there is none.
    for (auto *candidate : window.navigator.findChildren<_LetterScripturePreviewSheet *>()) {
        if (candidate->isVisible()) {
            sheet = candidate;
        }
    }
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->previewText().startsWith(QStringLiteral("This reference spans more")));
    tapCentre(sheet->openButton());
    pumpFrame();
    // Here the whole address is compared: a reference without a verse must add neither a verse nor
    // a flash part.
    EXPECT_EQ(router.location(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
}

TEST(LetterAnchorLinksRow, ShowsOnlyThisAnchorsLinksAndTheUsersTopics)
{
    AnnotationsFixture fixture;
    LetterAnchorLinks bare(QStringLiteral("clement"), QStringLiteral("s1"), QStringLiteral("Chapter 1"), {}, fixture.stores());
    EXPECT_EQ(bare.chipLabels(), (QStringList{"Link", "Tag"}));

    // One link is stored on a paragraph and one on the section that contains it. The rows below
    // match the anchor id exactly, so "s2" does not gather what belongs to "s2::p3", nor the other
    // way round.
    runTask(fixture.links.add("john", 3, 16, 3, 16, "clement", QStringLiteral("s2::p3"), QStringLiteral("Paragraph 4")));
    runTask(fixture.links.add("romans", 8, 28, 8, 28, "clement", QStringLiteral("s2"), QStringLiteral("Section")));
    LetterAnchorLinks paragraph(QStringLiteral("clement"), QStringLiteral("s2::p3"), QStringLiteral("Paragraph 4"),
        {cited(QStringLiteral("genesis"), 1)}, fixture.stores());
    LetterAnchorLinks section(QStringLiteral("clement"), QStringLiteral("s2"), QStringLiteral("Section"), {}, fixture.stores());
    // Fixes the order in a row: passages cited by the letter itself, then the user's links, then
    // the "Link" action, with "Tag" at the end. Tags, when there are any, stand between the two
    // actions.
    EXPECT_EQ(paragraph.chipLabels(), (QStringList{"Genesis 1", "John 3:16", "Link", "Tag"}));
    EXPECT_EQ(section.chipLabels(), (QStringList{"Romans 8:28", "Link", "Tag"}));

    // A user topic with a built-in topic's id shows the user's name; a tag of a topic gone
    // from both shows nothing. The row follows the stores at once.
    const Topic builtIn = defaultTopics().first();
    Topic mine = runTask(fixture.study.store.addTopic(QStringLiteral("Mine"), QStringLiteral("#AA0000")));
    runTask(fixture.tags.add("clement", "s2", QStringLiteral("Section"), mine.id));
    // The record is stored although its topic does not exist. The row has to skip it when it looks
    // the topic up, so three tags give two topic chips below.
    runTask(fixture.tags.add("clement", "s2", QStringLiteral("Section"), QStringLiteral("gone-topic")));
    runTask(fixture.tags.add("clement", "s2", QStringLiteral("Section"), builtIn.id));
    // The row was built before the tags were added and is not rebuilt by the test, so the new
    // chips show that it listens to its stores. The paragraph's row, checked next, must stay as it
    // was.
    EXPECT_EQ(section.chipLabels(), (QStringList{"Romans 8:28", "Link", "Mine", builtIn.name, "Tag"}));
    EXPECT_EQ(paragraph.chipLabels(), (QStringList{"Genesis 1", "John 3:16", "Link", "Tag"}));
}

TEST(LetterAnnotationsToggleCard, SwitchWritesTheReadingPreference)
{
    AnnotationsFixture fixture;
    LetterAnnotationsToggle toggle(fixture.stores());
    toggle.resize(360, 48);
    EXPECT_FALSE(toggle.toggle()->value());
    tapCentre(toggle.toggle());
    EXPECT_TRUE(fixture.reading.showLetterLinks());
    EXPECT_TRUE(toggle.toggle()->value());
    // The other direction: the preference changes without a tap, and the switch has to follow the
    // store instead of keeping a value of its own.
    fixture.reading.setShowLetterLinks(false);
    EXPECT_FALSE(toggle.toggle()->value());
}

TEST(LetterSectionTopicSheetView, HundredsOfTopicsScrollAtTheirOwnHeightInsteadOfSqueezing)
{
    AnnotationsFixture fixture;
    for (int i = 0; i < 200; ++i) {
        // The number is padded to three digits, giving "Topic 000" to "Topic 199", so sorting by
        // name and by number agree.
        runTask(fixture.study.store.addTopic(QStringLiteral("Topic %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("#336699")));
    }
    _LetterSectionTopicSheet sheet(QStringLiteral("clement"), QStringLiteral("s1::p0"), QStringLiteral("Paragraph 1"), fixture.stores());
    sheet.resize(400, 700);
    sheet.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(sheet.rows().size(), 200);
    for (auto *row : sheet.rows()) {
        // Squeezed into a sheet 700 px high, 200 rows would get at most 3.5 px each. Comparing the
        // height with the row's own size hint shows that the list scrolls instead.
        EXPECT_EQ(row->height(), row->sizeHint().height()) << row->topic().name.toStdString();
    }
}

TEST(LetterSectionTopicSheetView, SearchSortTagAndUntagOnOneAnchor)
{
    AnnotationsFixture fixture;
    for (const char *name : {"faith", "Mercy", "Atonement", "grace notes", "Grace"}) {
        runTask(fixture.study.store.addTopic(QString::fromLatin1(name), QStringLiteral("#336699")));
    }
    _LetterSectionTopicSheet sheet(QStringLiteral("clement"), QStringLiteral("s1::p0"), QStringLiteral("Paragraph 1"), fixture.stores());
    sheet.resize(400, 700);
    // Reads the rows afresh on each call, because searching and tagging can change them. A star
    // marks a linked topic, so one comparison covers order, filter and link state together.
    const auto names = [&sheet] {
        QStringList out;
        for (auto *row : sheet.rows()) {
            out << row->topic().name + (row->isLinked() ? QStringLiteral("*") : QString());
        }
        return out;
    };
    // The names sort by character code, so capitals come before small letters: "Mercy" stands
    // before "faith", and "Grace" is well apart from "grace notes".
    const QStringList all{"Atonement", "Grace", "Mercy", "faith", "grace notes"};
    EXPECT_EQ(names(), all);

    // The query is trimmed and compared without regard to case, so "  GRACE " finds both
    // spellings.
    sheet.searchField()->setText(QStringLiteral("  GRACE "));
    EXPECT_EQ(names(), (QStringList{"Grace", "grace notes"}));
    sheet.searchField()->setText(QStringLiteral("zeal"));
    ASSERT_NE(sheet.emptyLine(), nullptr);
    EXPECT_EQ(sheet.emptyLine()->text(), QStringLiteral("No topics match your search."));
    ASSERT_TRUE(sheet.clearButton()->isShown());
    sheet.clearButton()->button()->click();
    EXPECT_EQ(names(), all);

    // Tag, untag, tag again: each tap writes at once and the sheet follows.
    tapCentre(sheet.rows()[1]);
    // The write finishes asynchronously, so the test waits for the star instead of reading
    // straight after the tap. Rows are fetched again by index before each tap; tagging does not
    // reorder them, so index 1 remains "Grace".
    EXPECT_TRUE(waitFor([&] { return names().contains(QStringLiteral("Grace*")); }));
    const QString graceId = sheet.rows()[1]->topic().id;
    EXPECT_EQ(fixture.tags.topicIdsForAnchor("clement", "s1::p0"), (QStringList{graceId}));
    // A tag belongs to one exact anchor: neither the next paragraph nor the enclosing section
    // picks it up.
    EXPECT_TRUE(fixture.tags.topicIdsForAnchor("clement", "s1::p1").isEmpty());
    EXPECT_TRUE(fixture.tags.topicIdsForAnchor("clement", "s1").isEmpty());
    tapCentre(sheet.rows()[1]);
    EXPECT_TRUE(waitFor([&] { return !names().contains(QStringLiteral("Grace*")); }));
    EXPECT_TRUE(fixture.tags.topicIdsForAnchor("clement", "s1::p0").isEmpty());
    tapCentre(sheet.rows()[1]);
    EXPECT_TRUE(waitFor([&] { return names().contains(QStringLiteral("Grace*")); }));
    // After tag, untag and tag again a single record remains, so untagging removes the record and
    // tagging again leaves no duplicate.
    ASSERT_EQ(fixture.tags.topics().size(), 1);
    EXPECT_EQ(fixture.tags.topics().first().sectionLabel, QStringLiteral("Paragraph 1"));

    // Another place of the letter shows it untagged.
    _LetterSectionTopicSheet other(QStringLiteral("clement"), QStringLiteral("s1::p1"), QStringLiteral("Paragraph 2"), fixture.stores());
    for (auto *row : other.rows()) {
        EXPECT_FALSE(row->isLinked()) << row->topic().name.toStdString();
    }
}

TEST(LetterSectionTopicSheetView, NoStudyTopicsShowsTheEmptySentence)
{
    AnnotationsFixture fixture;
    _LetterSectionTopicSheet sheet(QStringLiteral("clement"), QStringLiteral("s1"), QStringLiteral("Chapter 1"), fixture.stores());
    // The built-in topics are not offered here. Without topics in the study store the sheet has no
    // rows, even though defaultTopics() is not empty.
    EXPECT_TRUE(sheet.rows().isEmpty());
    ASSERT_NE(sheet.emptyLine(), nullptr);
}

TEST(LetterScriptureLinkFlow, LinksConfirmsAndRefusesAnOverlap)
{
    AnnotationsFixture fixture;
    NavigatorWindow window;
    // Plays one complete link flow: it makes sure the passage exists in the study store, sets its
    // id as the picker's answer, runs the flow and returns the text of the snack that follows.
    const auto linkAt = [&](const QString &anchor, const QString &label, int first, int last) {
        fixture.nextPick = runTask(fixture.study.store.ensurePassageForRange("john", 3, first, last));
        runTask(addLetterScriptureLink(window.page, fixture.stores(), anchor, label, QStringLiteral("clement")));
        pumpFrame();
        return SnackHost::of(window.page).currentText();
    };
    EXPECT_EQ(linkAt("s1::p3", "Paragraph 4", 16, 16), QStringLiteral("Linked Paragraph 4 \u2192 John 3:16"));
    // The earlier message is dismissed first, so that the text read after the next attempt cannot
    // be the old one.
    SnackHost::of(window.page).hideCurrent();
    pumpFrame();
    // Verses 16 to 17 overlap the stored verse 16 at the same anchor, so nothing is added. The
    // message names the range just picked, not the one already stored.
    EXPECT_EQ(linkAt("s1::p3", "Paragraph 4", 16, 17), QStringLiteral("Already linked to John 3:16\u201317"));
    ASSERT_EQ(fixture.links.forLetter("clement").size(), 1);
    const PersonalLetterRef stored = fixture.links.forLetter("clement").first();
    EXPECT_EQ(stored.bookId, QStringLiteral("john"));
    // A single verse is stored with its end filled in, here 3:16 to 3:16, and not with an open
    // end.
    EXPECT_EQ(stored.chapterEnd, 3);
    EXPECT_EQ(stored.verseEnd, 16);
    EXPECT_EQ(stored.sectionId, QStringLiteral("s1::p3"));
    EXPECT_EQ(stored.sectionLabel, QStringLiteral("Paragraph 4"));

    SnackHost::of(window.page).hideCurrent();
    pumpFrame();
    // The same verse under another paragraph is accepted, because an overlap counts only within
    // one anchor. The number of links rises from one to two.
    linkAt("s1::p5", "Paragraph 6", 16, 16);
    EXPECT_EQ(fixture.links.forLetter("clement").size(), 2);

    // A dismissed picker, or an id naming no stored passage: nothing stored, no word.
    SnackHost::of(window.page).hideCurrent();
    pumpFrame();
    for (const std::optional<QString> &pick : {std::optional<QString>(), std::optional<QString>(QStringLiteral("john_9_99"))}) {
        fixture.nextPick = pick;
        runTask(addLetterScriptureLink(window.page, fixture.stores(), "s1::p7", "Paragraph 8", QStringLiteral("clement")));
        pumpFrame();
        EXPECT_FALSE(SnackHost::of(window.page).isShowing());
    }
    EXPECT_EQ(fixture.links.forLetter("clement").size(), 2);
}

// Saves pictures of the card, the rows and both sheets at a wide and a narrow size. It makes no
// comparisons itself, so its worth lies in the saved images.
TEST(LetterAnnotationsGrabs, CardRowsAndSheetsAtTwoWidths)
{
    AnnotationsFixture fixture;
    for (const char *name : {"Grace", "Faith", "Hope", "mercy"}) {
        runTask(fixture.study.store.addTopic(QString::fromLatin1(name), QStringLiteral("#C0803A")));
    }
    runTask(fixture.links.add("john", 3, 16, 3, 16, "clement", QStringLiteral("s2"), QStringLiteral("Chapter 3")));
    const Topic tagged = fixture.study.store.currentSnapshot().topics.first();
    runTask(fixture.tags.add("clement", "s2", QStringLiteral("Chapter 3"), tagged.id));
    QList<LetterScriptureRef> refs = thirteenRefs();
    // Prepending twice puts Genesis 1 first and Romans 8:28 to 9:5 second. With the thirteen
    // verses that makes fifteen references, so the collapsed picture includes the fold.
    refs.prepend(cited(QStringLiteral("romans"), 8, 28, 9, 5));
    refs.prepend(cited(QStringLiteral("genesis"), 1));
    QStringList topicIds;
    for (int i = 0; i < 10; ++i) {
        topicIds << defaultTopics()[i].id;
    }
    for (const QSize size : {QSize(1400, 900), QSize(420, 860)}) {
        // The width goes into each image name, for example "-420", so the second size does not
        // overwrite the first.
        const QString suffix = QStringLiteral("-%1").arg(size.width());
        NavigatorWindow window(size);
        auto *column = new QVBoxLayout(window.page);
        column->setContentsMargins(20, 20, 20, 20);
        auto *card = new LetterReaderReferences(refs, topicIds, fixture.stores(), window.page);
        column->addWidget(card);
        column->addWidget(new LetterAnnotationsToggle(fixture.stores(), window.page));
        column->addWidget(
            new LetterAnchorLinks("clement", "s2", "Chapter 3", {cited(QStringLiteral("romans"), 8, 28)}, fixture.stores(), window.page));
        column->addStretch(1);
        pumpFrame();
        saveGrab(renderWidget(&window.navigator), QStringLiteral("letter-annotations-collapsed") + suffix);
        tapCentre(card->refsToggle());
        pumpFrame();
        saveGrab(renderWidget(&window.navigator), QStringLiteral("letter-annotations-expanded") + suffix);

        auto preview = showLetterScripturePreviewSheet(
            window.page, cited(QStringLiteral("john"), 3, 16), QStringLiteral("kjv"), &fixture.study.text);
        // Thirty steps of 16 ms move the window's hand-driven time on by 480 ms, which gives the
        // sheet time to settle before the picture. The same wait follows each Escape, so a closing
        // sheet does not show in the next step.
        for (int i = 0; i < 30; ++i) {
            window.frames.advance(std::chrono::milliseconds(16));
            pumpFrame();
        }
        saveGrab(renderWidget(&window.navigator), QStringLiteral("letter-preview-sheet") + suffix);
        pressEscape(&window.navigator);
        for (int i = 0; i < 30; ++i) {
            window.frames.advance(std::chrono::milliseconds(16));
            pumpFrame();
        }
        auto tagging = tagLetterSectionTopic(window.page, fixture.stores(), "s2", "Chapter 3", "clement");
        for (int i = 0; i < 30; ++i) {
            window.frames.advance(std::chrono::milliseconds(16));
            pumpFrame();
        }
        if (auto *sheet = window.navigator.findChild<_LetterSectionTopicSheet *>()) {
            sheet->searchField()->setText(QStringLiteral("h"));
        }
        pumpFrame();
        saveGrab(renderWidget(&window.navigator), QStringLiteral("letter-tag-sheet") + suffix);
        pressEscape(&window.navigator);
        for (int i = 0; i < 30; ++i) {
            window.frames.advance(std::chrono::milliseconds(16));
            pumpFrame();
        }
    }
}
