// The widgets the passage picker embeds and the card beside it: topic colours and pills,
// commentator initials, the quote line's failure with its retry, and the preview box.

#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "features/study/presentation/widgets/passage_preview_box.h"
#include "features/study/presentation/widgets/passage_quote_line.h"
#include "shared/widgets/commentator_portrait.h"

#include "shared/state/app_colors.h"
#include "study_samples.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "utils/errors.h"
#include "utils/scheduler.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(PassagePickerWidgets, TopicColoursParseWithTheirAlphaOrFallBackToThePrimaryColour)
{
    const QColor primary = toQColor(AppColors::primary());
    // Six digits carry no alpha, so the colour comes out fully opaque.
    EXPECT_EQ(parseTopicColor(QStringLiteral("#3366CC")), QColor(0x33, 0x66, 0xCC, 0xFF));
    // With eight digits the alpha comes first: 80 is the alpha and 3366CC the colour. Reading it
    // as the last pair would give a different colour altogether.
    EXPECT_EQ(parseTopicColor(QStringLiteral("#803366CC")), QColor(0x33, 0x66, 0xCC, 0x80));
    // The leading # is required; a missing one, an empty string and digits that are not
    // hexadecimal all give the primary colour.
    EXPECT_EQ(parseTopicColor(QStringLiteral("3366CC")), primary);
    EXPECT_EQ(parseTopicColor(QString()), primary);
    EXPECT_EQ(parseTopicColor(QStringLiteral("#33GGCC")), primary);

    // The pill applies the same fallback, so a topic stored with an unusable colour still gets a
    // visible one.
    TopicPill pill(StudySamples::coloredTopic(QStringLiteral("Grace"), QStringLiteral("nonsense")));
    EXPECT_EQ(pill.color(), primary);
    EXPECT_EQ(pill.name(), "Grace");
    // The sum is 39. It is only a lower bound, so the check does not depend on how wide the font
    // draws the name.
    EXPECT_GT(pill.sizeHint().width(), 12 * 2 + 9 + 6);
}

TEST(PassagePickerWidgets, PortraitsShowTheInitialsOfTheFirstTwoCapitalisedWords)
{
    struct Case
    {
        const char *name;
        const char *initials;
    };
    // Words starting in lower case and signs such as "&" are passed over, so "Thomas of Aquinas"
    // gives TA. Later names are dropped once two initials are found. A digit counts as a start,
    // which makes "1 Clement" 1C, and a name with no usable word gives "?".
    const Case cases[] = {
        {"John Calvin", "JC"},
        {"Matthew Henry & Thomas Scott", "MH"},
        {"Augustine", "A"},
        {"Thomas of Aquinas", "TA"},
        {"the unknown scribe", "?"},
        {"", "?"},
        {"1 Clement", "1C"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CommentatorPortrait::initials(QString::fromUtf8(c.name)), QString::fromUtf8(c.initials)) << c.name;
    }
    // While an address loads, or after it failed, the initials stand in (a loopback port
    // that refuses).
    CommentatorPortrait remote(QStringLiteral("John Calvin"), QStringLiteral("http://127.0.0.1:9/calvin.png"), 22);
    // Read before any events are processed, so this sees the portrait while its address is still
    // loading.
    EXPECT_EQ(remote.shownInitials(), "JC");
    CommentatorPortrait missing(QStringLiteral("John Calvin"), QStringLiteral("/no/such/portrait.png"), 22);
    EXPECT_EQ(missing.shownInitials(), "JC");
}

TEST(PassagePickerWidgets, AFailedQuoteShowsItsReasonAndTryAgainAsksOnce)
{
    FakeScheduler scheduler;
    int asked = 0;
    // The fake fails whatever range is asked for, and counts its calls so that a retry which
    // fetched twice would be noticed.
    PassageQuoteController controller(
        [&asked](QString, QString, int, int, int) -> Task<PassageQuote> {
            ++asked;
            throw StateError(QStringLiteral("Pick at most 40 verses to compare."));
            // Never reached, but it makes the lambda a coroutine. The error therefore travels
            // through the returned task instead of being thrown straight at the caller.
            co_return PassageQuote();
        },
        scheduler);
    PassageQuoteLine line(&controller);
    EXPECT_EQ(line.shown(), PassageQuoteLine::Shown::nothing);
    // With nothing requested the line takes no height, so it leaves no gap in the layout.
    EXPECT_EQ(line.sizeHint().height(), 0);
    controller.request("john", "John", 3, 1, 60);
    // The loading state shows at once, before the fake scheduler has moved at all.
    EXPECT_EQ(line.shown(), PassageQuoteLine::Shown::loading);
    // The scheduler has to move past the wait before the quote is fetched, and the pumped events
    // then deliver the failure to the line.
    scheduler.advance(350ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(line.shown(), PassageQuoteLine::Shown::error);
    EXPECT_EQ(line.text(), "Pick at most 40 verses to compare.");
    // A retry goes through the same steps as a first request: loading at once, then a result after
    // the wait. It brings the total to two calls, one for the request and one for the click.
    line.retryButton()->click();
    EXPECT_EQ(line.shown(), PassageQuoteLine::Shown::loading);
    scheduler.advance(350ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(line.shown(), PassageQuoteLine::Shown::error);
}

TEST(PassagePickerWidgets, ThePreviewBoxShowsTheReferenceAndTheTrimmedTextOrSaysThereIsNone)
{
    BiblePassage passage = StudySamples::passage(QStringLiteral("john_3_16-17"), QStringLiteral("  16 For God so loved the world  "));
    // The heading is built from this reference, so verses 16 to 17 appear as "16-17".
    passage.reference = BibleReference{QStringLiteral("John"), 3, 16, 17};
    PassagePreviewBox box(passage, 132);
    EXPECT_EQ(box.height(), 132);
    EXPECT_EQ(box.referenceText(), "John 3:16-17");
    // Only the outer spaces go; the verse number inside the text stays.
    EXPECT_EQ(box.shownText(), "16 For God so loved the world");

    // Spaces and a line break count as no text, so the message takes their place while the box
    // keeps the height it was given.
    passage.text = QStringLiteral(" \n ");
    PassagePreviewBox empty(passage, 176);
    EXPECT_EQ(empty.height(), 176);
    EXPECT_EQ(empty.shownText(), "No verse text available.");
}
