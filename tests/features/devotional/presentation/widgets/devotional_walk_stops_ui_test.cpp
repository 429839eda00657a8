// The stops of the devotional walk and the by-step report as a user sees them: the hero's
// button before and after reading and its one glow, the commentary line in Spanish, the
// quote's source, the hymn paused and resumed by a tap, the collect's text and where it
// opens, the walk portrait's sources, and the report with and without active days.

#include "features/devotional/presentation/widgets/devotional_walk_stops.h"

#include "bootstrap/feature_views.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_walk_portrait.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/widgets/box_shadow_layer.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/study_language_scope.h"
#include "ui_test_support.h"
#include "utils/app_paths.h"

#include <QDir>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the same step each time except for the detail, which supplies the hero's excerpt; nullopt
// stands for a step without one.
DevotionalStep johnStep(std::optional<QString> detail)
{
    DevotionalStep step;
    step.id = QStringLiteral("scripture");
    step.kind = DevotionalStepKind::scripture;
    step.title = QStringLiteral("Read John 3");
    step.subtitle = QStringLiteral("JOHN 3");
    step.detail = std::move(detail);
    step.minutes = 6;
    step.icon = QStringLiteral("menu_book");
    return step;
}

// The caller owns the page and holds it in a unique_ptr. The language is set before any child is
// created, so widgets built under the page find it from the start.
QWidget *scope(StudyLanguage language)
{
    auto *page = new QWidget;
    setStudyLanguageScope(page, language);
    return page;
}

TEST(DevotionalScriptureHeroTest, ButtonAndExcerptFollowTheStep)
{
    std::unique_ptr<QWidget> page(scope(StudyLanguage::en));
    int opened = 0;
    // The sentence is 28 characters long with its space, so 15 copies make 420. Six of them end at
    // character 167 and a seventh would end at 195, past the limit of 180, which is why six are
    // expected below.
    const QString long400 = QStringLiteral("For God so loved the world. ").repeated(15);
    auto *undone = new DevotionalScriptureHero(
        johnStep(long400), false, [&] { ++opened; }, page.get());
    EXPECT_EQ(undone->buttonText(), "Start reading");
    EXPECT_FALSE(undone->buttonShowsCheck());
    EXPECT_EQ(undone->minutesText(), "6 min");
    EXPECT_EQ(undone->subtitleText(), "JOHN 3");
    // Cut at the last sentence end within 180 characters, between typographic quotes.
    EXPECT_EQ(undone->excerptText(),
        QStringLiteral("\u201C") + QStringLiteral("For God so loved the world. ").repeated(6).trimmed() + QStringLiteral("\u201D"));

    // Owned by the page like the first hero, and created after it, so it lies on top where the two
    // overlap.
    auto *done = new DevotionalScriptureHero(
        johnStep(std::nullopt), true, [&] { ++opened; }, page.get());
    EXPECT_EQ(done->buttonText(), "Read today · open again");
    EXPECT_TRUE(done->buttonShowsCheck());
    EXPECT_TRUE(done->excerptText().isEmpty());
    // The card still opens the step once read.
    page->resize(430, 600);
    page->show();
    // The page has no layout, so the hero is placed and sized by hand. Without this the card would
    // have no sensible centre to tap.
    done->move(0, 0);
    done->resize(430, done->sizeHint().height());
    TestSupport::pumpFrame();
    TestSupport::tapCentre(done->card());
    // Both heroes share the counter, so exactly one means that the tap opened the step once and
    // that building them opened nothing.
    EXPECT_EQ(opened, 1);

    std::unique_ptr<QWidget> spanish(scope(StudyLanguage::es));
    // A temporary hero with a parent is fine here: its destructor takes it off the page at the end
    // of the statement, before the page is deleted.
    EXPECT_EQ(DevotionalScriptureHero(johnStep(std::nullopt), true, {}, spanish.get()).buttonText(), "Leído hoy · abrir de nuevo");
}

TEST(DevotionalScriptureHeroTest, TheAccentGlowIsTheCardsOnlyShadow)
{
    std::unique_ptr<QWidget> page(scope(StudyLanguage::en));
    QPalette light = page->palette();
    // On pure white an unshaded pixel has blue at 255, so any lower value shows that a shadow was
    // painted.
    light.setColor(QPalette::Window, Qt::white);
    page->setPalette(light);
    // A plain child-style QWidget paints its palette background when this is set, so the grabbed
    // picture has the white that the colour checks count on.
    page->setAutoFillBackground(true);
    auto *hero = new DevotionalScriptureHero(
        johnStep(QStringLiteral("For God so loved the world.")), false, [] {}, page.get());
    page->resize(430, 600);
    hero->setGeometry(0, 0, 430, hero->sizeHint().height());
    page->show();
    TestSupport::pumpFrame();

    const Color accent = Color::argb(0xFF1A4FB0);
    // One shadow: the accent at 30 percent opacity, moved 6 pixels down.
    EXPECT_EQ(hero->card()->shadowsNow(), (std::vector<BoxShadowSpec>{{accent.withOpacity(0.30), QPointF(0, 6), 18, 0}}));
    // Counts the painted layers as well, since a second layer would add a shadow that the card's
    // own list does not mention.
    EXPECT_EQ(hero->findChildren<BoxShadowLayer *>().size(), 1);
    // Under the card, inside the room left for the shadow, the glow is the accent's blue,
    // not a grey band.
    const QImage shot = page->grab().toImage();
    const QRect card = hero->card()->geometry();
    // The sample point has to lie inside the hero, or it would show bare page and say nothing
    // about the glow.
    ASSERT_LT(card.bottom() + 8, hero->height());
    // The hero sits at the page's origin, so the card's geometry can be used directly as a
    // position in the grabbed image.
    const QColor under = shot.pixelColor(card.center().x(), card.bottom() + 8);
    EXPECT_LT(under.blue(), 255) << "no shadow under the card";
    // A grey shadow darkens red and blue equally and leaves a difference of 0. The accent at its
    // full 30 percent over white gives about 186 red and 231 blue, a gap of 45, and the threshold
    // of 12 allows for the glow fading away from the card.
    EXPECT_GT(under.blue() - under.red(), 12) << under.name().toStdString();
}

TEST(DevotionalCommentaryStopTest, SpanishLineAndTheVerseSheetAtTheAnchor)
{
    std::unique_ptr<QWidget> page(scope(StudyLanguage::es));
    CommentaryEntry entry;
    entry.category = CommentaryCategory::puritans;
    entry.author = QStringLiteral("Matthew Henry");
    // The text runs to 427 characters, well over the 260 allowed, so the excerpt has to be cut,
    // and the check for a full stop shows that the cut falls at the end of a sentence.
    entry.text = QStringLiteral("The Lord is my shepherd.   ") + QStringLiteral("He leads. ").repeated(40);
    std::optional<DevotionalWalkAnchor> asked;
    DevotionalCommentaryStop stop({QStringLiteral("Psalm 23:1"), entry}, {QStringLiteral("PSA"), 23, 1}, page.get(),
        [&](DevotionalWalkAnchor anchor) { asked = anchor; });
    // The reference is rendered in Spanish although the entry was given as Psalm 23:1, while the
    // category name stays as it is.
    EXPECT_EQ(stop.lineText(), "Puritans · sobre Salmo 23:1");
    EXPECT_EQ(stop.moreText(), "Leer más");
    EXPECT_LE(stop.excerptText().size(), 260);
    EXPECT_TRUE(stop.excerptText().endsWith(u'.'));
    stop.open();
    ASSERT_TRUE(asked);
    // The anchor is handed back as it was passed in, with the book's code and not the localised
    // name.
    EXPECT_EQ(*asked, (DevotionalWalkAnchor{QStringLiteral("PSA"), 23, 1}));
}

TEST(DevotionalQuoteStopTest, SourceLineAndTheLetterRoute)
{
    std::unique_ptr<QWidget> page(scope(StudyLanguage::en));
    Letter letter;
    letter.id = QStringLiteral("ignatius-ephesians");
    letter.title = QStringLiteral("Epistle to the Ephesians");
    letter.author = QStringLiteral("Ignatius of Antioch");
    QString pushed;
    // The callback stores the route instead of navigating, so the test can read where a tap would
    // lead.
    DevotionalQuoteStop stop({letter, std::nullopt, QStringLiteral("<b>Be not deceived</b>")}, page.get(), [&](QString r) { pushed = r; });
    EXPECT_EQ(stop.sourceText(), "Epistle to the Ephesians");
    EXPECT_EQ(stop.authorText(), "— Ignatius of Antioch");
    // Markup in a quote is shown as written.
    EXPECT_EQ(stop.quoteText(), QStringLiteral("\u201C<b>Be not deceived</b>\u201D"));
    stop.open();
    // The route is made from the letter's id, not from its title.
    EXPECT_EQ(pushed, "/letters/ignatius-ephesians");
}

TEST(DevotionalHymnStopTest, ATapPausesAndResumesTheHymnThatIsPlaying)
{
    // Installed before the stop is built, so the slots are filled with the app's own views.
    installFeatureViews();
    std::unique_ptr<QWidget> page(scope(StudyLanguage::en));
    HymnAudioPlaybackStore playback;
    HymnTrack track;
    track.id = QStringLiteral("abide-with-me");
    track.title = QStringLiteral("Abide with Me");
    track.kind = HymnTrack::kHymn;
    // The playback state is set directly on the store, so the hymn counts as playing before the
    // stop exists.
    playback.setCurrentTrack(track);
    playback.setPlaying(true);
    Hymn hymn;
    // The hymn takes the track's id, which is how the stop knows that the current track is its own
    // and that a tap should pause it.
    hymn.id = track.id;
    hymn.title = track.title;
    auto *stop = new DevotionalHymnStop({hymn, {QStringLiteral("Anglican")}}, page.get(), &playback);
    page->resize(430, 400);
    stop->setGeometry(0, 0, 430, stop->sizeHint().height());
    page->show();
    TestSupport::pumpFrame();
    TestSupport::tapCentre(stop->card());
    EXPECT_FALSE(playback.isPlaying());
    TestSupport::tapCentre(stop->card());
    EXPECT_TRUE(playback.isPlaying());
    // After pausing and resuming, the same hymn is still the current track.
    EXPECT_TRUE(playback.isCurrentTrack(hymn.id));
}

TEST(DevotionalCollectStopTest, OpensModernWhenThereIsOneAndSwitchesTo1662)
{
    std::unique_ptr<QWidget> page(scope(StudyLanguage::en));
    const QString work = QStringLiteral("The Book of Common Prayer (1662)");
    // The last field is the modern text. Without it there is nothing to switch to, so the stop
    // builds no toggle and shows the original with the work as its footer.
    Collect collect{QStringLiteral("advent-1"), QStringLiteral("The First Sunday in Advent"), QStringLiteral("Almighty God, give us grace"),
        std::nullopt};
    QString pushed;
    DevotionalCollectStop plain(collect, work, QStringLiteral("Modern"), page.get(), [&](QString r) { pushed = r; });
    EXPECT_EQ(plain.toggle(), nullptr);
    EXPECT_EQ(plain.bodyText(), collect.text);
    EXPECT_EQ(plain.footerText(), work);
    plain.open();
    // The section is the collect's id with collect- in front, so advent-1 becomes
    // collect-advent-1.
    EXPECT_EQ(pushed, "/confessions/bcp-1662-collects?section=collect-advent-1");

    // Changed after the checks on the first stop are done, so the same collect serves for both
    // cases.
    collect.modernText = QStringLiteral("Almighty God, help us");
    DevotionalCollectStop modern(collect, work, QStringLiteral("Modern (AI)"), page.get());
    EXPECT_EQ(modern.bodyText(), *collect.modernText);
    EXPECT_EQ(modern.footerText(), "Modern (AI)");
    // Switching the variant must change body and footer together, so the text is never credited to
    // the wrong source.
    modern.setVariant(CommentaryTranslationVariant::original);
    EXPECT_EQ(modern.bodyText(), collect.text);
    EXPECT_EQ(modern.footerText(), work);
    // With an empty modern label the footer falls back to the name of the work, even though the
    // collect has a modern text.
    EXPECT_EQ(DevotionalCollectStop(collect, work, QString(), page.get()).footerText(), work);
}

TEST(DevotionalWalkPortraitTest, ReadsAssetsAndDownloadsOnly)
{
    // A real picture that can be decoded is saved in both places, so the location of the file is
    // the one thing that differs between the two file cases.
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString downloads = AppPaths::documents() + QStringLiteral("/commentaries/walk-portrait-test");
    ASSERT_TRUE(QDir().mkpath(downloads));
    const QString inDownloads = downloads + QStringLiteral("/portrait.png");
    ASSERT_TRUE(picture.save(inDownloads));
    // Deletes itself with its contents at the end of the test, unlike the folder under documents,
    // which is removed by hand below.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("portrait.png"));
    ASSERT_TRUE(picture.save(outside));
    const struct
    {
        // The name is used in failure messages, to tell which row of the table went wrong.
        const char *name;
        QString path;
        bool placeholder;
    } cases[] = {
        {"empty", QString(), true},
        {"an asset", QStringLiteral("assets/images/app_v4.png"), false},
        {"a file in the downloads", inDownloads, false},
        {"a file elsewhere", outside, true},
        {"a broken address", QStringLiteral("https://"), true},
    };
    for (const auto &c : cases) {
        DevotionalWalkPortrait portrait(c.path);
        EXPECT_EQ(portrait.showsPlaceholder(), c.placeholder) << c.name;
        // The portrait keeps its 44 by 44 size with a picture or a placeholder, so the layout
        // around it does not shift.
        EXPECT_EQ(portrait.size(), QSize(44, 44)) << c.name;
    }
    QDir(downloads).removeRecursively();
}

TEST(DevotionalByStepSectionTest, EmptyAndFilledReports)
{
    std::unique_ptr<QWidget> page(scope(StudyLanguage::en));
    // No statistics, with 0 of 3 steps done today. The today line still shows its count, while the
    // rows give way to an invitation.
    DevotionalByStepSection empty({}, 0, 3, page.get());
    EXPECT_EQ(empty.titleText(), "BY STEP · LAST 30 DAYS");
    EXPECT_EQ(empty.todayText(), "Today 0/3");
    EXPECT_TRUE(empty.rows().isEmpty());
    EXPECT_EQ(empty.footText(), "Finish steps day by day and this report will show how often each one gets done.");

    // Done on 2 of 3 active days. The label rounds 66.67 to 67%, while the bar keeps the exact
    // fraction, hence the tight tolerance below.
    const DevotionalKindStat scripture{QStringLiteral("scripture"), QStringLiteral("Scripture"), QStringLiteral("menu_book"), 2, 3};
    DevotionalByStepSection filled({scripture}, 2, 3, page.get());
    ASSERT_EQ(filled.rows().size(), 1);
    EXPECT_EQ(devotionalByStepRowLabel(filled.rows().first()), "Scripture");
    EXPECT_EQ(devotionalByStepRowPercent(filled.rows().first()), "67%");
    EXPECT_NEAR(filled.rows().first()->findChild<DevotionalByStepBar *>()->value(), 2.0 / 3.0, 1e-9);
    EXPECT_EQ(filled.footText(), "Over 3 active days");

    std::unique_ptr<QWidget> spanish(scope(StudyLanguage::es));
    // One active day checks the singular wording of the footer. The title is given in English, yet
    // the row has to show the Spanish name.
    const DevotionalKindStat once{QStringLiteral("scripture"), QStringLiteral("Scripture"), QStringLiteral("menu_book"), 1, 1};
    DevotionalByStepSection es({once}, 1, 1, spanish.get());
    EXPECT_EQ(es.todayText(), "Hoy 1/1");
    EXPECT_EQ(devotionalByStepRowLabel(es.rows().first()), "Escritura");
    EXPECT_EQ(es.footText(), "En 1 día activo");
}

} // namespace
