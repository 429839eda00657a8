// What the app installs at start-up for the views one feature shows of another.

#include "bootstrap/feature_views.h"

#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/feature_views/analytics_views.h"
#include "shared/widgets/feature_views/analyze_views.h"
#include "shared/widgets/feature_views/atlas_views.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/feature_views/commentary_summary_views.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/feature_views/insights_views.h"
#include "shared/widgets/feature_views/library_views.h"
#include "shared/widgets/feature_views/reference_views.h"
#include "shared/widgets/feature_views/share_card_views.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/feature_views/topic_orbit_views.h"
#include "shared/widgets/feature_views/topic_views.h"
#include "shared/widgets/view_factory.h"

#include <gtest/gtest.h>

// Guards against a feature view that is declared but never given a builder at start-up. The list
// is kept by hand in alphabetical order, so a new view slot is covered only once it has a line
// here.
TEST(FeatureViewsTest, StartUpFillsEverySlotOfTheFeatureViews)
{
    // Has to run before the checks. It fills slots that belong to the program and not to this
    // test, so they stay filled for tests that run later in the same process.
    installFeatureViews();
    // EXPECT lets the test go on after an empty slot, so one run reports them all, and the
    // streamed name says which view is missing. Only the presence of a builder is checked; no view
    // is built.
    EXPECT_TRUE(ViewFactory<AboutSourceSectionsView>::installed()) << AboutSourceSectionsView::name;
    EXPECT_TRUE(ViewFactory<AiChatSheetView>::installed()) << AiChatSheetView::name;
    EXPECT_TRUE(ViewFactory<AnalyzeChipLaunchesView>::installed()) << AnalyzeChipLaunchesView::name;
    EXPECT_TRUE(ViewFactory<AtlasPlacesCardView>::installed()) << AtlasPlacesCardView::name;
    EXPECT_TRUE(ViewFactory<ChapterSummaryOpenView>::installed()) << ChapterSummaryOpenView::name;
    EXPECT_TRUE(ViewFactory<ChapterVoicesSheetView>::installed()) << ChapterVoicesSheetView::name;
    EXPECT_TRUE(ViewFactory<CommentatorChaptersCardView>::installed()) << CommentatorChaptersCardView::name;
    EXPECT_TRUE(ViewFactory<DevotionalStatsSheetView>::installed()) << DevotionalStatsSheetView::name;
    EXPECT_TRUE(ViewFactory<EmbeddedInsightsPageView>::installed()) << EmbeddedInsightsPageView::name;
    EXPECT_TRUE(ViewFactory<HymnPlayToggleView>::installed()) << HymnPlayToggleView::name;
    EXPECT_TRUE(ViewFactory<IsbeArticleCardView>::installed()) << IsbeArticleCardView::name;
    EXPECT_TRUE(ViewFactory<LexemeChapterLineView>::installed()) << LexemeChapterLineView::name;
    EXPECT_TRUE(ViewFactory<LexiconRichTextView>::installed()) << LexiconRichTextView::name;
    EXPECT_TRUE(ViewFactory<LibraryDownloadAllView>::installed()) << LibraryDownloadAllView::name;
    EXPECT_TRUE(ViewFactory<ReferenceWeightSheetView>::installed()) << ReferenceWeightSheetView::name;
    // The composer and the fonts have a slot each, as ViewFactory keeps its state per view type.
    // Filling one leaves the other empty.
    EXPECT_TRUE(ViewFactory<ShareCardComposerView>::installed()) << ShareCardComposerView::name;
    EXPECT_TRUE(ViewFactory<ShareCardFontsView>::installed()) << ShareCardFontsView::name;
    EXPECT_TRUE(ViewFactory<TextShareSheetView>::installed()) << TextShareSheetView::name;
    EXPECT_TRUE(ViewFactory<TopicAiScanView>::installed()) << TopicAiScanView::name;
    EXPECT_TRUE(ViewFactory<TopicsByReferenceRadarView>::installed()) << TopicsByReferenceRadarView::name;
    // The same goes for the choice and the sheet of translations: each needs its own installation.
    EXPECT_TRUE(ViewFactory<TranslationChoiceView>::installed()) << TranslationChoiceView::name;
    EXPECT_TRUE(ViewFactory<TranslationSheetView>::installed()) << TranslationSheetView::name;
    EXPECT_TRUE(ViewFactory<VerseActionsSheetView>::installed()) << VerseActionsSheetView::name;
    EXPECT_TRUE(ViewFactory<VerseTopicOrbitView>::installed()) << VerseTopicOrbitView::name;
}
