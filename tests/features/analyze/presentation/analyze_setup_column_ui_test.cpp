// The Analyze tab's set-up column as a user works it: the picker's pair and cluster over a
// real selection, the mode line, chips and call-to-action, the top card's cross-fade and the
// sections it keeps, the desktop split and duo pages, the sense palette, and pictures of
// them.

#include "constants/bible_theme_palettes.h"
#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/domain/analyze_builtin_data.h"
#include "features/analyze/presentation/widgets/analyze_featured_cards.h"
#include "features/analyze/presentation/widgets/analyze_inline_layouts.h"
#include "features/analyze/presentation/widgets/analyze_passage_picker.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/analyze_setup_controls.h"
#include "features/analyze/presentation/widgets/analyze_setup_sections.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Without `end` the passage is one verse; (1, 1, 2) after the Genesis names gives "Genesis 1:1–2".
PassageRef setupUiPassage(const char *bookId, const char *book, int chapter, int verse, std::optional<int> end = std::nullopt)
{
    return PassageRef{QString::fromLatin1(bookId), QString::fromLatin1(book), chapter, verse, end};
}

// Tests pick passages by index and by `mid(0, n)`, so the order is part of their expectations: 0
// is John 3:16, 1 Genesis 1:1–2, 2 Isaiah 53:5, 3 Psalms 22:1, 4 Romans 8:28, 5 Hebrews 11:1. Its
// six entries are also as many as a cluster takes. The list is built on first use and shared by
// reference after that.
const QList<PassageRef> &setupUiPool()
{
    static const QList<PassageRef> pool{setupUiPassage("john", "John", 3, 16), setupUiPassage("genesis", "Genesis", 1, 1, 2),
        setupUiPassage("isaiah", "Isaiah", 53, 5), setupUiPassage("psalms", "Psalms", 22, 1), setupUiPassage("romans", "Romans", 8, 28),
        setupUiPassage("hebrews", "Hebrews", 11, 1)};
    return pool;
}

// Without `withTopic` the topic of the day stays unset, and the topic section then opens on its
// heaviest verses. With it, that section gains a header and a card in front of them.
AnalyzeHomeData setupUiHome(bool withTopic)
{
    AnalyzeHomeData home;
    home.verseOfTheDay = fixedFeaturedVerse();
    home.heavyVerses = analyzeBuiltInHeavyVerses();
    if (withTopic) {
        FeaturedTopicVerse topic;
        topic.passage = setupUiPassage("romans", "Romans", 8, 28);
        topic.hook = QStringLiteral("All things work together for good");
        topic.topics = {FeaturedTopic{QStringLiteral("t1"), QStringLiteral("Providence"), 0xFF3498DB, false}};
        topic.total = 1;
        home.topicOfTheDay = topic;
    }
    return home;
}

// A picker over a real selection, calls recorded.
struct SetupPickerRig
{
    // Starts the selection from the first `count` passages of the pool. One and two are set again
    // through setSingle() and setPair(), so they come about the way the screen makes them, and the
    // pair has a known reference type.
    explicit SetupPickerRig(int count)
    {
        controller.setCluster(setupUiPool().mid(0, count));
        if (count == 1) {
            controller.setSingle(setupUiPool().first());
        } else if (count == 2) {
            controller.setPair(setupUiPool().at(0), setupUiPool().at(1), AnalyzeHub::ReferenceType::samePerson);
        }
        AnalyzePickerActions actions;
        // Picking and adding are merely recorded, so a tap on them leaves the selection as it was.
        // Removing and making an anchor go to the real controller, whose changed() signal brings
        // the new state back to the picker.
        actions.onPickSlot = [this](int slot) { picked.append(slot); };
        actions.onRemove = [this](int slot) { controller.removePassage(slot); };
        actions.onAdd = [this] { ++adds; };
        actions.onMakeAnchor = [this](int slot) { controller.makeAnchor(slot); };
        picker = new AdaptivePassagePicker(controller.state(), actions, &page, &frames);
        // `page` is the context object, so the connection ends when the page is destroyed, and
        // with it the use of `picker`, which is the page's child.
        QObject::connect(&controller, &AnalyzeQueryController::changed, &page, [this] { picker->setState(controller.state()); });
        auto *column = new QVBoxLayout(&page);
        column->addWidget(picker);
        column->addStretch(1);
        page.resize(420, 400);
        page.show();
        settle();
    }

    // Two rounds, because the first layout pass can give a box a new target height and so start
    // another animation; the second round runs that one out. Time here is the manual ticker's, not
    // the wall clock's.
    void settle()
    {
        frames.advanceInFrames(400ms);
        TestSupport::pumpFrame();
        frames.advanceInFrames(400ms);
        TestSupport::pumpFrame();
    }

    // Declared before the page, so the ticker and the controller outlive the widgets that use
    // them.
    ManualTickerProvider frames;
    AnalyzeQueryController controller;
    QWidget page;
    AdaptivePassagePicker *picker = nullptr;
    QList<int> picked;
    int adds = 0;
};

// A press held for `holdMs`; a long press that rebuilds the cluster takes the pill away
// before the release.
void setupUiPress(QWidget *view, int holdMs)
{
    QPointer<QWidget> pill(view);
    // Half a margin below the middle, which is the centre of the area left when a strip of
    // kOuterMargin is taken off the top: (height + margin) / 2.
    const QPointF at(view->width() / 2.0, view->height() / 2.0 + AnalyzeRefPill::kOuterMargin / 2.0);
    TestSupport::sendMouse(view, QEvent::MouseButtonPress, at);
    if (holdMs > 0) {
        // Waits in real time with the event loop running, so that a hold is noticed while the
        // button is down. Advancing the manual ticker would not do that.
        QTest::qWait(holdMs);
    }
    if (pill) {
        TestSupport::sendMouse(pill, QEvent::MouseButtonRelease, at);
    }
}

} // namespace

// Runs one fresh rig for each count, so the recorded picks and adds start from nothing in every
// case.
TEST(AnalyzeSetupPicker, PairShowsTheSlotsConnectorAndGhostByCount)
{
    ScopedMotionPolicy motion(true);
    // What the pair layout shows for a count: the text of both pills, whether A can be removed,
    // whether the connector is joined up, and whether the third-passage pill exists.
    struct Case
    {
        int count;
        QString a;
        QString b;
        bool removeA;
        bool linked;
        bool ghost;
    };
    const Case cases[] = {
        {0, QStringLiteral("Tap to select"), QStringLiteral("Tap to select"), false, false, false},
        {1, QStringLiteral("John 3:16"), QStringLiteral("+ Add to compare"), true, false, false},
        {2, QStringLiteral("John 3:16"), QStringLiteral("Genesis 1:1–2"), true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        SetupPickerRig rig(c.count);
        AnalyzePickerPairLayout *pair = rig.picker->pair();
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(rig.picker->cluster(), nullptr);
        EXPECT_EQ(pair->pillA()->shownText(), c.a);
        EXPECT_EQ(pair->pillB()->shownText(), c.b);
        // isVisibleTo() asks whether the button would show if the pair did, so the answer doesn't
        // depend on the state of the window.
        EXPECT_EQ(pair->pillA()->removeButton()->isVisibleTo(pair), c.removeA);
        EXPECT_EQ(pair->connector()->linked(), c.linked);
        // An unlinked connector is dimmed to 0.35 and not hidden. The exact value can be asked for
        // because the rig has already settled.
        EXPECT_DOUBLE_EQ(pair->connector()->opacityNow(), c.linked ? 1.0 : 0.35);
        EXPECT_EQ(pair->ghost() != nullptr, c.ghost);
        if (c.ghost) {
            EXPECT_EQ(pair->ghost()->label(), QStringLiteral("Add a third passage for Synthesis"));
            TestSupport::tapCentre(pair->ghost());
            EXPECT_EQ(rig.adds, 1);
        }
        // Both empty pills report their own slot: the hub decides that slot 1 fills A.
        TestSupport::tapCentre(pair->pillB());
        TestSupport::tapCentre(pair->pillA());
        // B was tapped first, hence 1 before 0.
        EXPECT_EQ(rig.picked, (QList<int>{1, 0}));
    }
}

// linked() follows the selection at once, while opacityNow() gets there over the ticker's frames.
// The test reads both around one added passage.
TEST(AnalyzeSetupPicker, TheConnectorFadesInAsTheSecondPassageArrives)
{
    ScopedMotionPolicy motion(true);
    SetupPickerRig rig(1);
    AnalyzeConnector *connector = rig.picker->pair()->connector();
    rig.controller.addPassage(setupUiPool().at(1));
    EXPECT_TRUE(connector->linked());
    // 125 ms lies inside the fade, so the opacity must be strictly between its ends. Another 200
    // ms makes 325 ms in total, by which time it has to rest at 1.0.
    rig.frames.advance(125ms);
    const double midway = connector->opacityNow();
    EXPECT_GT(midway, 0.35);
    EXPECT_LT(midway, 1.0);
    rig.frames.advanceInFrames(200ms);
    EXPECT_DOUBLE_EQ(connector->opacityNow(), 1.0);
    // The ghost pill's box grows from nothing.
    ASSERT_NE(rig.picker->pair()->ghost(), nullptr);
}

// Takes one rig from pair to cluster and back, with the controller's passage list as the measure:
// the first passage is the anchor, and the layout depends on how many there are.
TEST(AnalyzeSetupPicker, ClusterMorphsInAndBackWithTheAnchorRules)
{
    ScopedMotionPolicy motion(true);
    SetupPickerRig rig(2);
    // Kept from before the change, to prove that the widget fading out is the old pair itself.
    AnalyzePickerPairLayout *pair = rig.picker->pair();
    rig.controller.addPassage(setupUiPool().at(2));
    // The pair fades out while the cluster fades in, the height following from the top.
    EXPECT_TRUE(rig.picker->switcher()->isSwitching());
    EXPECT_EQ(rig.picker->switcher()->outgoing(), pair);
    EXPECT_EQ(rig.picker->switcher()->key(), QStringLiteral("cluster"));
    rig.settle();
    // Fetched after settling, since the cluster layout came into being with the third passage.
    AnalyzePickerClusterLayout *cluster = rig.picker->cluster();
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(cluster->anchorPill()->spec().kicker, QStringLiteral("ANCHOR"));
    EXPECT_EQ(cluster->anchorPill()->shownText(), QStringLiteral("John 3:16"));
    ASSERT_EQ(cluster->otherPills().size(), 2);
    EXPECT_TRUE(cluster->otherPills().at(0)->spec().compact);
    // Two other passages split the fan's height in equal halves, and the arrows end at their
    // centres: 0.25 and 0.75.
    EXPECT_EQ(cluster->fan()->painter().fractions(), (QList<double>{0.25, 0.75}));
    EXPECT_LT(cluster->anchorPill()->geometry().center().x(), cluster->fan()->geometry().left());
    EXPECT_GT(cluster->otherPills().at(0)->geometry().left(), cluster->fan()->geometry().right());
    ASSERT_NE(cluster->addPill(), nullptr);
    EXPECT_EQ(cluster->addPill()->label(), QStringLiteral("Add passage · up to 6"));

    // A long press on the anchor does nothing; on another it becomes the anchor.
    setupUiPress(cluster->anchorPill(), 650);
    EXPECT_EQ(rig.controller.state().passages.first(), setupUiPool().at(0));
    // Asks the picker for its cluster again, as an earlier pointer can be stale after a rebuild.
    // The second of the other pills is Isaiah, pool index 2, so the order becomes Isaiah, John,
    // Genesis.
    setupUiPress(rig.picker->cluster()->otherPills().at(1), 650);
    EXPECT_EQ(rig.controller.state().passages.first(), setupUiPool().at(2));
    EXPECT_EQ(rig.picker->cluster()->anchorPill()->shownText(), QStringLiteral("Isaiah 53:5"));
    // A long press must not count as a tap too: neither hold was reported as a pick.
    EXPECT_TRUE(rig.picked.isEmpty());

    // Removing the anchor makes the next the anchor, and leaves two: back to the pair.
    rig.settle();
    // With Isaiah gone, John moves up to first place and two passages remain.
    TestSupport::tapCentre(rig.picker->cluster()->anchorPill()->removeButton());
    EXPECT_EQ(rig.controller.state().passages.first(), setupUiPool().at(0));
    // The key changes as soon as the state does, before the fade back has run. The pair's pills
    // are read after settling.
    EXPECT_EQ(rig.picker->switcher()->key(), QStringLiteral("pair"));
    rig.settle();
    ASSERT_NE(rig.picker->pair(), nullptr);
    EXPECT_EQ(rig.picker->pair()->pillA()->shownText(), QStringLiteral("John 3:16"));
}

TEST(AnalyzeSetupPicker, SixPassagesHaveNoAddPill)
{
    ScopedMotionPolicy motion(false);
    SetupPickerRig rig(6);
    ASSERT_NE(rig.picker->cluster(), nullptr);
    // One of the six is the anchor, which leaves five.
    EXPECT_EQ(rig.picker->cluster()->otherPills().size(), 5);
    EXPECT_EQ(rig.picker->cluster()->addPill(), nullptr);
}

// Compares the two ways of painting pixel by pixel. Both images have the same number of pixels, so
// a misplaced or wrongly scaled copy shows up as a difference in colour.
TEST(AnalyzeSetupPicker, TheFanCopiedFromItsDrawingMatchesTheFanDrawnAnew)
{
    // The same fan at twice the pixels: drawn through a painter that scales (drawn anew
    // each time) and painted on a 2× image (copied from the drawing it keeps), twice over
    // and after a change of size.
    const AnalyzeFanPainter fan(analyzeFanFractions(5));
    // An opaque page colour gives the arrows' soft edges something to blend with, and gives the
    // ink count below a known background.
    const auto onPage = [](QSize pixels) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xF4, 0xF1, 0xEA));
        return image;
    };
    // The repeated size makes the second pass use a drawing kept from the first. The shorter one
    // then asks for a fan the kept drawing doesn't fit.
    for (const QSize size : {QSize(46, 230), QSize(46, 230), QSize(46, 180)}) {
        SCOPED_TRACE(size.height());
        QImage drawn = onPage(size * 2);
        {
            // The inner scope ends the painter before the image's pixels are read.
            QPainter painter(&drawn);
            painter.scale(2, 2);
            fan.paint(painter, QSizeF(size));
        }
        QImage copied = onPage(size * 2);
        // With a ratio of 2, an image of 92×460 pixels counts as 46×230 to the painter, so the
        // same size passed to paint() covers the same pixels as the scaled painter above.
        copied.setDevicePixelRatio(2);
        {
            QPainter painter(&copied);
            fan.paint(painter, QSizeF(size));
        }
        int inked = 0;
        int largest = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor a = drawn.pixelColor(x, y);
                const QColor b = copied.pixelColor(x, y);
                // Keeps the worst difference of a single colour channel over the whole image, so
                // one bad pixel is not averaged away.
                largest = std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
                inked += a != QColor(0xF4, 0xF1, 0xEA);
            }
        }
        // Two blank images would match perfectly, so the test also asks for enough pixels that
        // differ from the page.
        EXPECT_GT(inked, 500) << "five dotted arrows";
        // Blending straight onto the page and blending by way of a copy can round differently, so
        // two levels out of 255 are let through.
        EXPECT_LE(largest, 2);
    }
}

// The three controls are not connected to the controller here. refresh() hands them its state by
// hand, which lets the last part change the state and look at single frames of what follows.
TEST(AnalyzeSetupControls, ModeLineChipsAndButtonFollowTheSelection)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    AnalyzeQueryController controller;
    QList<WeightKind> kinds;
    QList<AnalyzeHub::ReferenceType> types;
    int analyses = 0;
    QWidget page;
    auto *line = new AnalyzeModeLine(controller.state(), &page, &frames);
    auto *chips = new AnalyzeModeChips(
        controller.state(), [&](WeightKind kind) { kinds.append(kind); }, [&](AnalyzeHub::ReferenceType type) { types.append(type); },
        &page, &frames);
    auto *cta = new AnalyzeCta(
        controller.state(), [&] { ++analyses; }, &page, &frames);
    auto *column = new QVBoxLayout(&page);
    column->addWidget(line);
    column->addWidget(chips);
    column->addWidget(cta);
    column->addStretch(1);
    page.resize(420, 300);
    page.show();
    // All three get the same state before any frame runs. The pump between the two stretches of
    // frames lets the layout react to changed heights, and the second stretch finishes what that
    // started.
    const auto refresh = [&] {
        line->setState(controller.state());
        chips->setState(controller.state());
        cta->setState(controller.state());
        frames.advanceInFrames(400ms);
        TestSupport::pumpFrame();
        frames.advanceInFrames(400ms);
    };
    refresh();

    // No passage: no line, no button, the two weight kinds still offered.
    EXPECT_TRUE(line->texts().isEmpty());
    // The box stays in place and folds to no height, so the column keeps the same widgets with or
    // without a selection.
    EXPECT_EQ(line->box()->targetHeight(), 0);
    EXPECT_EQ(cta->button(), nullptr);
    EXPECT_EQ(cta->box()->targetHeight(), 0);
    ASSERT_NE(chips->row(), nullptr);
    ASSERT_EQ(chips->row()->chips().size(), 2);
    EXPECT_TRUE(chips->row()->chips().at(0)->selected());

    struct Step
    {
        int count;
        QStringList line;
        QStringList chips;
        QString button;
    };
    // The steps build on each other: each adds one passage to those before it, so they have to run
    // in this order.
    const Step steps[] = {
        {1, {QStringLiteral("1 PASSAGE"), QStringLiteral("VERSE ANALYSIS")},
            {QStringLiteral("Interpretive Analysis"), QStringLiteral("Topic Analysis")}, QStringLiteral("Generate Analysis")},
        {2, {QStringLiteral("2 PASSAGES"), QStringLiteral("REFERENCE ANALYSIS")},
            {QStringLiteral("Same Person"), QStringLiteral("Typology"), QStringLiteral("Quotation"), QStringLiteral("Prophecy"),
                QStringLiteral("Thematic")},
            QStringLiteral("Analyze Reference")},
        {3, {QStringLiteral("3 PASSAGES"), QStringLiteral("SYNTHESIS"), QStringLiteral("DEEP")}, {}, QStringLiteral("Run Synthesis")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.count);
        // `count` is the size wanted after adding, so step 2 adds pool index 1.
        controller.addPassage(setupUiPool().at(step.count - 1));
        refresh();
        EXPECT_EQ(line->texts(), step.line);
        EXPECT_GT(line->box()->targetHeight(), 0);
        QStringList labels;
        // Three passages offer no chips and the row may then be null. The label list stays empty,
        // which is what that step expects.
        if (chips->row()) {
            for (AnalyzeModeChip *chip : chips->row()->chips()) {
                labels << chip->label();
            }
        }
        EXPECT_EQ(labels, step.chips);
        ASSERT_NE(cta->button(), nullptr);
        EXPECT_EQ(cta->button()->accessibleName(), step.button);
        TestSupport::tapCentre(cta->button());
    }
    // One tap for each step, on whichever button was showing.
    EXPECT_EQ(analyses, 3);

    // Two passages: a tap on a type sets it, the selected one too; the row is kept.
    controller.removePassage(2);
    refresh();
    AnalyzeModeChipRow *row = chips->row();
    ASSERT_NE(row, nullptr);
    TestSupport::tapCentre(row->chips().at(3));
    TestSupport::tapCentre(row->chips().at(0));
    // Chip 3 is Prophecy and chip 0 is Same Person. The taps only report; the selected type is
    // unchanged until setReferenceType() is called below.
    EXPECT_EQ(types, (QList<AnalyzeHub::ReferenceType>{AnalyzeHub::ReferenceType::prophecy, AnalyzeHub::ReferenceType::samePerson}));
    controller.setReferenceType(AnalyzeHub::ReferenceType::prophecy);
    chips->setState(controller.state());
    // The same row object is still there, so a new type restyles the chips without building them
    // again. That is also why `row` can be used on the next lines.
    EXPECT_EQ(chips->row(), row);
    EXPECT_TRUE(row->chips().at(3)->selected());
    // 75 ms is partway through the chip's change, so its value must lie strictly between 0 and 1.
    frames.advance(75ms);
    EXPECT_GT(row->chips().at(3)->selectionNow(), 0.0);
    EXPECT_LT(row->chips().at(3)->selectionNow(), 1.0);

    // A new pair of the same count and mode does not restart the line's cross-fade.
    frames.advanceInFrames(400ms);
    QWidget *shownLine = line->switcher()->current();
    // Swaps Genesis for Romans: another pair, but still "2 PASSAGES" and the same mode, so the
    // line has nothing new to say.
    controller.replacePassage(1, setupUiPool().at(4));
    line->setState(controller.state());
    EXPECT_EQ(line->switcher()->current(), shownLine);
    EXPECT_FALSE(line->switcher()->isSwitching());
}

// Follows one card through its keys. The weight kind and the passage count decide whether
// setInputs() starts a fade or updates the section in place, and current() is the incoming section
// from the moment a fade begins.
TEST(AnalyzeSetupSections, TopCardCrossFadesOnWeightKindAndCount)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    AnalyzeQueryController controller;
    controller.setSingle(setupUiPool().first());
    QList<QString> taps;
    AnalyzeSectionActions actions;
    actions.onFeaturedVerse = [&](const FeaturedVerse &verse) { taps << verse.passage.label(); };
    actions.onBrowseTopics = [&] { taps << QStringLiteral("browse"); };
    actions.onHeavyVerse = [&](const HeavyVerse &verse) { taps << verse.passage.label(); };
    QWidget page;
    // The date is passed in, so the "March 7" below does not depend on the day the test runs.
    auto *card = new AnalyzeTopCard(controller.state(), setupUiHome(false), actions, &page, &frames, QDate(2026, 3, 7));
    auto *column = new QVBoxLayout(&page);
    column->addWidget(card);
    column->addStretch(1);
    page.resize(420, 900);
    page.show();
    frames.advanceInFrames(300ms);
    TestSupport::pumpFrame();

    QWidget *verse = card->switcher()->current();
    ASSERT_NE(verse, nullptr);
    EXPECT_EQ(verse->objectName(), QStringLiteral("AnalyzeVerseWeightSection"));
    QStringList titles;
    for (auto *header : verse->findChildren<AnalyzeSectionHeader *>()) {
        titles << header->title();
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("What you'll get"), QStringLiteral("Analysis of the day")}));
    // The second header is "Analysis of the day", whose action is the label that carries the date.
    auto *date = verse->findChildren<AnalyzeSectionHeader *>().at(1)->action();
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(static_cast<QLabel *>(date)->text(), QStringLiteral("March 7"));
    auto *explainer = verse->findChild<ElidedTextLabel *>(QStringLiteral("AnalyzeExplainerText"));
    ASSERT_NE(explainer, nullptr);
    EXPECT_EQ(explainer->text(), QStringLiteral("Key phrases of John 3:16 tinted by their sense of Scripture:"));
    EXPECT_NE(verse->findChild<AnalyzeSensePalette *>(), nullptr);

    // The topic kind cross-fades the card over 250 ms.
    controller.setWeightKind(WeightKind::topic);
    // The card has no link to the controller, so each change of state is handed over here.
    card->setInputs(controller.state(), setupUiHome(false));
    EXPECT_TRUE(card->switcher()->isSwitching());
    // Halfway through the 250 ms. The 130 ms that follow bring the total to 255 ms, just past the
    // end.
    frames.advance(125ms);
    EXPECT_GT(card->switcher()->shownNow(), 0.0);
    EXPECT_LT(card->switcher()->shownNow(), 1.0);
    frames.advanceInFrames(130ms);
    EXPECT_FALSE(card->switcher()->isSwitching());
    QWidget *topic = card->switcher()->current();
    EXPECT_EQ(topic->objectName(), QStringLiteral("AnalyzeTopicWeightSection"));
    TestSupport::pumpFrame();
    // Without a topic of the day the section opens on the heaviest verses.
    const auto topicHeaders = topic->findChildren<AnalyzeSectionHeader *>();
    ASSERT_FALSE(topicHeaders.isEmpty());
    EXPECT_EQ(topicHeaders.first()->title(), QStringLiteral("Heaviest verses · Providence"));
    auto *browse = static_cast<QLabel *>(topicHeaders.first()->action());
    EXPECT_EQ(browse->text(), QStringLiteral("Browse topics"));
    TestSupport::tapCentre(browse);
    auto *section = static_cast<AnalyzeTopicWeightSection *>(topic);
    EXPECT_FALSE(section->heavyAsGrid());
    ASSERT_EQ(section->heavyCards().size(), 2);
    TestSupport::tapCentre(section->heavyCards().at(1));
    EXPECT_EQ(taps, (QList<QString>{QStringLiteral("browse"), QStringLiteral("Genesis 50:20")}));

    // The same key with other texts changes in place; the count crossing 1 → 2 fades.
    controller.setWeightKind(WeightKind::interpretive);
    card->setInputs(controller.state(), setupUiHome(false));
    // Finishes the fade back to the interpretive section first, so that isSwitching() below can
    // only speak for the passage change.
    frames.advanceInFrames(300ms);
    controller.setSingle(setupUiPool().at(2));
    card->setInputs(controller.state(), setupUiHome(false));
    EXPECT_FALSE(card->switcher()->isSwitching());
    // The selection is now Isaiah 53:5 and Genesis 1:1–2, in the order the explainer names them.
    controller.addPassage(setupUiPool().at(1));
    card->setInputs(controller.state(), setupUiHome(false));
    EXPECT_TRUE(card->switcher()->isSwitching());
    EXPECT_EQ(card->switcher()->current()->objectName(), QStringLiteral("AnalyzeReferenceSection"));
    EXPECT_EQ(card->switcher()->current()->findChild<ElidedTextLabel *>(QStringLiteral("AnalyzeExplainerText"))->text(),
        QStringLiteral("How Isaiah 53:5 and Genesis 1:1–2 connect — the reference type, shared-language highlights across both "
                       "passages, and a weighted map of the dimensions that link them."));
}

// Tracks section widgets through QPointers to tell three fates apart: shown, kept but hidden, and
// deleted. A section is kept as long as what it would show is the same, and replaced when its own
// passages change.
TEST(AnalyzeSetupSections, TopCardKeepsEachSectionUntilWhatItShowsChanges)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    AnalyzeQueryController controller;
    controller.setSingle(setupUiPool().first());
    QStringList taps;
    AnalyzeSectionActions actions;
    actions.onFeaturedVerse = [&](const FeaturedVerse &verse) { taps << verse.passage.label(); };
    const AnalyzeHomeData home = setupUiHome(false);
    QWidget page;
    auto *card = new AnalyzeTopCard(controller.state(), home, actions, &page, &frames, QDate(2026, 3, 7));
    auto *column = new QVBoxLayout(&page);
    column->addWidget(card);
    column->addStretch(1);
    page.resize(420, 900);
    page.show();
    const auto shown = [&] { return card->switcher()->current(); };
    const auto settle = [&](const AnalyzeHomeData &data) {
        card->setInputs(controller.state(), data);
        // The box's height follows once it has seen the new section's.
        TestSupport::pumpFrame();
        frames.advanceInFrames(300ms);
        // Widgets given up with deleteLater() are destroyed by this call, since the test never
        // returns to an event loop that would do it. The null checks on `verse` and `pair` further
        // down rely on it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The box, the card and the page each lay out on their own pass.
        for (int pass = 0; pass < 3; ++pass) {
            TestSupport::pumpFrame();
        }
    };
    settle(home);
    const QPointer<QWidget> verse = shown();

    // A second passage fades to the pair's section; taking it away again brings back the
    // very same interpretive section, at rest and taking taps.
    controller.addPassage(setupUiPool().at(1));
    settle(home);
    const QPointer<QWidget> pair = shown();
    EXPECT_EQ(pair->objectName(), QStringLiteral("AnalyzeReferenceSection"));
    ASSERT_TRUE(verse);
    // Hidden and still alive: the section is kept for a later return.
    EXPECT_TRUE(verse->isHidden());
    controller.removePassage(1);
    settle(home);
    EXPECT_EQ(shown(), verse);
    EXPECT_TRUE(verse->isVisible());
    // No graphics effect is left on the section once the fade is over, so it paints directly
    // again.
    EXPECT_EQ(verse->graphicsEffect(), nullptr);
    EXPECT_TRUE(pair && pair->isHidden());
    // Clicks the page at the card's mapped position and not the card itself, so the card must be
    // found where it is drawn. A failed ASSERT leaves just this lambda, not the test.
    const auto tapFeatured = [&] {
        auto *featured = shown()->findChild<AnalyzeFeaturedCard *>();
        ASSERT_NE(featured, nullptr);
        const QPointF at = featured->mapTo(&page, QPointF(featured->rect().center()));
        TestSupport::click(&page, at);
    };
    tapFeatured();
    EXPECT_EQ(taps, QStringList{fixedFeaturedVerse().passage.label()});

    // Turned back half way through its fade, the section leaving comes back as it is.
    controller.addPassage(setupUiPool().at(1));
    card->setInputs(controller.state(), home);
    // 100 of the 250 ms, so both sections are still on show when the second passage is taken away.
    frames.advance(100ms);
    controller.removePassage(1);
    settle(home);
    EXPECT_EQ(shown(), verse);
    EXPECT_TRUE(verse->isVisible());
    tapFeatured();
    EXPECT_EQ(taps.size(), 2);

    // New history is nothing the section shows.
    AnalyzeHomeData history = home;
    // The same home with one recent verse more. The section does not show recent verses, so it
    // must remain the same widget.
    history.recentVerses.append(RecentVerse{setupUiPool().at(4), QStringLiteral("Interpretive Analysis"), QStringLiteral("1d"), {}});
    settle(history);
    EXPECT_EQ(shown(), verse);

    // Its own passage changed, the section is made anew and the old one goes; so does the
    // kept pair section once the pair it would show is another.
    controller.setSingle(setupUiPool().at(2));
    settle(history);
    EXPECT_NE(shown(), nullptr);
    // Null because settle() has flushed the deferred deletes.
    EXPECT_FALSE(verse);
    EXPECT_EQ(shown()->findChild<ElidedTextLabel *>(QStringLiteral("AnalyzeExplainerText"))->text(),
        QStringLiteral("Key phrases of Isaiah 53:5 tinted by their sense of Scripture:"));
    controller.addPassage(setupUiPool().at(1));
    settle(history);
    EXPECT_EQ(shown()->objectName(), QStringLiteral("AnalyzeReferenceSection"));
    // The kept section was for John and Genesis. The pair is now Isaiah and Genesis, so it could
    // not be brought back.
    EXPECT_FALSE(pair);

    // In a cluster another passage beside the anchor keeps the section; one more does not.
    controller.addPassage(setupUiPool().at(3));
    settle(history);
    const QPointer<QWidget> cluster = shown();
    EXPECT_EQ(cluster->objectName(), QStringLiteral("AnalyzeSynthesisSection"));
    // The cluster was Isaiah, Genesis, Psalms. Index 2 becomes Romans while the anchor and the
    // count of three stay, and so does the section. Adding Hebrews makes four, which calls for a
    // new one.
    controller.replacePassage(2, setupUiPool().at(4));
    settle(history);
    EXPECT_EQ(shown(), cluster);
    controller.addPassage(setupUiPool().at(5));
    settle(history);
    EXPECT_NE(shown(), cluster);
    EXPECT_FALSE(card->switcher()->isSwitching());
}

TEST(AnalyzeSetupSections, TopicSectionWithTheTopicOfTheDayAndAsAGrid)
{
    ScopedMotionPolicy motion(false);
    AnalyzeSectionActions actions;
    QStringList taps;
    actions.onTopicVerse = [&](const FeaturedTopicVerse &topic) { taps << topic.passage.label(); };
    auto *section = new AnalyzeTopicWeightSection(setupUiHome(true), actions, QDate(2026, 3, 7));
    // Placed inside an AnalyzeRailsAsGrid, the section lays its heavy verses out as a grid. In the
    // cross-fade test it stands without one, and heavyAsGrid() is false there.
    AnalyzeRailsAsGrid marker(section);
    marker.resize(620, 700);
    marker.show();
    TestSupport::pumpFrame();
    const auto headers = section->findChildren<AnalyzeSectionHeader *>();
    // One header more than without a topic of the day, and the day's header comes first.
    ASSERT_EQ(headers.size(), 2);
    EXPECT_EQ(headers.at(0)->title(), QStringLiteral("Topic analysis of the day"));
    EXPECT_EQ(headers.at(1)->title(), QStringLiteral("Heaviest verses · Providence"));
    EXPECT_TRUE(section->heavyAsGrid());
    EXPECT_EQ(section->heavyCards().size(), 2);
}

// Runs the column through opening, swapping and closing on a manual ticker. The number given to
// setPanel() identifies the panel: a new number crosses over, the same one changes nothing, and a
// null panel closes the column.
TEST(AnalyzeInlineLayouts, DesktopSplitOpensReplacesAndClosesThePanel)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    AnalyzeDesktopSplit split(new QWidget, nullptr, &frames);
    split.resize(1400, 900);
    split.show();
    EXPECT_DOUBLE_EQ(split.columnWidthNow(), 0);

    // A QPointer, so the test can see when the split deletes a panel it was given.
    QPointer<QWidget> first = new QLabel(QStringLiteral("first"));
    split.setPanel(first, 1);
    frames.advance(110ms);
    EXPECT_GT(split.columnWidthNow(), 0);
    EXPECT_LT(split.columnWidthNow(), 468);
    // The panel is laid out at its full width while the column reveals it.
    EXPECT_EQ(split.card()->width(), 468);
    // The main part gets what the column leaves, with the column's width rounded to whole pixels.
    // Fully open, that is 1400 − 468 = 932.
    EXPECT_EQ(split.main()->width(), 1400 - int(std::round(split.columnWidthNow())));
    // 110 + 120 = 230 ms in all, enough for the column to reach its full width.
    frames.advanceInFrames(120ms);
    EXPECT_DOUBLE_EQ(split.columnWidthNow(), 468);
    EXPECT_EQ(split.main()->width(), 1400 - 468);

    // Another analysis: the column stays, the panels cross over 180 ms.
    QPointer<QWidget> second = new QLabel(QStringLiteral("second"));
    split.setPanel(second, 2);
    EXPECT_TRUE(split.panelSwitch()->isSwitching());
    EXPECT_EQ(split.panelSwitch()->outgoing(), first.data());
    // Half of the 180 ms crossing, so the incoming panel is still on its way. The next 100 ms make
    // 190 and end it.
    frames.advance(90ms);
    EXPECT_GT(split.panelSwitch()->offsetNow(), 0);
    frames.advanceInFrames(100ms);
    // The replaced panel is removed by a deferred delete, which has to be flushed before `first`
    // can read as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(split.panelSwitch()->isSwitching());
    EXPECT_TRUE(first.isNull());
    EXPECT_DOUBLE_EQ(split.columnWidthNow(), 468);
    // The same panel again changes nothing.
    split.setPanel(second, 2);
    EXPECT_FALSE(split.panelSwitch()->isSwitching());

    // Closing drops the content at once while the column shrinks.
    split.setPanel(nullptr, 2);
    // No deferred deletes are flushed before this check: on closing, the content is destroyed
    // inside setPanel().
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(split.card()->isVisibleTo(&split));
    frames.advance(110ms);
    EXPECT_GT(split.columnWidthNow(), 0);
    frames.advanceInFrames(120ms);
    EXPECT_DOUBLE_EQ(split.columnWidthNow(), 0);
    EXPECT_EQ(split.main()->width(), 1400);
}

// The right-hand page is either discovery or a panel, told apart by contentKey(). The set-up page
// on the left stays the same widget throughout.
TEST(AnalyzeInlineLayouts, DuoPagesPutSetupLeftAndDiscoveryOrThePanelRight)
{
    ScopedMotionPolicy motion(false);
    // A gap of 20 and a right page of 600. In a width of 1300 the right box starts at 1300 − 600 =
    // 700, and the set-up page gets 700 − 20 = 680.
    std::optional<ShellPageBeyond> page = ShellPageBeyond{20, 600};
    int discoveries = 0;
    auto *setup = new QWidget;
    AnalyzeDuoPages duo(
        setup,
        [&] {
            ++discoveries;
            return new QLabel(QStringLiteral("discovery"));
        },
        nullptr, nullptr, [&] { return page; });
    duo.resize(1300, 800);
    duo.show();
    EXPECT_EQ(duo.contentKey(), QStringLiteral("discovery"));
    EXPECT_EQ(duo.rightBox(), QRect(700, 0, 600, 800));
    EXPECT_EQ(setup->geometry(), QRect(0, 0, 680, 800));

    duo.setPanel(new QLabel(QStringLiteral("panel")), 3);
    EXPECT_EQ(duo.contentKey(), QStringLiteral("panel-3"));
    EXPECT_NE(qobject_cast<AnalyzeInlineCard *>(duo.content()), nullptr);
    duo.setPanel(nullptr, 3);
    EXPECT_EQ(duo.contentKey(), QStringLiteral("discovery"));
    // Built once at the start and again after the panel closed, so discovery is not kept while a
    // panel has its place.
    EXPECT_EQ(discoveries, 2);

    // Without a reported page the box is half the width.
    page.reset();
    // The new size makes the layout ask for the page again. With none reported, 1000 is split into
    // 500 and 500.
    duo.resize(1000, 800);
    EXPECT_EQ(duo.rightBox(), QRect(500, 0, 500, 800));
}

TEST(AnalyzeSetupSections, SensePaletteStillUnderReducedMotionElseAWave)
{
    ManualTickerProvider frames;
    {
        ScopedMotionPolicy still(false);
        AnalyzeSensePalette palette(nullptr, &frames);
        palette.show();
        frames.advanceInFrames(500ms);
        EXPECT_FALSE(palette.pulse()->isAnimating());
        // Without motion all seven chips rest at the same 0.3, even after 500 ms of frames.
        for (int i = 0; i < 7; ++i) {
            EXPECT_DOUBLE_EQ(palette.chipOpacity(i), 0.3) << i;
        }
    }
    ScopedMotionPolicy moving(true);
    AnalyzeSensePalette palette(nullptr, &frames);
    palette.show();
    EXPECT_TRUE(palette.pulse()->isAnimating());
    EXPECT_DOUBLE_EQ(palette.chipOpacity(0), 0.2);
    // The values fit a wave that rises from 0.2 to 0.4 and falls back, with the chips a seventh of
    // a cycle apart. Chip 3 is at 3/7 going up and chip 4 at 4/7 coming down, so both are 6/7 of
    // the way: about 0.371.
    EXPECT_NEAR(palette.chipOpacity(3), 0.2 + 0.2 * 6 / 7.0, 1e-9);
    EXPECT_NEAR(palette.chipOpacity(4), 0.2 + 0.2 * 6 / 7.0, 1e-9);
    frames.advance(900ms);
    // 900 ms is half a cycle, which takes chip 0 from the bottom of the wave to its top, 0.4.
    EXPECT_NEAR(palette.pulse()->value(), 0.5, 0.01);
    EXPECT_NEAR(palette.chipOpacity(0), 0.4, 0.01);
    palette.hide();
    // A hidden palette stops its pulse, so it asks for no more frames.
    EXPECT_FALSE(palette.pulse()->isAnimating());
}

// Mostly makes images to be looked at; the one value it checks is the open split's width. Motion
// is off, so the pictures don't depend on when they are taken.
TEST(AnalyzeSetupPictures, SetupColumnAndDesktopSplit)
{
    ScopedMotionPolicy still(false);
    TestSupport::loadReadingFonts();
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        // Applied before the widgets are built, so they are created under the palette the picture
        // is named after.
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const int count : {0, 2, 4}) {
            AnalyzeQueryController controller;
            controller.setCluster(setupUiPool().mid(0, count));
            if (count == 2) {
                // Replaces the two-passage cluster with a true pair, which gives the chips a type
                // to show as selected.
                controller.setPair(setupUiPool().at(0), setupUiPool().at(1), AnalyzeHub::ReferenceType::typology);
            }
            const AnalyzeQueryState state = controller.state();
            TestSupport::PalettePage page;
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(0, 16, 0, 16);
            column->setSpacing(14);
            auto *tools = new QVBoxLayout;
            tools->setContentsMargins(20, 0, 20, 0);
            tools->setSpacing(12);
            tools->addWidget(new AnalyzeHeader);
            // Empty actions are enough, as nothing is tapped here.
            tools->addWidget(new AdaptivePassagePicker(state, {}));
            tools->addWidget(new AnalyzeModeLine(state));
            tools->addWidget(new AnalyzeModeChips(state, {}, {}));
            tools->addWidget(new AnalyzeCta(state, {}));
            column->addLayout(tools);
            column->addWidget(new AnalyzeTopCard(state, setupUiHome(false), {}, nullptr, nullptr, QDate(2026, 3, 7)));
            column->addStretch(1);
            page.resize(420, 1000);
            page.show();
            TestSupport::pumpFrame();
            // The height the content needs is known after the first pass, once the widgets have
            // been laid out at 420 wide. The page then takes that height plus 40 to spare.
            page.resize(420, page.sizeHint().height() + 40);
            TestSupport::pumpFrame();
            TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("analyze-setup-%1-%2").arg(count).arg(palette));
        }
    }
    // The palette is shared by the whole program, so it is put back for the tests that run after
    // this one.
    AppColors::resetToInitial();

    ManualTickerProvider frames;
    // Made on the heap and used through a reference, because the split takes it over as its main
    // part. The split in turn joins the window's layout, and the window on the stack takes them
    // all down with it.
    auto &mainPage = *new TestSupport::PalettePage;
    auto *mainColumn = new QVBoxLayout(&mainPage);
    mainColumn->setContentsMargins(20, 16, 20, 16);
    mainColumn->addWidget(new AnalyzeHeader);
    AnalyzeQueryState state;
    // The state is filled in by hand with one passage, with no controller behind it.
    state.passages = setupUiPool().mid(0, 1);
    mainColumn->addWidget(new AdaptivePassagePicker(state, {}));
    mainColumn->addWidget(new AnalyzeModeLine(state));
    mainColumn->addWidget(new AnalyzeCta(state, {}));
    mainColumn->addStretch(1);
    TestSupport::PalettePage window;
    auto *windowColumn = new QVBoxLayout(&window);
    windowColumn->setContentsMargins(0, 0, 0, 0);
    auto &split = *new AnalyzeDesktopSplit(&mainPage, nullptr, &frames);
    windowColumn->addWidget(&split);
    window.resize(1400, 900);
    window.show();
    auto *panel = new TestSupport::PalettePage;
    auto *panelColumn = new QVBoxLayout(panel);
    auto *title = new QLabel(QStringLiteral("John 3:16 · Interpretive Analysis"));
    title->setFont(fontPx(18, QFont::Bold));
    panelColumn->addWidget(title);
    panelColumn->addStretch(1);
    split.setPanel(panel, 1);
    // Runs the column to its full width first, so the picture shows the panel open.
    frames.advanceInFrames(300ms);
    TestSupport::pumpFrame();
    EXPECT_DOUBLE_EQ(split.columnWidthNow(), 468);
    TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("analyze-desktop-split-1400"));
}
