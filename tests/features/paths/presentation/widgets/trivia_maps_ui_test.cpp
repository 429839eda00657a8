// The trivia maps and hub views: book bands (kickers, languages, the coming-soon, walked
// and current states, the picture beside the preview), level bands (where the path and
// its leads stand, the art's side and size, the header), the stats tiles and badges, the
// journey strip's two forms and the two-page grid, the hero, the journey map and the
// walk-complete card, the hub's column and two pages; with grabs of each.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_achievements.h"
#include "features/paths/domain/trivia_index.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_hub_tools.h"
#include "features/paths/presentation/widgets/trivia_hub_views.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "features/paths/presentation/widgets/trivia_trail_painters.h"
#include "features/plates/presentation/widgets/plate_thumb.h"
#include "services/asset_packs/asset_pack.h"
#include "services/asset_packs/asset_packs.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <numeric>

namespace {

const CanonBook kGenesis{QStringLiteral("genesis"), QStringLiteral("Genesis"), 50};

QList<int> mapChapters(int from, int to)
{
    QList<int> chapters;
    for (int c = from; c <= to; ++c) {
        chapters.append(c);
    }
    return chapters;
}

TriviaChapterMap walkedMap(const QString &bookId, const QList<int> &chapters)
{
    TriviaChapterMap map;
    for (const int chapter : chapters) {
        TriviaChapterResult result;
        result.best = 4;
        result.total = 5;
        result.runs = 1;
        map.insert(triviaChapterKey(bookId, chapter), result);
    }
    return map;
}

// A small canon and bank: Genesis with 20 trivia chapters (4 walked), Exodus walked, Ruth
// without trivia, Matthew and Jude in the New Testament.
struct HubFixture
{
    QList<CanonBook> books{kGenesis, {QStringLiteral("exodus"), QStringLiteral("Exodus"), 40},
        {QStringLiteral("ruth"), QStringLiteral("Ruth"), 4}, {QStringLiteral("matthew"), QStringLiteral("Matthew"), 28},
        {QStringLiteral("jude"), QStringLiteral("Jude"), 1}};
    TriviaIndex index;
    TriviaChapterMap store;

    HubFixture()
    {
        add(QStringLiteral("genesis"), mapChapters(1, 20));
        add(QStringLiteral("exodus"), mapChapters(1, 6));
        add(QStringLiteral("matthew"), mapChapters(1, 9));
        add(QStringLiteral("jude"), {1});
        store = walkedMap(QStringLiteral("genesis"), {1, 2, 3, 4});
        store.insert(walkedMap(QStringLiteral("exodus"), mapChapters(1, 6)));
    }
    void add(const QString &id, const QList<int> &chapters)
    {
        index.bookOrder.append(id);
        TriviaChapterCounts counts;
        for (const int c : chapters) {
            counts.append({c, 6});
        }
        index.books.insert(id, counts);
    }
};

std::optional<int> firstUnfinished(const QString &bookId, const QList<int> &chapters, const TriviaChapterMap &store)
{
    for (const int chapter : chapters) {
        if (!store.value(triviaChapterKey(bookId, chapter)).isDone()) {
            return chapter;
        }
    }
    return std::nullopt;
}

TriviaBookBand::Inputs bandInputs(const CanonBook &book, int number, QList<int> chapters, TriviaChapterMap store, bool current)
{
    TriviaBookBand::Inputs inputs;
    inputs.book = book;
    inputs.number = number;
    inputs.chapters = chapters;
    inputs.store = store;
    inputs.isCurrent = current;
    inputs.currentChapter = firstUnfinished(book.id, chapters, store);
    return inputs;
}

QList<TriviaNodeState> nodeStates(const QList<TriviaChapterNode *> &nodes)
{
    QList<TriviaNodeState> states;
    for (const TriviaChapterNode *node : nodes) {
        states.append(node->spec().state);
    }
    return states;
}

QList<int> nodeChapters(const QList<TriviaChapterNode *> &nodes)
{
    QList<int> chapters;
    for (const TriviaChapterNode *node : nodes) {
        chapters.append(node->spec().chapter);
    }
    return chapters;
}

// A plate whose picture the installed plates pack holds: a painted fixture image.
PlateEntry fixturePlate()
{
    PlateEntry plate;
    plate.source = QStringLiteral("fixture");
    plate.sourceId = QStringLiteral("creation");
    plate.title = QStringLiteral("The Creation");
    plate.artist = QStringLiteral("Fixture Painter");
    plate.dateText = QStringLiteral("c. 1650");
    const QString dir = AssetPacks::packDir(*packById(QStringLiteral("plates")));
    QDir().mkpath(dir + QStringLiteral("/assets/plates/thumbs"));
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor(0xF2, 0xC1, 0x6B));
    sky.setColorAt(1, QColor(0x3B, 0x5B, 0x8C));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x2E, 0x5E, 0x3A));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(-80, 150, 480, 200));
    painter.setBrush(QColor(0xFF, 0xF4, 0xD0));
    painter.drawEllipse(QRectF(200, 40, 60, 60));
    painter.end();
    image.save(dir + QLatin1Char('/') + plate.thumbAsset());
    return plate;
}

class TriviaMapsUiTest : public ::testing::Test
{
protected:
    void SetUp() override { installFeatureViews(); }
    void TearDown() override { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark"))); }
};

} // namespace

TEST_F(TriviaMapsUiTest, BookBandsShowTheirNumberNameAndProgressInTheStudyLanguage)
{
    const HubFixture fixture;
    struct Case
    {
        int number;
        StudyLanguage language;
        const char *kicker;
        const char *name;
        Color tint;
    };
    const Case cases[] = {
        {3, StudyLanguage::en, "BOOK 03", "Genesis", kPathPalette[2]},
        {10, StudyLanguage::en, "BOOK 10", "Genesis", kPathPalette[0]},
        {19, StudyLanguage::en, "BOOK 19", "Genesis", kPathPalette[0]},
        {3, StudyLanguage::es, "LIBRO 03", "Génesis", kPathPalette[2]},
    };
    for (const Case &c : cases) {
        QWidget scope;
        StudyLanguageScope::set(&scope, c.language);
        auto *band = new TriviaBookBand(bandInputs(kGenesis, c.number, mapChapters(1, 20), fixture.store, false), &scope);
        EXPECT_EQ(band->kickerText(), QString::fromUtf8(c.kicker));
        EXPECT_EQ(band->nameText(), QString::fromUtf8(c.name));
        EXPECT_EQ(band->tint().tint, c.tint) << c.number;
        EXPECT_EQ(band->status().text, QStringLiteral("4 / 20"));
    }
}

TEST_F(TriviaMapsUiTest, ABookWithoutTriviaIsAHeaderThatSaysComingSoonAndTakesNoTap)
{
    int opens = 0;
    QWidget scope;
    auto inputs = bandInputs({QStringLiteral("ruth"), QStringLiteral("Ruth"), 4}, 8, {}, {}, false);
    inputs.onOpen = [&](std::optional<QRectF>) { ++opens; };
    auto *band = new TriviaBookBand(inputs, &scope);
    scope.resize(390, 300);
    band->setGeometry(0, 0, 390, band->sizeHint().height());
    scope.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(band->status().kind, TriviaBookStatus::Kind::comingSoon);
    EXPECT_EQ(band->status().text, QStringLiteral("Coming soon"));
    EXPECT_FALSE(band->status().tappable) << "no chevron";
    EXPECT_EQ(band->body(), nullptr);
    EXPECT_EQ(band->height(), int(TriviaBookBand::headerHeight()));
    TestSupport::tapCentre(band->header());
    EXPECT_EQ(opens, 0);
}

TEST_F(TriviaMapsUiTest, TheCurrentBandPlaysFromItsNodesAndOpensFromItsHeaderWithTheBandsRectangle)
{
    const HubFixture fixture;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    std::optional<QRectF> opened;
    std::pair<int, std::optional<QRectF>> played{0, std::nullopt};
    auto inputs = bandInputs(kGenesis, 1, mapChapters(1, 20), fixture.store, true);
    inputs.onOpen = [&](std::optional<QRectF> origin) { opened = origin; };
    inputs.onPlay = [&](int chapter, std::optional<QRectF> origin) { played = {chapter, origin}; };
    auto *band = new TriviaBookBand(inputs);
    column->addWidget(band);
    window.resize(390, 260);
    window.show();
    TestSupport::pumpFrame();

    ASSERT_NE(band->chapterPath(), nullptr);
    EXPECT_EQ(nodeChapters(band->chapterPath()->nodes()), (QList<int>{4, 5, 6, 7}));
    EXPECT_EQ(nodeStates(band->chapterPath()->nodes()),
        (QList<TriviaNodeState>{TriviaNodeState::done, TriviaNodeState::current, TriviaNodeState::open, TriviaNodeState::open}));
    EXPECT_EQ(band->plate(), nullptr);
    const QRectF box = band->chapterPath()->box();
    EXPECT_NEAR(box.left(), 14, 0.5) << "without a plate the path spans the body";
    EXPECT_NEAR(box.right(), band->width() - 14, 0.5);

    band->chapterPath()->nodes().at(1)->tap();
    EXPECT_EQ(played.first, 5);
    ASSERT_TRUE(played.second);
    EXPECT_EQ(played.second->size(), QSizeF(44, 44));

    TestSupport::tapCentre(band->header());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), QSizeF(band->size())) << "the header hands on the band's rectangle, not its own";
}

TEST_F(TriviaMapsUiTest, OtherBandsShowNoCurrentNodeAndAWalkedBandItsLastFourJoinedInGreen)
{
    const HubFixture fixture;
    QWidget scope;
    auto *other = new TriviaBookBand(bandInputs(kGenesis, 1, mapChapters(1, 20), fixture.store, false), &scope);
    EXPECT_EQ(nodeChapters(other->chapterPath()->nodes()), (QList<int>{4, 5, 6, 7})) << "the window still sits around chapter 5";
    EXPECT_FALSE(nodeStates(other->chapterPath()->nodes()).contains(TriviaNodeState::current));

    const CanonBook exodus{QStringLiteral("exodus"), QStringLiteral("Exodus"), 40};
    auto *walked = new TriviaBookBand(bandInputs(exodus, 2, mapChapters(1, 6), fixture.store, false), &scope);
    EXPECT_EQ(walked->status().kind, TriviaBookStatus::Kind::walked);
    EXPECT_EQ(nodeChapters(walked->chapterPath()->nodes()), (QList<int>{3, 4, 5, 6}));
    EXPECT_EQ(nodeStates(walked->chapterPath()->nodes()), QList<TriviaNodeState>(4, TriviaNodeState::done));
}

TEST_F(TriviaMapsUiTest, APlateStandsBesideThePathWithItsCreditAndOpensTheJourney)
{
    const HubFixture fixture;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    int opens = 0;
    auto inputs = bandInputs(kGenesis, 1, mapChapters(1, 20), fixture.store, true);
    inputs.plate = fixturePlate();
    inputs.onOpen = [&](std::optional<QRectF>) { ++opens; };
    auto *band = new TriviaBookBand(inputs);
    column->addWidget(band);
    window.resize(400, 260);
    window.show();
    TestSupport::pumpFrame();
    ASSERT_NE(band->plate(), nullptr);
    EXPECT_EQ(band->plate()->creditText(), QStringLiteral("Fixture Painter, c. 1650"));
    auto *thumb = qobject_cast<PlateThumb *>(band->plate()->thumb());
    ASSERT_NE(thumb, nullptr);
    EXPECT_TRUE(TestSupport::waitFor([&] { return thumb->showsImage(); }));
    EXPECT_NEAR(band->plate()->width(), band->width() * 11.0 / 20, 1);
    EXPECT_NEAR(band->chapterPath()->box().left(), band->plate()->width() + 14, 1);
    TestSupport::tapCentre(band->plate());
    EXPECT_EQ(opens, 1);

    PlateEntry missing = *inputs.plate;
    missing.sourceId = QStringLiteral("not-there");
    PlateThumb placeholder(missing, std::nullopt, PlateThumb::Fit::cover, QPointF(0, -1), new QWidget);
    EXPECT_FALSE(placeholder.showsImage());
    EXPECT_NE(placeholder.placeholder(), nullptr);
}

TEST_F(TriviaMapsUiTest, LevelBandsPlaceTheirPathArtAndLeadsByLevelAndPosition)
{
    const HubFixture fixture;
    QWidget scope;
    scope.resize(400, 600);
    scope.show();
    const auto level = [&](int number, QList<int> chapters, bool current, bool connected, bool hasNext, std::optional<double> height = {}) {
        TriviaLevelBand::Inputs inputs;
        inputs.bookId = kGenesis.id;
        inputs.number = 1;
        inputs.level = number;
        inputs.chapters = chapters;
        inputs.store = fixture.store;
        inputs.isCurrentLevel = current;
        inputs.currentChapter = 5;
        inputs.connected = connected;
        inputs.hasNext = hasNext;
        inputs.height = height;
        inputs.plate = fixturePlate();
        inputs.title = QStringLiteral("Creation");
        auto *band = new TriviaLevelBand(inputs, &scope);
        band->resize(400, band->sizeHint().height());
        band->show();
        return band;
    };

    TriviaLevelBand *single = level(3, {9}, false, true, false);
    const QRectF singleBox = single->path()->box();
    const QPointF centre = singleBox.topLeft() + single->path()->centres().first();
    EXPECT_NEAR(centre.x(), singleBox.center().x(), 0.01);
    EXPECT_NEAR(centre.y(), singleBox.center().y(), 0.01) << "one chapter sits in the middle of the path's box";

    TriviaLevelBand *first = level(1, {1, 2, 3, 4}, false, true, true);
    TriviaLevelBand *current = level(2, {5, 6, 7, 8}, true, true, true);
    TriviaLevelBand *last = level(3, {9, 10}, false, true, false);
    EXPECT_EQ(first->path()->inputs().leadIn, 0);
    EXPECT_EQ(first->path()->inputs().leadOut, 34);
    EXPECT_EQ(current->path()->topInset(), 30);
    EXPECT_EQ(current->path()->inputs().leadIn, 4);
    EXPECT_NEAR(current->path()->box().top() - current->panelRect().top(), 4, 0.01);
    EXPECT_EQ(first->path()->topInset(), 0);
    EXPECT_NEAR(first->path()->box().top() - first->panelRect().top(), 34, 0.01);
    EXPECT_EQ(last->path()->inputs().leadOut, 0);
    TriviaLevelBand *grid = level(2, {5, 6, 7, 8}, true, false, true);
    EXPECT_EQ(grid->path()->inputs().leadIn, 0);
    EXPECT_EQ(grid->path()->inputs().leadOut, 0);

    // Odd levels start at the right edge with the art on the left; even ones the reverse.
    EXPECT_FALSE(first->mirrored());
    EXPECT_NEAR(first->path()->centres().first().x(), first->path()->box().width() - 25, 0.01);
    EXPECT_LT(first->art()->geometry().center().x(), first->width() / 2);
    EXPECT_TRUE(current->mirrored());
    EXPECT_NEAR(current->path()->centres().first().x(), 25, 0.01);
    EXPECT_GT(current->art()->geometry().center().x(), current->width() / 2);

    EXPECT_NEAR(level(1, {1}, false, true, false, 360)->artDiameter(), 151.84, 1e-9);
    EXPECT_NEAR(level(1, {1}, false, true, false, 220)->artDiameter(), 140, 1e-9);
    EXPECT_NEAR(first->artDiameter(), 183.04, 1e-9);

    // Only the current level's chapter shows its "Play" bubble.
    EXPECT_NE(current->path()->nodes().at(0)->bubble(), nullptr);
    EXPECT_EQ(first->path()->nodes().at(0)->spec().headroom, 0);
}

TEST_F(TriviaMapsUiTest, TheLevelHeaderNamesTitleRangeAndLevelInBothLanguages)
{
    const Color panel = pathPanel(kPathPalette[0]);
    QWidget english;
    TriviaLevelHeader titled({1, 2, 3, 4}, 2, QStringLiteral("Creation"), panel, true, &english);
    EXPECT_EQ(titled.titleText().title, QStringLiteral("Creation"));
    EXPECT_EQ(titled.titleText().range, QStringLiteral("Chapters 1–4"));
    EXPECT_EQ(titled.levelText(), QStringLiteral("Level 2"));
    EXPECT_EQ(titled.barColour(), triviaLevelHeaderColour(panel, true));
    TriviaLevelHeader bare({5}, 2, std::nullopt, panel, false, &english);
    EXPECT_TRUE(bare.titleText().title.isEmpty());
    EXPECT_EQ(bare.titleText().range, QStringLiteral("Chapter 5"));
    QWidget spanish;
    StudyLanguageScope::set(&spanish, StudyLanguage::es);
    TriviaLevelHeader nivel({1, 2}, 2, QStringLiteral("  "), panel, false, &spanish);
    EXPECT_EQ(nivel.levelText(), QStringLiteral("Nivel 2"));
    EXPECT_TRUE(nivel.titleText().title.isEmpty()) << "a blank title counts as none";
}

TEST_F(TriviaMapsUiTest, StatsTilesAndBadgesShowTheRecordAndOnlyReviewWhenSomethingWasMissed)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    TriviaStats stats;
    stats.answered = 3;
    stats.correct = 2;
    int reviews = 0;
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *none = new TriviaStatsRow(stats, 0, [&] { ++reviews; });
    auto *some = new TriviaStatsRow(stats, 1, [&] { ++reviews; });
    column->addWidget(none);
    column->addWidget(some);
    window.resize(390, 200);
    window.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(none->tile(1)->value(), QStringLiteral("67%"));
    EXPECT_EQ(none->tile(2)->label(), QStringLiteral("Missed"));
    EXPECT_FALSE(none->tile(2)->tappable());
    EXPECT_EQ(none->tile(2)->labelColour(), AppColors::textMuted());
    TestSupport::tapCentre(none->tile(2));
    EXPECT_EQ(reviews, 0);
    EXPECT_EQ(some->tile(2)->label(), QStringLiteral("Review missed"));
    EXPECT_TRUE(some->tile(2)->tappable());
    EXPECT_EQ(some->tile(2)->labelColour(), accentOn(AppColors::surface()));
    TestSupport::tapCentre(some->tile(2));
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(none->tile(0)->width(), none->tile(2)->width());
    EXPECT_EQ(none->tile(1)->x() - none->tile(0)->geometry().right() - 1, 8);

    TriviaAchievementStrip strip({{QStringLiteral("First chapter"), QStringLiteral("Finish a chapter quiz"), true},
        {QStringLiteral("Ten chapters"), QStringLiteral("Finish ten chapter quizzes"), false}});
    ASSERT_EQ(strip.badges().size(), 2);
    EXPECT_EQ(strip.badges()[0]->shownText(), QStringLiteral("First chapter"));
    EXPECT_EQ(strip.badges()[0]->toolTip(), QStringLiteral("Finish a chapter quiz"));
    EXPECT_EQ(strip.badges()[1]->shownText(), QStringLiteral("Finish ten chapter quizzes"));
    EXPECT_EQ(strip.badges()[1]->toolTip(), QStringLiteral("Finish ten chapter quizzes"));

    QWidget spanish;
    StudyLanguageScope::set(&spanish, StudyLanguage::es);
    auto *spanishRow = new TriviaStatsRow(TriviaStats{}, 2, {}, &spanish);
    EXPECT_EQ(spanishRow->tile(0)->label(), QStringLiteral("Respondidas"));
    EXPECT_EQ(spanishRow->tile(1)->label(), QStringLiteral("Aciertos"));
    EXPECT_EQ(spanishRow->tile(1)->value(), QStringLiteral("—"));
    EXPECT_EQ(spanishRow->tile(2)->label(), QStringLiteral("Repasar falladas"));
}

TEST_F(TriviaMapsUiTest, TheStripGoesFromTheHubAndLeadsBackFromTheJourney)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    std::optional<QRectF> went;
    int backs = 0;
    TriviaJourneyStrip::Inputs hub{kGenesis, 1, 4, 50, {}, [&](std::optional<QRectF> origin) { went = origin; }};
    TriviaJourneyStrip::Inputs journey{kGenesis, 1, 4, 50, [&] { ++backs; }, {}};
    auto *hubStrip = new TriviaJourneyStrip(hub);
    auto *journeyStrip = new TriviaJourneyStrip(journey);
    auto *empty = new TriviaJourneyStrip({{QStringLiteral("ruth"), QStringLiteral("Ruth"), 4}, 8, 0, 0, {}, {}});
    column->addWidget(hubStrip);
    column->addWidget(journeyStrip);
    column->addWidget(empty);
    window.resize(390, 600);
    window.show();
    TestSupport::pumpFrame();

    EXPECT_EQ(hubStrip->backRow(), nullptr);
    EXPECT_EQ(hubStrip->kickerText(), QStringLiteral("BOOK 01 · JOURNEY"));
    EXPECT_EQ(hubStrip->progressText(), QStringLiteral("4 of 50 chapters finished"));
    EXPECT_EQ(hubStrip->surface()->accessibleName(), QStringLiteral("Open the Genesis journey"));
    TestSupport::tapCentre(hubStrip->surface());
    ASSERT_TRUE(went);
    EXPECT_EQ(went->size(), QSizeF(hubStrip->size()));

    ASSERT_NE(journeyStrip->backRow(), nullptr);
    EXPECT_FALSE(journeyStrip->hasGoButton());
    EXPECT_FALSE(journeyStrip->surface()->hasAction()) << "the journey's strip takes no tap";
    journeyStrip->backButton()->click();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(journeyStrip->backButton()->toolTip(), QStringLiteral("Back"));

    EXPECT_EQ(empty->progressText(), QStringLiteral("0 of 0 chapters finished"));
    EXPECT_EQ(empty->barFraction(), 0);

    QWidget spanish;
    StudyLanguageScope::set(&spanish, StudyLanguage::es);
    TriviaJourneyStrip spanishStrip(hub, &spanish);
    EXPECT_EQ(spanishStrip.kickerText(), QStringLiteral("LIBRO 01 · RECORRIDO"));
    EXPECT_EQ(spanishStrip.goLabel(), QStringLiteral("Abrir el recorrido de Génesis"));
}

TEST_F(TriviaMapsUiTest, TheHubStripsWashAndGoDiscMoveOver130Ms)
{
    const ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    TriviaJourneyStrip strip({kGenesis, 1, 4, 50, {}, [](std::optional<QRectF>) {}}, nullptr, &frames);
    strip.resize(390, strip.sizeHint().height());
    strip.show();
    TestSupport::pumpFrame();
    PressBounce *surface = strip.surface();
    const QPointF inside(20, 20);
    EXPECT_EQ(strip.washOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(strip.goFill(), 0.16);

    QEnterEvent enter(inside, surface->mapToGlobal(inside), surface->mapToGlobal(inside));
    QCoreApplication::sendEvent(surface, &enter);
    frames.advance(std::chrono::milliseconds(60));
    EXPECT_GT(strip.washOpacity(), 0.0) << "the wash moves, it does not switch";
    EXPECT_LT(strip.washOpacity(), 0.05);
    frames.advanceInFrames(std::chrono::milliseconds(130));
    EXPECT_NEAR(strip.washOpacity(), 0.05, 1e-9);
    EXPECT_NEAR(strip.goFill(), 0.3, 1e-9);

    TestSupport::sendMouse(surface, QEvent::MouseButtonPress, inside);
    frames.advance(std::chrono::milliseconds(60));
    EXPECT_GT(strip.goSlide(), 0.0);
    EXPECT_LT(strip.goSlide(), 0.18);
    frames.advanceInFrames(std::chrono::milliseconds(130));
    EXPECT_NEAR(strip.goSlide(), 0.18, 1e-9);
    EXPECT_NEAR(strip.washOpacity(), 0.1, 1e-9);

    TestSupport::sendMouse(surface, QEvent::MouseButtonRelease, inside, Qt::NoButton);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(surface, &leave);
    frames.advanceInFrames(std::chrono::milliseconds(130));
    EXPECT_EQ(strip.goSlide(), 0.0);
    EXPECT_EQ(strip.washOpacity(), 0.0);
    EXPECT_DOUBLE_EQ(strip.goFill(), 0.16);

    TriviaJourneyStrip journey({kGenesis, 1, 4, 50, [] {}, {}}, nullptr, &frames);
    QCoreApplication::sendEvent(journey.surface(), &enter);
    frames.advanceInFrames(std::chrono::milliseconds(130));
    EXPECT_EQ(journey.washOpacity(), 0.0) << "the journey's strip takes no tap and shows no wash";
}

TEST_F(TriviaMapsUiTest, TheTwoPageGridPairsLevelsBeyondTheHingeWithoutLeads)
{
    const HubFixture fixture;
    const QList<QList<int>> levels{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    QList<TriviaLevelBand *> built;
    TriviaJourneyDuoGrid grid(
        levels,
        [&](int index, double height) {
            TriviaLevelBand::Inputs inputs;
            inputs.bookId = kGenesis.id;
            inputs.level = index + 1;
            inputs.chapters = levels.at(index);
            inputs.store = fixture.store;
            inputs.height = height;
            inputs.hasNext = index + 1 < levels.size();
            inputs.connected = false;
            auto *band = new TriviaLevelBand(inputs);
            built.append(band);
            return band;
        },
        nullptr,
        [] {
            return std::optional<ShellPageBeyond>(ShellPageBeyond{24, 500});
        });
    grid.resize(1024, 1400);
    grid.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.farWidth(), 500);
    EXPECT_EQ(grid.hingeGap(), 24);
    const auto [near0, far0] = grid.rowCards(0);
    ASSERT_NE(near0, nullptr);
    ASSERT_NE(far0, nullptr);
    // The rows span the list's viewport (the window less the scroll bar).
    const int rowWidth = grid.list()->viewport()->width();
    EXPECT_EQ(near0->x(), 20);
    EXPECT_EQ(near0->width(), rowWidth - 500 - 20 - 12);
    EXPECT_EQ(far0->x(), rowWidth - 500 + 24 + 12);
    EXPECT_EQ(far0->width(), 500 - 24 - 12 - 20);
    const auto [near1, far1] = grid.rowCards(1);
    ASSERT_NE(near1, nullptr);
    EXPECT_EQ(far1, nullptr) << "an odd last level leaves the far side empty";
    // Rows stand one panel and header apart, 12 between them, so the grid scrolls.
    EXPECT_EQ(grid.list()->rowAt(1)->y() - grid.list()->rowAt(0)->y(), 46 + 420 + 12);
    grid.resize(1024, 600);
    TestSupport::pumpFrame();
    EXPECT_GE(grid.list()->verticalScrollBar()->maximum(), 2 * (46 + 420) + 12 - 600);
    for (const TriviaLevelBand *band : built) {
        EXPECT_EQ(band->panelHeight(), 420);
        EXPECT_EQ(band->path()->inputs().leadIn, 0);
        EXPECT_EQ(band->path()->inputs().leadOut, 0);
    }
}

TEST_F(TriviaMapsUiTest, TheHeroBandFollowsThePageAndTheMapForwardsTaps)
{
    const HubFixture fixture;
    const auto hero = [&](bool fill) {
        TriviaJourneyHero::Inputs inputs;
        inputs.book = kGenesis;
        inputs.number = 1;
        inputs.chapters = mapChapters(1, 20);
        inputs.store = fixture.store;
        inputs.currentChapter = 5;
        inputs.fill = fill;
        return new TriviaJourneyHero(inputs);
    };
    TriviaJourneyHero *fixed = hero(false);
    EXPECT_EQ(fixed->band()->panelHeight(), 360);
    EXPECT_EQ(fixed->band()->inputs().level, 2);
    EXPECT_TRUE(fixed->band()->inputs().hasNext);
    EXPECT_TRUE(fixed->band()->inputs().connected);
    EXPECT_TRUE(fixed->band()->inputs().isCurrentLevel);
    delete fixed;

    struct Case
    {
        int below;
        double panel;
        bool scrolls;
    };
    for (const Case c : {Case{266, 220, false}, Case{250, 220, true}, Case{600, 420, false}}) {
        TriviaJourneyHero *filled = hero(true);
        filled->resize(390, int(TriviaJourneyStrip::surfaceHeight()) + c.below);
        filled->show();
        TestSupport::pumpFrame();
        EXPECT_EQ(filled->band()->panelHeight(), c.panel) << c.below;
        EXPECT_EQ(filled->bandHeight().scrolls, c.scrolls) << c.below;
        // The rounded card ends with the band on a page taller than it, not at the page's foot.
        const int strip = int(TriviaJourneyStrip::surfaceHeight());
        EXPECT_EQ(filled->mask().boundingRect().height(), strip + std::min(c.below, int(46 + c.panel))) << c.below;
        delete filled;
    }

    std::optional<QString> opened;
    std::optional<std::pair<QString, int>> played;
    TriviaJourneyMap::Inputs inputs;
    inputs.books = fixture.books;
    inputs.index = fixture.index;
    inputs.store = fixture.store;
    inputs.currentBookId = QStringLiteral("genesis");
    inputs.onOpen = [&](const CanonBook &book, std::optional<QRectF>) { opened = book.id; };
    inputs.onPlay = [&](const CanonBook &book, int chapter, std::optional<QRectF>) { played = {book.id, chapter}; };
    auto *map = new TriviaJourneyMap(inputs);
    auto *tools = new TriviaHubTools(TriviaStats{}, 0, {}, {});
    TriviaHubColumn column(hero(false), tools, map);
    column.resize(390, 900);
    column.show();
    TestSupport::pumpFrame();
    ASSERT_EQ(map->items().size(), 7);
    TriviaBookBand *genesis = map->bandAt(1);
    TriviaBookBand *exodus = map->bandAt(2);
    ASSERT_NE(genesis, nullptr);
    ASSERT_NE(exodus, nullptr);
    EXPECT_TRUE(genesis->inputs().isCurrent);
    EXPECT_FALSE(exodus->inputs().isCurrent);
    EXPECT_EQ(exodus->status().kind, TriviaBookStatus::Kind::walked);
    EXPECT_EQ(map->items().at(5).number, 4) << "Matthew is book 4 over the whole list";
    genesis->chapterPath()->nodes().at(1)->tap();
    ASSERT_TRUE(played);
    EXPECT_EQ(*played, (std::pair<QString, int>{QStringLiteral("genesis"), 5}));
    TestSupport::tapCentre(exodus->header());
    EXPECT_EQ(opened, QStringLiteral("exodus"));
    EXPECT_EQ(column.list()->contentsMargins().left(), 0);
    EXPECT_TRUE(column.list()->verticalScrollBar()->maximum() > 0);
}

TEST_F(TriviaMapsUiTest, TheWalkCompleteCardAndTheTwoPagesOfTheHub)
{
    QWidget scope;
    TriviaContinueCard card(triviaEveryChapterAnswered(StudyLanguage::en), 120, 120, &scope);
    EXPECT_EQ(card.text().kicker, QStringLiteral("WALK COMPLETE"));
    EXPECT_EQ(card.text().title, QStringLiteral("Every chapter answered"));
    EXPECT_EQ(card.text().line, QStringLiteral("120 of 120 chapters finished"));
    EXPECT_EQ(card.barFraction(), 1);
    EXPECT_EQ(TriviaContinueCard(QStringLiteral("x"), 0, 0).barFraction(), 0);

    const HubFixture fixture;
    for (const int height : {900, 400}) {
        TriviaJourneyMap::Inputs inputs;
        inputs.books = fixture.books;
        inputs.index = fixture.index;
        inputs.store = fixture.store;
        QList<bool> fills;
        TriviaHubDuoPages pages(
            [&](bool fill) -> QWidget * {
                fills.append(fill);
                TriviaJourneyHero::Inputs hero;
                hero.book = kGenesis;
                hero.chapters = mapChapters(1, 20);
                hero.store = fixture.store;
                hero.currentChapter = 5;
                hero.fill = fill;
                return new TriviaJourneyHero(hero);
            },
            new TriviaHubTools(TriviaStats{}, 0, {}, {}), new TriviaJourneyMap(inputs), nullptr,
            [] {
                return std::optional<ShellPageBeyond>(ShellPageBeyond{20, 600});
            });
        pages.resize(1260, height);
        pages.show();
        TestSupport::pumpFrame();
        ASSERT_FALSE(fills.isEmpty());
        EXPECT_EQ(pages.heroFills(), height == 900) << height;
        EXPECT_EQ(fills.last(), height == 900);
        EXPECT_EQ(pages.farPage()->x(), 1260 - 600);
        EXPECT_EQ(pages.nearPage()->width(), 1260 - 600 - 20);
        if (height == 400) {
            auto *hero = qobject_cast<TriviaJourneyHero *>(pages.hero());
            ASSERT_NE(hero, nullptr);
            EXPECT_EQ(hero->band()->panelHeight(), 360) << "a short near page scrolls the 360 band";
        }
    }
}

TEST_F(TriviaMapsUiTest, GrabsOfTheBandsAndTheHubInBothThemes)
{
    const HubFixture fixture;
    const PlateEntry plate = fixturePlate();
    for (const char *theme : {"light", "dark"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(theme)));
        const QString suffix = QStringLiteral("-") + QString::fromLatin1(theme);
        QPalette background;
        background.setColor(QPalette::Window, toQColor(AppColors::background()));

        QWidget bands;
        bands.setPalette(background);
        bands.setAutoFillBackground(true);
        auto *column = new QVBoxLayout(&bands);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(10);
        const CanonBook exodus{QStringLiteral("exodus"), QStringLiteral("Exodus"), 40};
        column->addWidget(new TriviaBookBand(bandInputs(kGenesis, 1, mapChapters(1, 20), fixture.store, true)));
        auto withPlate = bandInputs(kGenesis, 1, mapChapters(1, 20), fixture.store, false);
        withPlate.plate = plate;
        column->addWidget(new TriviaBookBand(withPlate));
        column->addWidget(new TriviaBookBand(bandInputs(exodus, 2, mapChapters(1, 6), fixture.store, false)));
        column->addWidget(new TriviaBookBand(bandInputs({QStringLiteral("ruth"), QStringLiteral("Ruth"), 4}, 8, {}, {}, false)));
        bands.resize(430, bands.sizeHint().height());
        bands.show();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&bands), QStringLiteral("trivia-book-bands") + suffix);

        QWidget levels;
        levels.setPalette(background);
        levels.setAutoFillBackground(true);
        auto *stack = new QVBoxLayout(&levels);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        const QList<QList<int>> runs{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
        for (int i = 0; i < runs.size(); ++i) {
            TriviaLevelBand::Inputs inputs;
            inputs.bookId = kGenesis.id;
            inputs.level = i + 1;
            inputs.chapters = runs.at(i);
            inputs.store = fixture.store;
            inputs.isCurrentLevel = i == 1;
            inputs.currentChapter = 5;
            inputs.plate = i == 1 ? std::optional<PlateEntry>(plate) : std::nullopt;
            inputs.title = i == 0 ? std::optional<QString>(QStringLiteral("Creation")) : std::nullopt;
            inputs.hasNext = i + 1 < runs.size();
            inputs.connected = true;
            stack->addWidget(new TriviaLevelBand(inputs));
        }
        levels.resize(430, levels.sizeHint().height());
        levels.show();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&levels), QStringLiteral("trivia-level-bands") + suffix);

        for (const int width : {390, 1400}) {
            TriviaJourneyHero::Inputs hero;
            hero.book = kGenesis;
            hero.chapters = mapChapters(1, 20);
            hero.store = fixture.store;
            hero.currentChapter = 5;
            TriviaJourneyMap::Inputs map;
            map.books = fixture.books;
            map.index = fixture.index;
            map.store = fixture.store;
            map.currentBookId = kGenesis.id;
            TriviaStats stats;
            stats.answered = 30;
            stats.correct = 21;
            const QList<TriviaAchievement> badges = triviaAchievements(1, 10, StudyLanguage::en, stats);
            TriviaHubColumn hub(new TriviaJourneyHero(hero),
                new TriviaHubTools(
                    stats, 3, [] {}, badges),
                new TriviaJourneyMap(map));
            hub.setPalette(background);
            hub.setAutoFillBackground(true);
            hub.resize(width, 900);
            hub.show();
            TestSupport::pumpFrame();
            TestSupport::saveGrab(TestSupport::renderWidget(&hub), QStringLiteral("trivia-hub-%1").arg(width) + suffix);
            hub.list()->verticalScrollBar()->setValue(700);
            TestSupport::pumpFrame();
            TestSupport::saveGrab(TestSupport::renderWidget(&hub), QStringLiteral("trivia-hub-%1-scrolled").arg(width) + suffix);
        }

        QWidget extras;
        extras.setPalette(background);
        extras.setAutoFillBackground(true);
        auto *pile = new QVBoxLayout(&extras);
        pile->setContentsMargins(20, 20, 20, 20);
        pile->setSpacing(14);
        pile->addWidget(new TriviaContinueCard(triviaEveryChapterAnswered(StudyLanguage::en), 120, 120));
        pile->addWidget(new TriviaJourneyStrip({kGenesis, 1, 4, 20, {}, [](std::optional<QRectF>) {}}));
        pile->addWidget(new TriviaJourneyStrip({kGenesis, 1, 4, 20, [] {}, {}}));
        extras.resize(430, extras.sizeHint().height());
        extras.show();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&extras), QStringLiteral("trivia-strips-and-walk-complete") + suffix);

        TriviaJourneyMap::Inputs map;
        map.books = fixture.books;
        map.index = fixture.index;
        map.store = fixture.store;
        map.currentBookId = kGenesis.id;
        TriviaHubDuoPages pages(
            [&](bool fill) -> QWidget * {
                TriviaJourneyHero::Inputs hero;
                hero.book = kGenesis;
                hero.chapters = mapChapters(1, 20);
                hero.store = fixture.store;
                hero.currentChapter = 5;
                hero.fill = fill;
                return new TriviaJourneyHero(hero);
            },
            new TriviaHubTools(TriviaStats{}, 0, {}, triviaAchievements(0, 0, StudyLanguage::en, TriviaStats{})), new TriviaJourneyMap(map),
            nullptr,
            [] {
                return std::optional<ShellPageBeyond>(ShellPageBeyond{20, 620});
            });
        pages.setPalette(background);
        pages.setAutoFillBackground(true);
        pages.resize(1260, 840);
        pages.show();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&pages), QStringLiteral("trivia-hub-two-pages") + suffix);
    }
}
