/*
 * Opens the share composer for forty verses of a scripted chapter and checks that the passage is
 * cut to what the card holds. The cut shows in three places that must agree: the reference, the
 * notice with the number of verses left out, and the link, which starts at the first verse.
 */
#include "features/bible/presentation/bible_passage_share.h"

#include "bootstrap/feature_views.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "scripted_bible_text.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_text_source.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "utils/scheduler.h"

#include <QLabel>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QStringList labelsOf(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

} // namespace

TEST(BiblePassageShareTest, ALongRangeIsCutToTheCardAndTheComposerSaysHowMuch)
{
    installFeatureViews();
    NavigatorWindow window;
    FakeScheduler scheduler;
    SnackHost::of(window.page).setScheduler(&scheduler);
    ScriptedBibleText text;
    BibleHeadingService headings;
    QList<BibleVerseData> verses;
    for (int v = 1; v <= 40; ++v) {
        BibleVerseData verse;
        verse.number = v;
        // Equal lengths make the cut easy to work out, while the letter changes from verse to
        // verse.
        verse.text = QString(60, QChar(u'a' + v % 26));
        verses.append(verse);
    }
    BibleVerseData empty;
    // Verse 41 belongs to the chapter but lies outside the range asked for, so it must not count
    // among those left out.
    empty.number = 41;
    verses.append(empty);
    text.chapters.insert("kjv:psalms:119", verses);

    // 60 characters a verse and a space: 14 verses make 853, a 15th would pass 900.
    fireAndForget(openVerseRangeShareComposer(QPointer<QWidget>(window.page), text, headings, "Psalms", "psalms", 119, "kjv", 40, 1));
    // The call above is not awaited, so the composer has to be waited for.
    TestSupport::waitFor([&] { return window.navigator.findChild<ShareCardComposer *>() != nullptr; });
    ShareCardComposer *composer = window.navigator.findChild<ShareCardComposer *>();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->content().reference, u"Psalms 119:1–14"_qs);
    EXPECT_EQ(composer->content().translation, "KJV");
    // 40 verses asked for less the 14 that fit leaves 26.
    EXPECT_TRUE(labelsOf(composer).contains(u"Trimmed to fit the card: Psalms 119:1–14. The last 26 verses didn't fit."_qs));
    const QUrl link(composer->content().link);
    EXPECT_EQ(link.path(), "/open");
    EXPECT_EQ(QUrlQuery(link).queryItemValue("verse"), "1");
}
