// The chapter compare screen against the local backend, its voices taken from an installed
// insight index: the chips and the button as the state says, a comparison drawn with its
// cards, and an unwritten chip pushing its summary page.

#include "features/commentary_summary/presentation/screens/chapter_compare_screen.h"

#include "features/bible/presentation/widgets/commentary/consensus_points.h"
#include "features/commentary_summary/application/chapter_summary_service.h"
#include "features/commentary_summary/presentation/widgets/chapter_compare_body.h"
#include "features/commentary_summary/presentation/widgets/chapter_compare_cards.h"
#include "features/commentary_summary/presentation/widgets/chapter_compare_voices.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_header.h"
#include "services/ai/ai_generation_client.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/insights/book_insights_index.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/animated_gradient_border.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "generated_seed.h"
#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

using namespace std::chrono_literals;

namespace {

// Stands in for the real index loader. The id is taken by value, so the coroutine owns its copy
// while it runs. A book other than psalms gets an index with no authors.
Task<BookInsightsIndex::Ptr> compareIndex(QString bookId)
{
    BookCommentary commentary;
    if (bookId == QLatin1String("psalms")) {
        commentary.byAuthor = {{QStringLiteral("tdavid"), 9}, {QStringLiteral("gill"), 4}, {QStringLiteral("mhcc"), 3}};
        // The two masks for chapter 23 set three bits between them, as many as byAuthor has
        // entries, and the first test expects all three voices. Adding an author above means
        // giving it a bit here too.
        commentary.authorBits[23][1] = 0b011;
        commentary.authorBits[23][2] = 0b100;
    }
    co_return std::make_shared<const BookInsightsIndex>(BookInsightsIndex::Links(), commentary);
}

Commentator compareCommentator(const char *id, const char *name)
{
    Commentator commentator;
    commentator.id = QString::fromLatin1(id);
    commentator.name = QString::fromLatin1(name);
    return commentator;
}

// The counts matter to the tests: two agreements and one disagreement make the three cards waited
// for. The first agreement has a quoted line and the second has none, which gives an example of
// both kinds of card. In "The Lord is my shepherd." start 4 and end 8 cover "Lord", so the end is
// exclusive. There are two ranges, so a voice has two shares, which add up to 1.
Json screenCompareReply()
{
    return Json::parse(R"({"book_id":"psalms","chapter":23,"ranges":[[1,3],[4,6]],"headline":"Two shepherds.",
        "voices":[{"id":"mhcc","name":"Matthew Henry","words":900,"shares":[0.6,0.4]},
                  {"id":"tdavid","name":"C. H. Spurgeon","words":4000,"shares":[0.3,0.7]}],
        "agreements":[{"point":"The Lord provides.","voices":["mhcc","tdavid"],
                       "quotes":[{"voice":"tdavid","verse":1,"line":"The Lord is my shepherd.","start":4,"end":8,"verified":true}]},
                      {"point":"He restores.","voices":["mhcc"]}],
        "disagreements":[{"question":"Who is the guest?","sides":[{"view":"Israel","voices":["mhcc"]},{"view":"The soul","voices":["tdavid"]}]}]})");
}

// Sets up what the screen reads before it is built: the index says who wrote on the chapter, the
// directory gives names, and two scripted replies answer the standing and the comparison. The
// service holds plain pointers to prefs and ai, so those are declared before it and are destroyed
// after it.
class ChapterCompareScreenTest : public BackendTest
{
protected:
    ChapterCompareScreenTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
        // The loader and the directory below are shared by the whole process, not owned by this
        // fixture, so the destructor has to put them back.
        BookInsightsIndex::setLoaderForTesting(compareIndex);
        CommentatorDirectoryProvider::instance().setValue(
            std::make_shared<const CommentatorDirectory>(QList<Commentator>{compareCommentator("mhcc", "Matthew Henry"),
                compareCommentator("tdavid", "C. H. Spurgeon"), compareCommentator("gill", "John Gill")}));
        // Both scripts answer the same function and are told apart by the request body: mode
        // "quote" gets the standing, the compare kind gets the comparison. The standing marks gill
        // as not ready, which is what leaves its chip unselected.
        emulator.scriptFunction(QStringLiteral("ai-generate"),
            consensusJsonScript(200,
                Json{{"book_id", "psalms"},
                    {"items",
                        Json::array({Json{{"commentator_id", "mhcc"}, {"chapter", 23}, {"ready", true}},
                            Json{{"commentator_id", "tdavid"}, {"chapter", 23}, {"ready", true}},
                            Json{{"commentator_id", "gill"}, {"chapter", 23}, {"ready", false}}})}},
                Json{{"body", {{"mode", "quote"}}}}));
        emulator.scriptFunction(QStringLiteral("ai-generate"),
            consensusJsonScript(200, Json{{"output", screenCompareReply()}}, Json{{"body", {{"kind", "commentary_chapter_compare"}}}}));
    }
    ~ChapterCompareScreenTest() override
    {
        // Without this reset a later test in the same process would still see these three
        // commentators and this index.
        BookInsightsIndex::setLoaderForTesting({});
        CommentatorDirectoryProvider::instance().setValue(nullptr);
    }

    // The page gets plain pointers to the service and navigator, so it must go before the fixture
    // does. A local in the test body meets that, since it is destroyed first.
    std::unique_ptr<ChapterCompareScreen> screen()
    {
        ChapterCompareScreen::Deps deps;
        deps.bookId = QStringLiteral("psalms");
        deps.chapter = 23;
        deps.lead = QStringLiteral("mhcc");
        deps.service = service.get();
        deps.navigator = &navigator;
        auto made = std::make_unique<ChapterCompareScreen>(deps);
        made->resize(900, 900);
        made->show();
        return made;
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<ChapterSummaryService> service;
    RecordingNavigator navigator;
};

} // namespace

TEST_F(ChapterCompareScreenTest, TheChipsPreselectTheWrittenVoicesAndTheButtonDrawsTheComparison)
{
    // Declared before the page, so the policy holds from the page's construction until after its
    // destruction.
    ScopedMotionPolicy still(false);
    auto page = screen();
    // The checks run in this order so that body() is not followed while it is still null. The
    // chips are cast and indexed right after, so they must exist by then.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !page->model().loading() && page->body() && page->body()->chips(); }, 5s));
    // The index lists tdavid, gill, mhcc by entry count. The expected order is different: the
    // lead, mhcc, comes first although it has the fewest entries.
    EXPECT_EQ(page->model().voiceIds(), (QStringList{"mhcc", "tdavid", "gill"}));
    // Three voices have chips, but the title counts 2, the ones whose summary is ready.
    EXPECT_TRUE(static_cast<ChapterSummaryHeader *>(page->header())->titleText().startsWith(QStringLiteral("2 voices on ")));
    auto *chips = static_cast<ChapterCompareVoiceChips *>(page->body()->chips());
    ASSERT_EQ(chips->chipWidgets().size(), 3);
    EXPECT_TRUE(chips->chipWidgets()[0]->property("selected").toBool());
    EXPECT_FALSE(chips->chipWidgets()[2]->property("selected").toBool());

    // The button comes back as a border around the real control, so the tap below goes to the
    // child. The static_cast is not checked at run time: if the body wraps the button in another
    // type, this line must change with it.
    auto *ring = static_cast<AnimatedGradientBorder *>(page->body()->compareButton());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->options().animate);
    TestSupport::tapCentre(ring->child());
    // Waits for the cards as well as the model's result, because the next steps index into the
    // cards. Three is two agreements plus one disagreement.
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->model().result().has_value() && page->body()->cards().size() == 3; }, 5s));
    // With the result for this selection on screen there is nothing to compare again, so the
    // button is gone and ring must not be used from here on.
    EXPECT_EQ(page->body()->compareButton(), nullptr);

    // The agreement without lines has no pill and opens to the sentence saying so.
    auto *plain = static_cast<ChapterAgreementCard *>(page->body()->cards()[1]);
    // Opened before the labels are collected, because the sentence looked for belongs to the
    // opened card.
    plain->card()->setOpen(true);
    QStringList texts;
    for (QLabel *label : plain->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("No single line of theirs states it."))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(ConsensusExpandableCard::kPillLabel));
    auto *quoted = static_cast<ChapterAgreementCard *>(page->body()->cards()[0]);
    quoted->card()->setOpen(true);
    EXPECT_NE(quoted->card()->body(), nullptr);

    // The unwritten voice's chip starts its summary and pushes its page.
    TestSupport::tapCentre(static_cast<ChapterCompareVoiceChips *>(page->body()->chips())->chipWidgets()[2]);
    // Compares the whole list, so it also shows that comparing and opening cards pushed no page of
    // their own.
    EXPECT_EQ(navigator.locations, QStringList{"/commentary/summary/gill/psalms/23"});
}

TEST_F(ChapterCompareScreenTest, TheLocalRunComparesItsTwoCannedPsalm23SummariesWithTheirQuotedLines)
{
    // Drops the two replies the constructor scripted. Otherwise they would answer in place of the
    // seeded summaries this test is about.
    emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
    // The seed file is made by a build step that may not have run, so its absence skips the test
    // rather than failing it.
    if (!TestSupport::seedFromGeneratedFile(emulator, QStringLiteral("canned_chapter_summaries"))) {
        GTEST_SKIP() << "the canned chapter summaries were not generated (no asset generator)";
    }
    ScopedMotionPolicy still(false);
    // VELLUMAR_COMPARE_SHOTS names a folder for pictures of the screen at a desktop and a
    // phone width, before and after comparing.
    const QString shots = qEnvironmentVariable("VELLUMAR_COMPARE_SHOTS");
    // A new page is built for each width and destroyed at the end of the pass, while the service
    // and prefs carry over from the first width to the second.
    for (const int width : {1400, 390}) {
        SCOPED_TRACE(width);
        auto page = screen();
        // Replaces the 900 by 900 size that screen() sets.
        page->resize(width, 900);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !page->model().loading() && page->body() && page->body()->compareButton(); }, 5s));
        // Only voices with a written summary are selected, and the button label counts that
        // selection: two ids give "Compare 2 commentators".
        EXPECT_EQ(page->model().selection(), (QStringList{"mhcc", "tdavid"}));
        EXPECT_EQ(page->model().buttonLabel(), QStringLiteral("Compare 2 commentators"));
        if (!shots.isEmpty()) {
            // At the first width this writes compare-1400-before.png in the named folder. With the
            // variable unset the pictures are skipped and the checks still run.
            page->grab().save(QStringLiteral("%1/compare-%2-before.png").arg(shots).arg(width));
        }
        TestSupport::tapCentre(static_cast<AnimatedGradientBorder *>(page->body()->compareButton())->child());
        ASSERT_TRUE(TestSupport::waitFor([&] { return page->model().result().has_value() && !page->body()->cards().isEmpty(); }, 5s));
        // A reference into the page's model, so it is good only while this page lives and keeps
        // its result.
        const ChapterCompare &result = *page->model().result();
        // These two must stop the test, not just record a failure, because first() on an empty
        // list is not allowed.
        ASSERT_FALSE(result.agreements.isEmpty());
        ASSERT_FALSE(result.agreements.first().quotes.isEmpty());
        auto *card = static_cast<ChapterAgreementCard *>(page->body()->cards().first());
        card->card()->setOpen(true);
        // Lets events queued by opening the card run before its labels are read.
        QCoreApplication::processEvents();
        QStringList shown;
        for (QLabel *label : card->findChildren<QLabel *>()) {
            shown.append(label->text());
        }
        // A quote carries the voice's id, while the card shows a name, so the id is looked up in
        // the result first. On failure the message lists the label texts found.
        for (const CompareQuote &quote : result.agreements.first().quotes) {
            EXPECT_TRUE(shown.contains(ChapterCompareModel::voiceNameIn(result, quote.voice))) << shown.join(u'|').toStdString();
        }
        if (!shots.isEmpty()) {
            page->grab().save(QStringLiteral("%1/compare-%2-after.png").arg(shots).arg(width));
        }
    }
}
