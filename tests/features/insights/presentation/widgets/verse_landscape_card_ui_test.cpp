// The "Verses to Study" card: its notes, the first rows and "Show 15 more", the count line,
// one open row at a time with its commentary and reader button, and a new scope.

#include "features/insights/presentation/widgets/verse_landscape_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/insights_text_button.h"
#include "features/insights/presentation/widgets/verse_commentary_expansion.h"
#include "services/assets/asset_source.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/press_bounce.h"
#include "utils/errors.h"

#include "echo_verse_text.h"
#include "recording_navigator.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// "psalms": seven well-read verses, two hidden gems (5:1 ranks eighth, 5:2 last) and twelve
// more, 21 in all; chapter 4 holds four verses. "empty" has no links, "broken" fails.
Task<BookInsightsIndex::Ptr> landscapeCardIndex(QString bookId)
{
    // Leaves through the task as a failed load, so the card shows another note than for an index
    // with nothing in it.
    if (bookId == QLatin1String("broken")) {
        throw StateError(QStringLiteral("no index"));
    }
    BookInsightsIndex::Links links;
    BookCommentary commentary;
    // Adds one verse with the given number of distinct topics and of commentators; the two numbers
    // are what the verses here differ by.
    const auto add = [&](int chapter, int verse, int links_, int commentators) {
        QList<VerseTopicLink> list;
        for (int i = 0; i < links_; ++i) {
            list.append(VerseTopicLink{QStringLiteral("topic-%1").arg(i), QStringLiteral("c")});
        }
        links[chapter][verse] = list;
        // With zero commentators the verse gets no commentary entry at all, not an entry that says
        // 0.
        if (commentators > 0) {
            commentary.byVerse[chapter][verse] = {{18, commentators}};
        }
    };
    if (bookId == QLatin1String("psalms")) {
        for (int v = 1; v <= 7; ++v) {
            add(1, v, 1, 10);
        }
        // Many links and no commentators make these two the hidden gems: topics point to them but
        // nobody has written on them.
        add(5, 1, 3, 0);
        add(5, 2, 2, 0);
        // With the four verses of chapter 4 the total is 7 + 2 + 8 + 4 = 21, the number in the
        // count line.
        for (int v = 1; v <= 8; ++v) {
            add(2, v, 1, 5);
        }
        for (int v = 1; v <= 4; ++v) {
            add(4, v, 1, 4);
        }
    }
    // Lower than the 10 commentators on the verses of chapter 1, and the footnote is still
    // expected to say 10. It is set for "empty" too, where no footnote may appear.
    commentary.total = 3;
    co_return std::make_shared<const BookInsightsIndex>(links, commentary);
}

// An opened row finds no voices, so its commentary ends in a note and needs no real texts.
Task<QList<CommentaryVoice>> landscapeCardVoices(QString)
{
    co_return QList<CommentaryVoice>();
}

// Puts the card on a page with the services it uses. They are declared before the page, so the
// card is destroyed while they still exist.
struct LandscapeCardPage
{
    explicit LandscapeCardPage(const QString &book, std::optional<int> chapter = std::nullopt)
    {
        CommentatorDirectory::setAssetsForTesting(&assets);
        InsightsProvidersDeps deps;
        deps.loadIndex = &landscapeCardIndex;
        deps.loadVerseCommentary = &landscapeCardVoices;
        deps.text = &text;
        deps.commentators = &directory;
        providers = std::make_unique<InsightsProviders>(deps);
        auto *column = new QVBoxLayout(&page);
        card = new VerseLandscapeCard(
            providers.get(), InsightsScope{book, chapter}, QStringLiteral("150 chapters"), QStringLiteral("kjv"), &router, &navigator);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(480, 900);
        page.show();
        settle();
    }

    // Clears the static pointer before the member it points to is destroyed.
    ~LandscapeCardPage() { CommentatorDirectory::setAssetsForTesting(nullptr); }

    // Either rows or a note ends the wait, since a book with nothing to rank never gets rows.
    // Verse texts may come later and are waited for separately.
    void settle()
    {
        TestSupport::waitFor([this] { return !card->rows().isEmpty() || card->noteText(); }, 10s);
        QCoreApplication::processEvents();
    }

    // Taps a button found by its text. A failed ASSERT leaves just this helper, not the test that
    // called it, and its message lists the buttons there are.
    void press(const QString &button)
    {
        ASSERT_NE(card->button(button), nullptr) << ss(button) << " among " << ss(card->buttonTexts().join('|'));
        TestSupport::tapCentre(card->button(button));
        QCoreApplication::processEvents();
    }

    // Taps the part that reacts, not the middle of the row, which in an open row would fall in the
    // commentary. The index counts the rows now on show and must be in range.
    void tapRow(int index)
    {
        TestSupport::tapCentre(card->rows().at(index)->pressable());
        QCoreApplication::processEvents();
    }

    FakeAssetSource assets;
    CommentatorDirectoryProvider directory;
    EchoVerseText text;
    std::unique_ptr<InsightsProviders> providers;
    StackRouter router{QStringLiteral("/insights/psalms")};
    RecordingNavigator navigator;
    TestSupport::PalettePage page;
    VerseLandscapeCard *card = nullptr;
};

QStringList landscapeCardReferences(const VerseLandscapeCard &card)
{
    QStringList out;
    for (const VerseLandscapeRow *row : card.rows()) {
        out << row->highlight().reference();
    }
    return out;
}

} // namespace

TEST(VerseLandscapeCard, SaysWhenThereIsNothingToRankOrNoIndex)
{
    // Both books end in a note, one after a load that found nothing and one after a load that
    // failed.
    for (const auto &[book, note] : {std::pair{"empty", "No topic links or commentary are indexed for this scope yet."},
             std::pair{"broken", "Verse index unavailable."}}) {
        LandscapeCardPage shown(QString::fromLatin1(book));
        EXPECT_EQ(shown.card->noteText(), QString::fromLatin1(note)) << book;
        EXPECT_EQ(shown.card->texts().footnote, std::nullopt) << book;
        EXPECT_EQ(shown.card->texts().hint, "Tap a verse");
    }
}

TEST(VerseLandscapeCard, ShowsAFewRowsThenMoreOnRequest)
{
    LandscapeCardPage shown(QStringLiteral("psalms"));
    EXPECT_EQ(shown.card->title(), "Verses to Study");
    EXPECT_EQ(shown.card->texts().caption, "150 chapters");
    EXPECT_EQ(shown.card->texts().footnote, "10 commentators cover this book");
    // The third place goes to 5:1, though it ranks eighth: a hidden gem is brought up among the
    // first rows, ahead of 1:3.
    EXPECT_EQ(landscapeCardReferences(*shown.card), QStringList({"1:1", "1:2", "5:1"}));
    EXPECT_EQ(shown.card->rows().at(2)->tagChip()->tag(), VerseTag::hiddenGem);
    // The rows appear before their texts, so the text needs a wait of its own.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !shown.card->rows().first()->verseText().isEmpty(); }));
    EXPECT_EQ(shown.card->rows().first()->verseText(), "Text of kjv psalms 1:1");
    EXPECT_EQ(shown.card->buttonTexts(), QStringList({"Show 15 more"}));
    // There are two gems: 5:1 is already on show, and 5:2, ranked last, is the one further down.
    EXPECT_EQ(shown.card->countLine(), "3 of 21 verses \u00b7 1 hidden gem further down");
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("verse-landscape-card"));

    shown.press(QStringLiteral("Show 15 more"));
    // The 3 first rows and 15 more make 18, which leaves 21 - 18 = 3 for the next button.
    EXPECT_EQ(shown.card->rows().size(), 18);
    EXPECT_EQ(shown.card->buttonTexts(), QStringList({"Show the last 3", "Show fewer"}));
    // 5:2 is the last of the 21, so it is still among the three rows not shown.
    EXPECT_EQ(shown.card->countLine(), "18 of 21 verses \u00b7 1 hidden gem further down");
    shown.press(QStringLiteral("Show the last 3"));
    EXPECT_EQ(shown.card->rows().size(), 21);
    EXPECT_EQ(shown.card->buttonTexts(), QStringList({"Show fewer"}));
    EXPECT_EQ(shown.card->countLine(), "All 21 verses shown");
    shown.press(QStringLiteral("Show fewer"));
    EXPECT_EQ(shown.card->rows().size(), 3);

    // Four verses: all at once, nothing more to ask for.
    LandscapeCardPage four(QStringLiteral("psalms"), 4);
    // Four is one more than the usual first three, and the card shows the fourth at once instead
    // of offering a button for it.
    EXPECT_EQ(four.card->rows().size(), 4);
    EXPECT_TRUE(four.card->buttonTexts().isEmpty());
    EXPECT_TRUE(four.card->countLine().isEmpty());
}

TEST(VerseLandscapeCard, OpensOneRowAtATimeAndStartsAgainForANewScope)
{
    LandscapeCardPage shown(QStringLiteral("psalms"));
    shown.tapRow(0);
    EXPECT_EQ(shown.card->expandedKey(), "1:1");
    ASSERT_TRUE(shown.card->rows().at(0)->expanded());
    ASSERT_NE(shown.card->rows().at(0)->expansion(), nullptr);
    // The row opens at once but its commentary loads afterwards, so the note can be read only
    // after this wait.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !shown.card->rows().at(0)->expansion()->isLoading(); }));
    EXPECT_EQ(shown.card->rows().at(0)->expansion()->noteText(), VerseCommentaryExpansion::kNoVoice);
    ASSERT_NE(shown.card->rows().at(0)->openButton(), nullptr);
    EXPECT_EQ(shown.card->rows().at(0)->openButton()->text(), "Open 1:1 in the reader");

    shown.tapRow(2);
    // One key holds the open row, so opening 5:1 closes 1:1 without a tap on it.
    EXPECT_EQ(shown.card->expandedKey(), "5:1");
    EXPECT_FALSE(shown.card->rows().at(0)->expanded());
    EXPECT_TRUE(shown.card->rows().at(2)->expanded());
    TestSupport::tapCentre(shown.card->rows().at(2)->openButton());
    // The navigator just records where it was sent, so the card stays on the page and the test can
    // go on.
    ASSERT_EQ(shown.navigator.locations.size(), 1);
    // Compares the beginning only, which leaves room for further parameters after the verse.
    EXPECT_TRUE(shown.navigator.locations.first().startsWith(QStringLiteral("/bible?book=psalms&chapter=5&verse=1")))
        << ss(shown.navigator.locations.first());
    shown.tapRow(2);
    EXPECT_EQ(shown.card->expandedKey(), std::nullopt);

    // Leaves a row open and the list extended, so that the new scope has both to reset.
    shown.tapRow(1);
    shown.press(QStringLiteral("Show 15 more"));
    shown.card->setScope(InsightsScope{QStringLiteral("psalms"), 1}, QStringLiteral("Psalms 1"));
    shown.settle();
    EXPECT_EQ(shown.card->expandedKey(), std::nullopt);
    // Chapter 1 has seven verses, so three rows show that the list went back to its short form.
    EXPECT_EQ(shown.card->rows().size(), 3);
    EXPECT_EQ(shown.card->texts().caption, "Psalms 1");
}
