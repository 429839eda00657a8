// Grabs of the study, quiz, canon, links, review, lexicon, settings and download views in
// a light and a dark palette, the quiz bar in English and Spanish, with animations off, at
// pixel ratio 1 and 2, saved under the test binary's grabs/ folder to look at.

#include "fake_asset_pack_store.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "shared/platform/external_link.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/app_review_thanks_dialog.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/canon_distribution_card.h"
#include "shared/widgets/lexicon_online_notice.h"
#include "shared/widgets/quiz_result_bar.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/social_links_bar.h"
#include "shared/widgets/study_language_scope.h"
#include "study_samples.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using StudySamples::coloredTopic;
using StudySamples::lexiconEntry;

namespace {

// A dark panel for the links bar that sits on the welcome slide.
class DarkPanel : public QWidget
{
public:
    // The layout makes child a child of the panel, so the panel deletes it. The margins leave a
    // dark border showing around it.
    explicit DarkPanel(QWidget *child)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 14, 16, 14);
        layout->addWidget(child);
    }

protected:
    // Fills with a fixed colour rather than one from AppColors, so the panel is equally dark in
    // the light and the dark grabs.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x1B, 0x10, 0x33));
    }
};

// Starts from the shared sample and replaces the type alone, so the links made here differ from
// one another in nothing but their type.
ReferenceLink link(ReferenceType type)
{
    ReferenceLink value = StudySamples::reference(QStringLiteral("r"));
    value.type = type;
    return value;
}

// Kept alive while the grabs of a family are made.
struct Stores
{
    // All three start out as default built and get their state in the download fill, which is the
    // one place here that writes to them.
    FakeAssetPackStore idle;
    FakeAssetPackStore busy;
    FakeAssetPackStore failed;
};

// Returns recipes, not widgets: a name for the saved files, a page size and a function that fills
// a grid. The functions run later, and two of them hold stores or clock by reference, so both must
// outlive the list. Colours are read from AppColors when a fill runs, so the palette has to be
// applied before that.
QList<TestSupport::GalleryFamily> kitBFamilies(Stores &stores, const Clock &clock)
{
    return {
        {QStringLiteral("passage"), QSize(900, 420),
            [&clock](QGridLayout *grid, TickerProvider *ticker) {
                PassageCardView::Data full;
                full.passage = StudySamples::passage(QStringLiteral("john_3_16"),
                    QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should "
                                   "not perish, but have everlasting life."));
                full.topics = {coloredTopic("Grace", "#2ECC71"), coloredTopic("Love", "#E91E63"), coloredTopic("Faith", "#3498DB"),
                    coloredTopic("Hope", "#F39C12"), coloredTopic("Atonement", "#8E44AD")};
                // Parallel comes twice, so the five links cover four types and the card is given a
                // repeated one.
                full.references = {link(ReferenceType::parallel), link(ReferenceType::quotation), link(ReferenceType::parallel),
                    link(ReferenceType::fulfillment), link(ReferenceType::related)};
                full.noteCount = 3;
                // Three hours before the clock's present, 10,800,000 ms. Counting back from the
                // given clock keeps the distance the same on any day the test runs.
                full.lastActivity = clock.nowMs() - 3 * 3'600'000;
                TopicVerseWeight weight;
                // The weights come to 215 in all. The third label is not among the topics above,
                // so the card also gets a weight without a matching topic.
                weight.topics = {{QStringLiteral("Love"), 130, {}}, {QStringLiteral("Grace"), 55, {}},
                    {QStringLiteral("Eternal life and the promise"), 30, {}}};
                full.weight = weight;
                grid->addWidget(new PassageCardView(
                                    full, [] {}, [] {}, &clock, nullptr, ticker),
                    0, 0, Qt::AlignTop);
                // A copy of the full card's data, so whatever is not overwritten below is shared
                // by both cards. A field added to full turns up here as well.
                PassageCardView::Data ribbon = full;
                // Three spaces, not an empty string: the card has to deal with text that is
                // present but blank.
                ribbon.passage = StudySamples::passage(QStringLiteral("romans_8_28"), QStringLiteral("   "));
                // Replaces the sample's reference with a range, chapter 8 from verse 28 to 30.
                ribbon.passage.reference = BibleReference{QStringLiteral("Romans"), 8, 28, 30};
                ribbon.weight.reset();
                ribbon.topics = full.topics.mid(0, 3);
                ribbon.references = {link(ReferenceType::support)};
                ribbon.noteCount = 0;
                // Ten days are 864,000,000 ms, which an int still holds, but 25 days would be
                // 2,160,000,000 and overflow it. The LL keeps the product in 64 bits if the count
                // is raised.
                ribbon.lastActivity = clock.nowMs() - 10 * 86'400'000LL;
                // Passes null where the first card has its second callback, so the pair shows the
                // card with and without that handler.
                grid->addWidget(new PassageCardView(
                                    ribbon, [] {}, nullptr, &clock, nullptr, ticker),
                    0, 1, Qt::AlignTop);
                // Equal stretch shares the width evenly: 900 less 48 for margins and 20 for
                // spacing leaves 832, or 416 a column, unless a card's minimum asks for more.
                grid->setColumnStretch(0, 1);
                grid->setColumnStretch(1, 1);
            }},
        {QStringLiteral("quiz"), QSize(900, 420),
            [](QGridLayout *grid, TickerProvider *ticker) {
                for (int column = 0; column < 2; ++column) {
                    auto *screen = new QWidget;
                    // The scope goes on the container. The bars are built without a parent and
                    // become its children through addWidget, so they sit under the scope by the
                    // time the page is shown.
                    setStudyLanguageScope(screen, column == 0 ? StudyLanguage::en : StudyLanguage::es);
                    auto *stack = new QVBoxLayout(screen);
                    stack->setContentsMargins(0, 0, 0, 0);
                    stack->setSpacing(16);
                    QuizResultBar::Options right;
                    right.correct = true;
                    right.onWhy = [] {};
                    right.onContinue = [] {};
                    stack->addWidget(new QuizResultBar(right, nullptr, ticker));
                    // Copies the handlers from the right answer's options, so the two bars differ
                    // in the four fields set below.
                    QuizResultBar::Options wrong = right;
                    wrong.correct = false;
                    wrong.lastQuestion = true;
                    wrong.docked = true;
                    // Well over a hundred characters, so the grab shows what the bar does with an
                    // answer too long for a short line.
                    wrong.answer = QStringLiteral("Melchizedek, king of Salem and priest of the most high God, who met Abraham returning "
                                                  "from the slaughter of the kings and blessed him");
                    stack->addWidget(new QuizResultBar(wrong, nullptr, ticker));
                    QuizPushButton::Options disabled;
                    disabled.disabledBorder = AppColors::textMuted();
                    stack->addWidget(new QuizPushButton(QStringLiteral("Check"), AppColors::primary(), nullptr, disabled, nullptr, ticker));
                    grid->addWidget(screen, 0, column, Qt::AlignTop);
                }
            }},
        {QStringLiteral("canon"), QSize(760, 330),
            [](QGridLayout *grid, TickerProvider *frames) {
                // The counts add up to 87. The keys are lower-case book ids with hyphens, as in
                // 1-john, and have to match the ids used in the second card below.
                const CanonDistribution distribution = CanonDistribution::fromCounts({{"genesis", 9}, {"exodus", 4}, {"psalms", 12},
                    {"proverbs", 6}, {"song-of-solomon", 3}, {"isaiah", 7}, {"john", 21}, {"romans", 11}, {"1-john", 14}});
                CanonDistributionCard::Options options;
                options.distribution = distribution;
                // The same division that the books card lists, so the two cards show one
                // consistent state side by side.
                options.selectedDivision = BibleCanonDivision::wisdomPoetry;
                options.onDivision = [](BibleCanonDivision) {};
                options.onClear = [] {};
                grid->addWidget(new CanonDistributionCard(options, nullptr, frames), 0, 0, Qt::AlignTop);
                CanonDivisionBooksCard::Options books;
                books.division = BibleCanonDivision::wisdomPoetry;
                books.counts = distribution.booksOf(BibleCanonDivision::wisdomPoetry);
                // Leaves out song-of-solomon, which has a count of 3 above, so the card can meet a
                // book for which it was given no display name.
                books.displayNames = {{"psalms", "Psalms"}, {"proverbs", "Proverbs"}};
                books.selectedBookId = QStringLiteral("proverbs");
                books.onBook = [](const QString &) {};
                grid->addWidget(new CanonDivisionBooksCard(books), 0, 1, Qt::AlignTop);
            }},
        {QStringLiteral("links"), QSize(640, 320),
            [](QGridLayout *grid, TickerProvider *) {
                grid->addWidget(new SocialLinksBar(false, false), 0, 0);
                auto *narrow = new SocialLinksBar(false, false);
                narrow->setFixedWidth(90);
                grid->addWidget(narrow, 0, 1);
                grid->addWidget(new DarkPanel(new SocialLinksBar(true, true)), 1, 0);
                auto *squeezed = new SocialLinksBar(true, true);
                // The fixed width applies to the bar. The panel adds its margins of 16 on both
                // sides and so needs at least 202.
                squeezed->setFixedWidth(170);
                grid->addWidget(new DarkPanel(squeezed), 1, 1);
            }},
        {QStringLiteral("review"), QSize(420, 620),
            [](QGridLayout *grid, TickerProvider *ticker) {
                auto *content = new AppReviewThanksContent(nullptr, ticker);
                // The height depends on the width, so it is asked for the same 360 that is then
                // set. With two different numbers the content would be cut off or left with spare
                // room.
                content->setFixedSize(360, content->naturalHeight(360));
                grid->addWidget(content, 0, 0, Qt::AlignCenter);
            }},
        {QStringLiteral("lexicon"), QSize(640, 260),
            [](QGridLayout *grid, TickerProvider *) {
                grid->addWidget(new LexiconDividerRow(QStringLiteral("G0025")), 0, 0, 1, 2);
                grid->addWidget(new LexiconSourcePills({lexiconEntry("Strong's Greek"), lexiconEntry("Abbott-Smith (Brief)")}, 1,
                                    [](int) {}, {QStringLiteral("Encyclopedia")}),
                    1, 0, 1, 2);
                LexiconSources skipped;
                skipped.onlineState = OnlineLexiconState::skippedOffline;
                // Name is the one field filled in on these two sources; the others keep their
                // defaults.
                LexiconSourceConfig thayer;
                thayer.name = QStringLiteral("Thayer's Greek");
                LexiconSourceConfig lsj;
                lsj.name = QStringLiteral("LSJ (Liddell-Scott-Jones)");
                skipped.unavailableSources = {thayer, lsj};
                grid->addWidget(new LexiconOnlineNotice(skipped, [] {}), 2, 0, 1, 2);
                // Has no parent yet, and neither do its icons. The addLayout call below hands it
                // to the grid, which makes the icons children of the page.
                auto *icons = new QHBoxLayout;
                icons->addWidget(new LexiconIcon(AppColors::primary(), 28));
                icons->addWidget(new LexiconIcon(AppColors::textSecondary(), 20));
                icons->addStretch(1);
                grid->addLayout(icons, 3, 0);
            }},
        {QStringLiteral("settings"), QSize(760, 560),
            [](QGridLayout *grid, TickerProvider *ticker) {
                auto *column = new QVBoxLayout;
                column->setSpacing(0);
                column->addWidget(new SettingsSwitchRow(QStringLiteral("Daily reminder"), true, [](bool) {}));
                column->addWidget(new SettingsSwitchRow(QStringLiteral("Show verse numbers"), false, [](bool) {}));
                column->addWidget(new SettingsChoiceRow(
                    QStringLiteral("Translation"), QStringLiteral("New American Standard Bible, nineteen ninety-five edition"), [] {}));
                auto *search = new QHBoxLayout;
                // Starts with text in it, so the clear button beside it is shown next to a field
                // that has something to clear.
                auto *field = new QLineEdit(QStringLiteral("grace"));
                search->addWidget(field, 1);
                search->addWidget(new SearchClearButton(field));
                column->addSpacing(10);
                column->addLayout(search);
                column->addSpacing(10);
                ReferenceSelectionBar::Options on;
                // Three lies inside the range of 2 to 6 that the hint names, and an action handler
                // is set, so this is the bar in its ready state.
                on.selectedCount = 3;
                on.hint = QStringLiteral("Choose 2\u20136 references to compare");
                on.actionLabel = QStringLiteral("Synthesize");
                on.onCancel = [] {};
                on.onAction = [] {};
                on.topBorderWidth = 3;
                on.bottomPadding = 14;
                on.highlight = true;
                column->addWidget(new ReferenceSelectionBar(on, nullptr, ticker));
                // Inherits onCancel and highlight from the ready bar; the six fields below are
                // what sets it apart.
                ReferenceSelectionBar::Options off = on;
                off.selectedCount = 1;
                off.hint = QStringLiteral("Choose 2\u20136 references");
                off.actionLabel = QStringLiteral("Analyze together");
                // One selected reference is below the two the hint asks for, so the handler copied
                // from the ready bar is taken out again.
                off.onAction = nullptr;
                off.topBorderWidth = 1;
                off.bottomPadding = 16;
                column->addWidget(new ReferenceSelectionBar(off, nullptr, ticker));
                // Takes up the height left over, which keeps the rows packed at the top instead of
                // spread down the page.
                column->addStretch(1);
                grid->addLayout(column, 0, 0);
                grid->addWidget(
                    new InstallRequiredEmptyState(QStringLiteral("music_note"), QStringLiteral("No hymnals installed"),
                        QStringLiteral("Download a hymnal from the Library to sing along."), QStringLiteral("Open Library"), [] {}),
                    0, 1);
                // Splits the width 3 to 2: 760 less 48 and 20 leaves 692, about 415 for the rows
                // and 277 for the empty state, as far as minimum widths allow.
                grid->setColumnStretch(0, 3);
                grid->setColumnStretch(1, 2);
            }},
        {QStringLiteral("download"), QSize(760, 420),
            [&stores](QGridLayout *grid, TickerProvider *ticker) {
                const AssetPack lexicon{.id = QStringLiteral("lexicon-data"), .title = QStringLiteral("Lexicon data")};
                const AssetPack maps{.id = QStringLiteral("maps"), .title = QStringLiteral("Bible maps")};
                // Gives the three stores the same two packs first, so that what is set after the
                // loop is the whole difference between them.
                for (FakeAssetPackStore *store : {&stores.idle, &stores.busy, &stores.failed}) {
                    store->isLoaded = true;
                    store->catalogue = {lexicon, maps};
                }
                stores.busy.isDownloading = true;
                // The pack under way is maps while the card on this store is for the lexicon, so
                // this is the case where another pack holds the download.
                stores.busy.currentPack = maps;
                stores.busy.currentProgress = 0.4567;
                stores.failed.failed = {lexicon.id};
                grid->addWidget(
                    new AssetPackProgressCard(stores.idle, lexicon, QStringLiteral("Word study needs the lexicons on this device.")), 0, 0,
                    Qt::AlignTop);
                grid->addWidget(new AssetPackProgressCard(stores.busy, lexicon, QString(), nullptr, ticker), 0, 1, Qt::AlignTop);
                // Names no pack, unlike the two cards before it, so the card has to go by what the
                // store reports. The lexicon is marked as failed there.
                grid->addWidget(new AssetPackProgressCard(stores.failed, std::nullopt, QString()), 1, 0, Qt::AlignTop);
            }},
    };
}

} // namespace

// Builds a fresh page for each pair of palette and family, lets it settle, renders it at both
// ratios, saves the two images and compares them.
TEST(UiKitBGallery, EveryFamilyInTwoPalettesAtTwoScales)
{
    // Stays in force to the end of the test, so the pages are built and drawn with motion off. The
    // ticker below is never advanced either, which keeps the grabs repeatable.
    ScopedMotionPolicy still(false);
    // Both functions just return false, so a link that is followed during the test starts no
    // browser.
    ScopedExternalLinkOpener noBrowser(ExternalLinkOpener{[](const QUrl &) { return false; }, [](const QUrl &) { return false; }});
    ManualTickerProvider frames;
    FakeClock clock;
    for (const char *paletteId : {"light", "dark"}) {
        // Has to come before the fills, which read colours such as AppColors::primary() while they
        // build their widgets.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(paletteId)));
        // New stores for each palette, so the states set by the download fill do not carry over.
        // They are declared outside the family loop and so outlive the pages whose cards use them.
        auto stores = std::make_unique<Stores>();
        for (const TestSupport::GalleryFamily &family : kitBFamilies(*stores, clock)) {
            // Lives on the stack and owns the grid and the widgets put in it, so the whole family
            // is gone before the next one is built.
            TestSupport::PalettePage page;
            auto *grid = new QGridLayout(&page);
            grid->setContentsMargins(24, 24, 24, 24);
            grid->setSpacing(20);
            family.fill(grid, &frames);
            page.resize(family.size);
            page.show();
            // Two frames, so that work queued during the first, such as a new layout, can still
            // run before the grab.
            TestSupport::pumpFrame();
            TestSupport::pumpFrame();
            const QString name = QStringLiteral("kitb-%1-%2").arg(family.name, QString::fromLatin1(paletteId));
            // Both images come from the same page with no frame pumped in between, so they differ
            // by pixel ratio and not by state.
            const QImage one = TestSupport::renderWidget(&page, 1.0);
            const QImage two = TestSupport::renderWidget(&page, 2.0);
            TestSupport::saveGrab(one, name);
            TestSupport::saveGrab(two, name + QStringLiteral("@2x"));
            // An EXPECT lets the remaining families run after a mismatch, and the name, for
            // example kitb-quiz-dark, tells which one it was.
            EXPECT_LT(TestSupport::scaleDifference(one, two), 10.0) << name.toStdString();
        }
    }
    // The palette is shared by the whole program, so it is put back for the tests that run after
    // this one.
    AppColors::resetToInitial();
}
