// The cards and chips under an assistant reply, and the verse actions they lead to: the
// cards' texts and words, one chip per verse, at most three letters, the prevalence
// colours, and the verse actions' navigation over a study store and a navigator page.

#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"

#include "constants/bible_theme_palettes.h"
#include "features/ai_chat/application/assistant_card_texts.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sermon_strip.h"
#include "features/ai_chat/presentation/widgets/verse_actions_sheet.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "models/letters/letter_library.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// The library is taken by value, so the coroutine frame holds its own copy and the answer stays
// valid if the task is resumed after the caller's lambda has returned. A reference parameter could
// dangle there.
Task<LetterLibrary> replyCardsLettersOf(LetterLibrary library)
{
    co_return library;
}

// The image is passed by value for the same lifetime reason; an empty optional plays the still
// that could not be fetched.
Task<std::optional<QImage>> replyCardsThumbnailOf(std::optional<QImage> image)
{
    co_return image;
}

// This works only when the cards were built with a callback that appends to the same list passed
// as heard. The list is cleared first and returned as a copy, so one card's words never mix with
// the previous card's.
QStringList replyCardWords(const QList<QAbstractButton *> &choices, QStringList &heard)
{
    heard.clear();
    // The buttons are clicked in the order the card gives them, so a comparison with the result
    // checks the order of the choices as well as their words.
    for (QAbstractButton *choice : choices) {
        choice->click();
    }
    return heard;
}

} // namespace

TEST(AiChatReplyCards, CardTextsAndTheWordsEachChoiceReports)
{
    AiChatProposal plain;
    plain.from = QStringLiteral("John 3:16");
    plain.to = QStringLiteral("Romans 5:8");
    // With neither a note nor topics there is no extras line. A null QString compares equal to an
    // empty one, so either result passes.
    EXPECT_EQ(proposalCardExtras(plain), QString());
    AiChatProposal full = plain;
    // The note's title is not repeated in the extras, only the fact that there is a note. Topics
    // are joined with a comma, and the leading plus moves to the topics once the title is cleared.
    full.noteTitle = QStringLiteral("Love");
    full.topics = {QStringLiteral("A"), QStringLiteral("B")};
    EXPECT_EQ(proposalCardExtras(full), QStringLiteral("+ a note  +  A, B"));
    full.noteTitle.clear();
    EXPECT_EQ(proposalCardExtras(full), QStringLiteral("+ A, B"));

    AiChatFeatureProposal journal;
    journal.kind = AiChatFeatureProposalKind::journalIngest;
    journal.url = QStringLiteral("https://youtu.be/abcdefghijk");
    EXPECT_EQ(featureCardHeadline(journal, false), journal.url);
    EXPECT_EQ(featureCardHeader(journal), QStringLiteral("Summarize this sermon into your Journal?"));
    // This proposal is left at its defaults: it carries no name, so with the pending argument true
    // the headline falls back to an ellipsis, and its default kind gives the topic question.
    AiChatFeatureProposal scan;
    EXPECT_EQ(featureCardHeadline(scan, true), QStringLiteral("…"));
    EXPECT_EQ(featureCardHeader(scan), QStringLiteral("Create & explore this topic?"));

    QStringList heard;
    // All the cards share this one recorder. It holds heard by reference, so heard is declared
    // first and outlives every card that could still call it.
    const AiChatCardAction record = [&heard](const QString &word) { heard.append(word); };
    AiChatProposalCard proposal(plain, record);
    EXPECT_EQ(proposal.bodyText(), QStringLiteral("John 3:16  ↔  Romans 5:8"));
    // What a card reports are fixed words for the code that handles the choice, not button
    // captions, so changing one here means changing its handler too.
    EXPECT_EQ(replyCardWords(proposal.choices(), heard), (QStringList{"analyze", "yes", "no", "discuss", "change_subject"}));
    AiChatFeatureProposalCard feature(journal, record, false);
    EXPECT_EQ(replyCardWords(feature.choices(), heard), (QStringList{"yes", "no"}));
    // A pending card shows its waiting line and offers no choices, so there is nothing to answer
    // until the pending state ends.
    AiChatFeatureProposalCard pending(scan, record, true);
    EXPECT_EQ(pending.headline(), QStringLiteral("…"));
    EXPECT_TRUE(pending.showsPendingLine());
    EXPECT_TRUE(pending.choices().isEmpty());
    AiChatFollowupCard followup(record);
    EXPECT_EQ(replyCardWords(followup.choices(), heard), (QStringList{"open_map", "connect_more", "add_topics", "done"}));
}

TEST(AiChatReplyCards, SectionsShowOneChipPerVerseAtMostThreeLettersAndNothingWhenEmpty)
{
    // John 3:16 is named twice and Romans 8:28 once, which makes two chips and not three; the
    // repeated verse keeps its first place.
    AiChatVerseChips verses(QStringLiteral("See John 3:16, and again John 3:16; also Romans 8:28."));
    ASSERT_EQ(verses.chips().size(), 2);
    EXPECT_EQ(verses.chips()[0]->text(), QStringLiteral("John 3:16"));
    AiChatVerseChips none(QStringLiteral("No references here."));
    EXPECT_TRUE(none.isHidden());
    AiChatConfessionChips noCites({}, {});
    EXPECT_TRUE(noCites.isHidden());

    // The session is process-wide state that an earlier test may have set, so it is put back to
    // signed out before a store is initialised.
    UserSession::setFromSupabaseUserId(std::nullopt);
    MemoryPreferenceStore prefs;
    FakeClock clock;
    PersonalLetterRefsStore links(PersonalRecordsStoreDeps{&prefs, &clock});
    runTask(links.initialize());
    LetterLibrary library;
    // Five letters all point at John 3, more than the view will show, so the limit of three is
    // really exercised. The references name only a chapter, and still have to match a verse inside
    // it.
    for (int i = 1; i <= 5; ++i) {
        Letter letter;
        letter.id = QStringLiteral("l%1").arg(i);
        letter.title = QStringLiteral("Letter %1").arg(i);
        letter.author = QStringLiteral("Author");
        library.letters.append(letter);
        LetterScriptureRef ref;
        ref.letterId = letter.id;
        ref.bookId = QStringLiteral("john");
        ref.chapterStart = 3;
        library.scriptureRefs.append(ref);
    }
    AiChatLetterChipsDeps deps;
    deps.letterLinks = &links;
    // The lambda owns a copy of the library, so each view built from these deps can load it again
    // independently.
    deps.loadLetters = [library] { return replyCardsLettersOf(library); };
    int left = 0;
    // Only the first verse in the text is looked up. Romans 1:1 stands first and has no letters,
    // so the five for John 3 must not appear although John 3:16 is named later.
    AiChatResourceChips letters(
        QStringLiteral("Romans 1:1 is not it; John 3:16 is first? No: Romans 1:1 comes first."), [&left] { ++left; }, nullptr, deps);
    TestSupport::pumpEvents();
    EXPECT_TRUE(letters.chips().isEmpty()) << "the first verse, Romans 1:1, has no letters";
    AiChatResourceChips johnLetters(
        QStringLiteral("On John 3:16."), [&left] { ++left; }, nullptr, deps);
    // The letters arrive through a task, so the chips are not there right after construction. The
    // wait is an ASSERT because indexing an empty list below would abort the run.
    ASSERT_TRUE(TestSupport::waitFor([&johnLetters] { return !johnLetters.chips().isEmpty(); }));
    // Five letters match and three are shown, starting from the first one in the library's order.
    EXPECT_EQ(johnLetters.chips().size(), 3);
    EXPECT_EQ(johnLetters.chips()[0]->text(), QStringLiteral("Letter 1"));

    // A view gone before the answer is left alone.
    auto *gone = new AiChatResourceChips(QStringLiteral("On John 3:16."), {}, nullptr, deps);
    // The view is deleted before events are pumped, so its answer can only arrive after it is
    // gone. There is no expectation: touching the dead view would show up as a crash.
    delete gone;
    TestSupport::pumpEvents();
}

TEST(AiChatReplyCards, PrevalenceTagsTakeTheirColours)
{
    // The expected colours are read from the palette in force when the table is built, so the
    // palette must not change before the loop compares them.
    const struct
    {
        AssistantPositionPrevalence prevalence;
        const char *text;
        Color colour;
    } tags[] = {{AssistantPositionPrevalence::dominant, "Dominant", AppColors::primary()},
        {AssistantPositionPrevalence::common, "Common", AppColors::accent()},
        {AssistantPositionPrevalence::minority, "Minority", AppColors::secondary()},
        {AssistantPositionPrevalence::contested, "Contested", AppColors::textMuted()}};
    for (const auto &tag : tags) {
        AiChatPrevalenceTag view(tag.prevalence);
        EXPECT_EQ(view.text(), QString::fromLatin1(tag.text));
        EXPECT_EQ(view.color(), tag.colour) << tag.text;
    }
    // The index is clamped to the dots that exist: 4 with two dots gives the last one, 1, and -1
    // gives 0.
    EXPECT_EQ(sermonStripCurrentDot(4, 2), 1);
    EXPECT_EQ(sermonStripCurrentDot(-1, 2), 0);
}

TEST(AiChatReplyCards, AReplyWithEverySectionAndCard)
{
    // The whole page is built inside the lambda, so each call creates its widgets under the
    // palette applied just before it instead of recolouring old ones.
    const auto grab = [](const QString &name) {
        FakeClock clock;
        AiChatMessageOffers offers;
        AiChatProposal proposal;
        proposal.from = QStringLiteral("John 3:16");
        proposal.to = QStringLiteral("Romans 5:8");
        proposal.noteTitle = QStringLiteral("Love shown");
        proposal.topics = {QStringLiteral("Love"), QStringLiteral("Grace")};
        offers.proposal = proposal;
        AiChatFeatureProposal scan;
        scan.name = QStringLiteral("Grace");
        scan.definition = QStringLiteral("God's unmerited favour toward sinners.");
        offers.featureProposal = scan;
        // An empty follow-up is enough: the card depends on the optional holding a value, not on
        // anything in it.
        offers.followup = AiChatFollowup{};
        offers.confessions
            = {AiChatConfessionCite{QStringLiteral("westminster-confession-of-faith"), QStringLiteral("11.1"), QStringLiteral("WCF 11.1")}};
        AssistantPositions positions;
        positions.question = QStringLiteral("Is grace resistible?");
        // The second position has neither a description nor names, so the card is also laid out
        // with a row that lacks them.
        positions.positions
            = {AssistantPosition{QStringLiteral("Efficacious grace"), QStringLiteral("Grace given to the elect is not finally resisted."),
                   AssistantPositionPrevalence::dominant, {QStringLiteral("Calvin"), QStringLiteral("Owen")}},
                AssistantPosition{QStringLiteral("Common grace"), {}, AssistantPositionPrevalence::contested, {}}};
        offers.positions = positions;
        const AiChatMessagePtr reply
            = AiChatMessage::assistant(QStringLiteral("Grace is God's favour (John 3:16; Romans 5:8; Ephesians 2:8)."), offers, clock);
        // The page lives on the stack and is the bubble's parent, so both are destroyed when the
        // lambda ends and nothing is left over for the next grab.
        TestSupport::PalettePage page;
        auto *column = new QVBoxLayout(&page);
        auto *bubble = new AiChatMessageBubble(reply, {}, &page);
        column->addWidget(bubble);
        // The stretch takes the spare height, so the bubble is not pulled out to fill the 1200
        // pixels.
        column->addStretch(1);
        page.resize(400, 1200);
        // isVisible is true only when every ancestor is shown as well, so the page must be shown
        // before the checks below.
        page.show();
        TestSupport::pumpEvents();
        EXPECT_TRUE(bubble->extras()->isVisible());
        EXPECT_TRUE(bubble->findChild<AiChatProposalCard *>());
        EXPECT_TRUE(bubble->findChild<AiChatFeatureProposalCard *>());
        EXPECT_TRUE(bubble->findChild<AiChatFollowupCard *>());
        EXPECT_TRUE(bubble->findChild<AiChatPositionsCard *>());
        EXPECT_EQ(bubble->findChild<AiChatVerseChips *>()->chips().size(), 3);
        TestSupport::grabBoth(&page, name);
    };
    grab(QStringLiteral("ai-chat-reply-sections"));
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    grab(QStringLiteral("ai-chat-reply-sections-light"));
    // The palette is process-wide, so it is restored here; otherwise later tests would run with
    // the light one.
    AppColors::resetToInitial();
}

namespace {

// Member order matters in this fixture: the store takes pointers to the repository, the
// preferences and the KJV text, so these are declared before it and destroyed after it.
class VerseActionsTest : public ::testing::Test
{
protected:
    VerseActionsTest()
    {
        // The order here is fixed: the done flag is stored under a key that UserSession gives, so
        // the session is set first, the flag second, and the store is initialised last.
        UserSession::setFromSupabaseUserId(std::nullopt);
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        runTask(store.initialize());
        // Without a generated KJV the fixture still builds; a test that needs verse text has to
        // check for it and skip.
        if (kjv.available()) {
            runTask(kjv.json.loadBibleData(QStringLiteral("kjv")));
        }
    }

    // Each call returns a new struct, but all of them point at the same stores and raise the same
    // navigated counter, so the count adds up over several actions in a test.
    VerseActionsDeps deps()
    {
        VerseActionsDeps deps;
        deps.study = &store;
        deps.translations = &translations;
        deps.onNavigated = [this] { ++navigated; };
        return deps;
    }

    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
    TranslationStore translations{prefs};
    StackRouter router{QStringLiteral("/bible")};
    NavigatorWindow root{QSize(900, 900)};
    int navigated = 0;
};

} // namespace

TEST_F(VerseActionsTest, OpenInBibleLandsOnTheFirstVerseWithAFreshFlashEachTime)
{
    // The range covers verses 16 to 18, while the address below must name only verse 16.
    const DetectedVerse range{QStringLiteral("John 3:16-18"), QStringLiteral("john"), 3, 16, 18};
    runTask(runVerseAction(root.page, range, VerseAction::open, &router, deps()));
    const QString first = router.location();
    EXPECT_TRUE(first.startsWith(QStringLiteral("/bible?book=john&chapter=3&verse=16&flash="))) << first.toStdString();
    runTask(runVerseAction(root.page, range, VerseAction::open, &router, deps()));
    // Opening the same passage again must change the address. Only the flash value can differ, and
    // it is what tells a second opening from the first.
    EXPECT_NE(router.location(), first);
    EXPECT_EQ(navigated, 2);

    // Passage ids are percent-encoded. A raw slash would split the path into another segment, and
    // a raw ampersand in the add-reference address would end the passageId value early.
    EXPECT_EQ(verseActionRoute(VerseAction::map, QStringLiteral("a/b_1_1")), QStringLiteral("/diagram/a%2Fb_1_1?mode=reference&animate=1"));
    EXPECT_EQ(
        verseActionRoute(VerseAction::connections, QStringLiteral("john_3_16")), QStringLiteral("/diagram/john_3_16?mode=connections"));
    EXPECT_EQ(verseActionRoute(VerseAction::reference, QStringLiteral("a&b")), QStringLiteral("/add-reference?passageId=a%26b"));
}

TEST_F(VerseActionsTest, AnActionFromInsideASheetClosesItAndOneFromAPageLeavesThePage)
{
    auto *inSheet = new QLabel(QStringLiteral("inside the assistant's sheet"));
    SheetHost::open(root.page, inSheet, SheetHost::defaultOptions());
    pumpFrame();
    // The sheet has to be on top at this point, or the later check that no sheet is there would
    // pass without anything having been closed.
    ASSERT_TRUE(qobject_cast<SheetRoute *>(root.top()));
    const DetectedVerse verse{QStringLiteral("John 3:16"), QStringLiteral("john"), 3, 16, 16};
    // The widget passed as context makes the difference between the two halves: the label sits in
    // a sheet, which closes, while root.page below has no sheet around it.
    runTask(runVerseAction(inSheet, verse, VerseAction::open, &router, deps()));
    pumpFrame();
    EXPECT_FALSE(qobject_cast<SheetRoute *>(root.top()));

    // The count is taken after the sheet has gone, so an equal count afterwards means the page
    // itself was not popped.
    const int pages = int(root.navigator.routes().size());
    runTask(runVerseAction(root.page, verse, VerseAction::open, &router, deps()));
    pumpFrame();
    EXPECT_EQ(int(root.navigator.routes().size()), pages);
}

TEST_F(VerseActionsTest, AddANoteStudiesTheVerseFirstAndAnImpossiblePassageGoesNowhere)
{
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    const DetectedVerse verse{QStringLiteral("John 3:16"), QStringLiteral("john"), 3, 16, 16};
    // No passage exists for the verse yet. Without this check, finding one after the action would
    // not show that the action created it.
    EXPECT_FALSE(store.passageIdForRange(QStringLiteral("john"), 3, 16, 16));
    runTask(runVerseAction(root.page, verse, VerseAction::note, &router, deps()));
    EXPECT_EQ(router.location(), QStringLiteral("/add-note?passageId=john_3_16"));
    EXPECT_TRUE(store.passageIdForRange(QStringLiteral("john"), 3, 16, 16));
    EXPECT_EQ(navigated, 1);

    // The location is put back first, so an unchanged address below means that the failed action
    // did not navigate.
    router.go(QStringLiteral("/bible"));
    // John has 21 chapters, so chapter 99 cannot be turned into a passage. The action then ends
    // without calling onNavigated, and the count stays at 1.
    const DetectedVerse nowhere{QStringLiteral("John 99:1"), QStringLiteral("john"), 99, 1, 1};
    runTask(runVerseAction(root.page, nowhere, VerseAction::map, &router, deps()));
    EXPECT_EQ(router.location(), QStringLiteral("/bible"));
    EXPECT_EQ(navigated, 1);
}

TEST(AiChatSermonStrip, DotsFollowTheSuggestionsAndAFailedStillKeepsThePlaceholder)
{
    QStringList asked;
    int failing = 0;
    // The fetch reads failing on each call, so the test can switch from good stills to missing
    // ones without building another strip. It records the image address it was asked for, not the
    // sermon's link.
    const SermonThumbnailFetch fetch = [&asked, &failing](QString url) {
        asked.append(url);
        std::optional<QImage> image;
        if (failing == 0) {
            QImage still(64, 36, QImage::Format_RGB32);
            still.fill(Qt::darkCyan);
            image = still;
        }
        return replyCardsThumbnailOf(image);
    };
    const auto suggestion = [](const QString &url, const QString &title) {
        return SermonSuggestion{
            SuggestedSermon{url, title, QStringLiteral("R. C. Sproul"), QStringLiteral("Ligonier"), {}, {}}, QStringLiteral("John 3")};
    };
    QList<QString> accepted;
    AiChatSermonStrip strip([&accepted](const SermonSuggestion &s) { accepted.append(s.sermon.url); }, {}, nullptr, fetch);
    strip.resize(380, 120);
    strip.setSuggestions({suggestion(QStringLiteral("https://youtu.be/abcdefghijk"), QStringLiteral("Born again"))});
    // A single suggestion needs no paging, so it gets no dots.
    EXPECT_EQ(strip.dotCount(), 0);
    TestSupport::pumpEvents();
    // The video id abcdefghijk is cut from the short link and placed in the thumbnail address. The
    // fetch happens only once events have run.
    ASSERT_EQ(asked, QStringList{QStringLiteral("https://i.ytimg.com/vi/abcdefghijk/mqdefault.jpg")});
    EXPECT_TRUE(strip.cards()[0]->showsThumbnail());

    failing = 1;
    strip.setSuggestions({suggestion(QStringLiteral("https://youtu.be/bcdefghijkl"), QStringLiteral("God so loved the world")),
        suggestion(QStringLiteral("https://example.org/not-a-video"), QStringLiteral("Not a video"))});
    TestSupport::pumpEvents();
    // The count is one from the first list plus one for bcdefghijkl; the example.org link adds
    // none.
    EXPECT_EQ(asked.size(), 2) << "only an accepted video id makes an address";
    EXPECT_FALSE(strip.cards()[0]->showsThumbnail());
    EXPECT_EQ(strip.dotCount(), 2);
    EXPECT_EQ(strip.currentDot(), 0);
    // The first card's button must hand over its own suggestion, not the one that happens to be on
    // the current page.
    strip.cards()[0]->summarizeButton()->click();
    EXPECT_EQ(accepted, QStringList{QStringLiteral("https://youtu.be/bcdefghijkl")});
    strip.show();
    TestSupport::pumpEvents();
    TestSupport::grabBoth(&strip, QStringLiteral("ai-chat-sermon-strip"));

    // The pager is moved to the second page before the list shrinks to one suggestion, which
    // leaves index 1 beyond the last dot. The dot is clamped to 0 only for display.
    strip.setPageIndex(1);
    strip.setSuggestions({suggestion(QStringLiteral("https://youtu.be/cdefghijklm"), QStringLiteral("One left"))});
    EXPECT_EQ(strip.pageIndex(), 1) << "the pager keeps its index";
    EXPECT_EQ(strip.currentDot(), 0) << "the dots clamp it";
}
