// The commentator comparison's building blocks offscreen: the disagreement card closed
// and open, the evidence rows' cases, the voice stack, avatars and their pictures, the
// senses rose and legend, and the loading sketches; with grabs to look at.

#include "features/bible/presentation/widgets/commentary/consensus_loading_cards.h"
#include "features/bible/presentation/widgets/commentary/consensus_points.h"
#include "features/bible/presentation/widgets/commentary/consensus_rose.h"

#include "constants/bible_theme_palettes.h"
#include "features/bible/presentation/widgets/commentary/press_surface.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/interpretive_sense_color.h"
#include "theme/color_conversion.h"
#include "utils/app_paths.h"
#include "utils/ticker.h"

#include "../../application/commentary/commentary_fixtures.h"
#include "generated_seed.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Contains word for word the two quotes used in viewsDisagreement(), so each can be found in the
// commentary of the voice it is given to.
const QString kViewsLongText
    = QStringLiteral("The Lord is my shepherd, and he leads his flock beside still waters. The shepherd is the Christ who gives his life. "
                     "A second sentence on pastures and comfort for the weary soul.");

// Builds voices from entries with the same text and different authors. Names repeat after eight
// with " II" added, so the ninth is "Matthew Henry II" and stays apart from the first; names are
// distinct up to a count of 16.
QList<CommentaryVoice> viewsVoices(int count)
{
    const QStringList names{QStringLiteral("Matthew Henry"), QStringLiteral("C. H. Spurgeon"), QStringLiteral("John Calvin"),
        QStringLiteral("John Gill"), QStringLiteral("Adam Clarke"), QStringLiteral("Albert Barnes"), QStringLiteral("Thomas à Kempis"),
        QStringLiteral("Augustine of Hippo")};
    QList<CommentaryEntry> entries;
    for (int k = 0; k < count; ++k) {
        entries.append(
            commentaryFixtureEntry(names[k % names.size()] + (k >= names.size() ? QStringLiteral(" II") : QString()), kViewsLongText));
    }
    return groupCommentaryVoices(entries);
}

// Gives the senses in a cycle of three: voice 1 literal, voice 2 typological, voice 3 none, voice
// 4 literal again. Voice numbers start at 1; a 0 would turn into index -1.
ConsensusVoiceLookup viewsSenses()
{
    return [](int voice) -> std::optional<QString> {
        static const QStringList senses{QStringLiteral("literal"), QStringLiteral("typological"), QString()};
        const QString sense = senses[(voice - 1) % senses.size()];
        // The blank third name stands for a voice without a sense and is passed on as nullopt, not
        // as an empty key.
        return sense.isEmpty() ? std::nullopt : std::optional<QString>(sense);
    };
}

// Only voice 3 has a reading. In viewsDisagreement() that voice holds the first side without a
// quote, so its row has a reading to show in place of evidence.
ConsensusVoiceLookup viewsReadings()
{
    return [](int voice) -> std::optional<QString> {
        return voice == 3 ? std::optional<QString>(QStringLiteral("Reads the psalm as Israel's song of trust.")) : std::nullopt;
    };
}

// Covers three shapes of a side: two voices with a quote for only one of them, one voice with its
// quote, and a view that no voice holds. That makes two voice stacks when closed and two evidence
// lists when open.
ConsensusDisagreement viewsDisagreement()
{
    ConsensusDisagreement disagreement;
    disagreement.question = QStringLiteral("Who is the shepherd?");
    disagreement.sides
        = {ConsensusSide{QStringLiteral("The Lord of Israel"), {1, 3}, {{1, QStringLiteral("he leads his flock beside still waters")}}},
            ConsensusSide{
                QStringLiteral("Christ the good shepherd"), {2}, {{2, QStringLiteral("The shepherd is the Christ who gives his life")}}},
            ConsensusSide{QStringLiteral("Both, read together"), {}, {}}};
    return disagreement;
}

// Lists the T widgets below root that are not hidden within it. isVisibleTo(root) does not ask
// whether root itself is on screen, so widgets that a card has built but keeps hidden are left out
// of the counts.
template<typename T>
QList<T *> viewsOf(QWidget *root)
{
    QList<T *> found;
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisibleTo(root)) {
            found.append(child);
        }
    }
    return found;
}

} // namespace

TEST(ConsensusViewsTest, ADisagreementCardOpensToTheirOwnWords)
{
    const QList<CommentaryVoice> voices = viewsVoices(3);
    // Declared before the window, so it outlives the card, which keeps a pointer to it.
    ManualTickerProvider frames;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *card = new ConsensusDisagreementCard(viewsDisagreement(), voices, viewsSenses(), viewsReadings(), false, nullptr, &frames);
    layout->addWidget(card);
    layout->addStretch(1);
    window.resize(420, 600);
    window.show();
    TestSupport::pumpFrame();

    // Closed: the two sides with voices show their stacks, the third its view alone.
    EXPECT_FALSE(card->isOpen());
    // The third side has no voices, so three sides give two stacks.
    EXPECT_EQ(viewsOf<ConsensusVoiceStack>(card).size(), 2);
    EXPECT_TRUE(viewsOf<ConsensusEvidenceList>(card).isEmpty());
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(card->headerButton());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_TRUE(button->state().expandable);
    EXPECT_FALSE(button->state().expanded);
    EXPECT_EQ(card->headerButton()->accessibleDescription(), QStringLiteral("Show who holds it, in their words"));
    TestSupport::grabBoth(&window, QStringLiteral("consensus-disagreement-closed"));

    TestSupport::tapCentre(card->surface());
    TestSupport::pumpFrame();
    EXPECT_TRUE(card->isOpen());
    // Resizing starts with the tap and ends only once the frames have moved on, which is why it is
    // checked on both sides of the 300 ms.
    EXPECT_TRUE(card->isResizing());
    frames.advanceInFrames(300ms);
    EXPECT_FALSE(card->isResizing());
    EXPECT_DOUBLE_EQ(card->turn(), 1);
    EXPECT_TRUE(viewsOf<ConsensusVoiceStack>(card).isEmpty());
    const QList<ConsensusEvidenceList *> lists = viewsOf<ConsensusEvidenceList>(card);
    // Opening swaps the stacks for lists. The first list has two rows, for voices 1 and 3,
    // although only voice 1 has a quote.
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0]->rows().size(), 2);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(card->headerButton())->state().expanded);
    EXPECT_EQ(card->headerButton()->accessibleDescription(), QStringLiteral("Hide their words"));
    TestSupport::grabBoth(&window, QStringLiteral("consensus-disagreement-open"));

    // Reduced motion: the card opens and closes at once.
    ScopedMotionPolicy still(false);
    card->toggle();
    EXPECT_FALSE(card->isResizing());
    EXPECT_DOUBLE_EQ(card->turn(), 0);
    EXPECT_EQ(viewsOf<ConsensusVoiceStack>(card).size(), 2);
}

// Checks which words a row picks for a voice, through shownTexts(): the name, the period, one or
// two texts for the words, and the citation last.
TEST(ConsensusViewsTest, EvidenceRowsSayWhereTheirWordsCameFrom)
{
    CommentaryVoice voice = viewsVoices(1).first();
    voice.period = QStringLiteral("1706");
    // Spaces only, so the source counts as blank and each row below ends with the pending
    // sentence.
    voice.source = QStringLiteral("  ");
    struct EvidenceCase
    {
        const char *what;
        std::optional<QString> reading;
        std::optional<ConsensusEvidence> evidence;
        QString expected;
    };
    // The numbers mark a stretch of the quote from its start to just past its end. Characters 3 to
    // 8 of "he leads his flock" are "leads", so ConsensusQuote splits the line into three runs;
    // with 0 and 0 it stays one run.
    const ConsensusEvidence exact{QStringLiteral("he leads his flock beside still waters."), 3, 8, true};
    const ConsensusEvidence closest{QStringLiteral("The shepherd is the Christ."), 0, 0, false};
    // Evidence wins over a reading, as the "unused" text shows. Without evidence the reading is
    // used, and an empty reading is treated like a missing one. An exact line carries no note,
    // while the closest line is marked as such.
    const QList<EvidenceCase> cases{
        {"a reading", QStringLiteral("Reads it as trust."), std::nullopt,
            QStringLiteral("Reads it as trust.|How the comparison read them")},
        {"nothing", QString(), std::nullopt, QStringLiteral("No single line of theirs states it.")},
        {"nothing at all", std::nullopt, std::nullopt, QStringLiteral("No single line of theirs states it.")},
        {"an exact line", QStringLiteral("unused"), exact, QStringLiteral("he leads his flock beside still waters.")},
        {"the closest line", std::nullopt, closest, QStringLiteral("The shepherd is the Christ.|Closest line in their commentary")},
    };
    for (const EvidenceCase &c : cases) {
        ConsensusEvidenceRow row(voice, QStringLiteral("literal"), c.reading, c.evidence);
        const QStringList texts = row.shownTexts();
        // Guards the mid() below: with fewer than three texts its length would be negative, and
        // mid() would then take everything from index 2.
        ASSERT_GE(texts.size(), 3) << c.what;
        EXPECT_EQ(texts[0], QStringLiteral("Matthew Henry")) << c.what;
        EXPECT_EQ(texts[1], QStringLiteral("  1706")) << c.what;
        // Takes what lies between the period and the citation. A row of five texts gives the two
        // at index 2 and 3, joined by a bar; a row of four gives one.
        EXPECT_EQ(texts.mid(2, texts.size() - 3).join(QLatin1Char('|')), c.expected) << c.what;
        // A blank citation: the pending sentence, and no link without a source address.
        EXPECT_EQ(texts.last(), ConsensusSourceLine::kPendingCitation) << c.what;
    }
    EXPECT_EQ(ConsensusQuote(exact).runs(), (QStringList{"he ", "leads", " his flock beside still waters."}));
    EXPECT_EQ(ConsensusQuote(closest).runs(), QStringList{"The shepherd is the Christ."});

    // The surrounding spaces are there to be trimmed: the citation comes back without them, and a
    // source with real text is no longer pending.
    voice.source = QStringLiteral(" Matthew Henry's Concise Commentary ");
    voice.sourceUrl = QStringLiteral("https://example.org/mhcc");
    ConsensusSourceLine line(voice);
    EXPECT_FALSE(line.isPending());
    EXPECT_EQ(line.citation(), QStringLiteral("Matthew Henry's Concise Commentary"));
}

// Checks the limits of a stack, how it colours its rings, and then the same ring and tag rules on
// a reading row.
TEST(ConsensusViewsTest, TheStackShowsSixOfEightAndNamesAll)
{
    const QList<CommentaryVoice> voices = viewsVoices(8);
    ConsensusVoiceStack stack({1, 2, 3, 4, 5, 6, 7, 8}, voices, viewsSenses());
    ASSERT_EQ(stack.avatars().size(), 6);
    // The sixth avatar at 110 is five steps of 22 pixels from the left edge.
    EXPECT_EQ(stack.avatars()[5]->x(), 110);
    EXPECT_EQ(stack.moreText(), QStringLiteral("+2"));
    // All eight names are spoken although six avatars are drawn. Counting by ", " works because
    // none of the fixture names contains a comma.
    EXPECT_EQ(stack.accessibleName().split(QStringLiteral(", ")).size(), 8);
    EXPECT_GT(stack.width(), 138);
    // Voice 1 is literal and takes that sense's colour. Voice 3, at index 2, has no sense and
    // falls back to the border colour.
    EXPECT_EQ(stack.avatars()[0]->ringColor(), interpretiveSenseColor(QStringLiteral("literal")));
    EXPECT_EQ(stack.avatars()[2]->ringColor(), AppColors::border());
    // Without voices the stack takes no width at all.
    EXPECT_EQ(ConsensusVoiceStack({}, voices, viewsSenses()).width(), 0);

    // A reading without senses: a border ring and no tags; an empty reading shows no text.
    ConsensusReadingRow bare(voices[0], ConsensusVoiceReading{1, {}, QString()});
    EXPECT_TRUE(bare.tags().isEmpty());
    EXPECT_FALSE(bare.showsText());
    EXPECT_EQ(bare.avatar()->ringColor(), AppColors::border());
    ConsensusReadingRow tagged(
        voices[1], ConsensusVoiceReading{2, {QStringLiteral("typological"), QStringLiteral("anagogical")}, QStringLiteral("Christ.")});
    // The typological key is shown under its capitalised label, while anagogical appears just as
    // it was given.
    EXPECT_EQ(tagged.tags(), (QStringList{"Typological", "anagogical"}));
    EXPECT_TRUE(tagged.showsText());
}

TEST(ConsensusViewsTest, AnAvatarDecodesItsPictureOnceAndFallsBackToInitials)
{
    // Must come before the folder is worked out, since AppPaths::documents() is read while these
    // paths are in force.
    TestSupport::ScopedAppPaths paths;
    const QString folder = AppPaths::documents() + QStringLiteral("/commentaries");
    QDir().mkpath(folder);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/henry.png")));
    // A readable picture like the one in the folder, so only its place can be the reason for the
    // initials below.
    ASSERT_TRUE(picture.save(paths.root() + QStringLiteral("/outside.png")));

    CommentaryVoice voice = viewsVoices(1).first();
    voice.portrait = folder + QStringLiteral("/henry.png");
    // The counter is shared by all avatars and may already have moved in another test, so the
    // checks compare against this starting value.
    const int before = ConsensusAvatar::decodeCount();
    // Each pass makes a new avatar and destroys it, so a single decode for all three means the
    // picture is kept outside the avatar.
    for (int k = 0; k < 3; ++k) {
        ConsensusAvatar avatar(voice, std::nullopt, 34);
        EXPECT_TRUE(avatar.showsPicture());
        TestSupport::renderWidget(&avatar);
    }
    EXPECT_EQ(ConsensusAvatar::decodeCount(), before + 1);
    // The same file at 40 instead of 34 costs one more decode: pictures are kept by size as well
    // as by file.
    ConsensusAvatar larger(voice, std::nullopt, 40);
    EXPECT_TRUE(larger.showsPicture());
    EXPECT_EQ(ConsensusAvatar::decodeCount(), before + 2);

    // Outside the content folders, missing, or not a picture: the initials.
    for (const QString &reference : {paths.root() + QStringLiteral("/outside.png"), folder + QStringLiteral("/missing.png"), QString()}) {
        voice.portrait = reference;
        ConsensusAvatar avatar(voice, QStringLiteral("poetic"), 26);
        EXPECT_FALSE(avatar.showsPicture()) << reference.toStdString();
        EXPECT_EQ(avatar.initials(), QStringLiteral("MH"));
    }
}

// Growth runs on the manual frames, while painting needs the event loop, so the test moves the two
// separately.
TEST(ConsensusViewsTest, TheRoseGrowsOnceAndRepaintsOnlyForNewCounts)
{
    ManualTickerProvider frames;
    // The counts add up to 4 for 3 commentators, since one commentator may read in more than one
    // sense. The number of commentators is therefore passed on its own.
    const ConsensusSenseCounts counts{{QStringLiteral("literal"), 3}, {QStringLiteral("typological"), 1}};
    CommentaryConsensusRose rose(counts, 3, std::nullopt, 220, nullptr, &frames);
    EXPECT_EQ(rose.accessibleName(), QStringLiteral("Senses of Scripture across 3 commentators: Literal 3, Typological 1"));
    rose.show();
    frames.advanceInFrames(700ms);
    EXPECT_DOUBLE_EQ(rose.growth(), 1);
    TestSupport::pumpFrame();
    // Read after the growth has ended and its paints are done, so that later paints can only come
    // from setData().
    const int paints = rose.paintCount();
    // The same counts, total and selection again: nothing changes, so nothing is painted. Below, a
    // new selection alone is enough to repaint.
    rose.setData(counts, 3, std::nullopt);
    TestSupport::pumpFrame();
    EXPECT_EQ(rose.paintCount(), paints);
    rose.setData(counts, 3, QStringLiteral("literal"));
    TestSupport::pumpFrame();
    EXPECT_GT(rose.paintCount(), paints);
    // Later data does not grow it again.
    rose.setData({{QStringLiteral("poetic"), 2}}, 2, std::nullopt);
    // No frame has moved since the new counts, so a restarted growth would show here as a value
    // below 1.
    EXPECT_DOUBLE_EQ(rose.growth(), 1);

    // With motion off, show() alone brings the rose to full growth. The empty counts also cover
    // the "none yet" wording.
    ScopedMotionPolicy still(false);
    CommentaryConsensusRose at_once({}, 1, std::nullopt, 180, nullptr, &frames);
    at_once.show();
    EXPECT_DOUBLE_EQ(at_once.growth(), 1);
    EXPECT_EQ(at_once.accessibleName(), QStringLiteral("Senses of Scripture across 1 commentators: none yet"));
}

// Goes through a pick, its return through setData(), the tap that clears it, and a tap on a chip
// without a count.
TEST(ConsensusViewsTest, LegendChipsPickAndClearAndAZeroChipIsNoButton)
{
    std::optional<QString> selected;
    // Declared before the legend, whose callback holds a reference to it.
    QList<std::optional<QString>> picks;
    ConsensusSenseLegend legend(
        {{QStringLiteral("literal"), 2}, {QStringLiteral("poetic"), 1}}, selected, [&](std::optional<QString> key) { picks.append(key); });
    legend.resize(420, legend.heightForWidth(420));
    legend.show();
    TestSupport::pumpFrame();
    const QList<QWidget *> chips = legend.chips();
    // Seven chips for two counted senses: senses without a count keep their chip.
    ASSERT_EQ(chips.size(), 7);
    TestSupport::tapCentre(chips[0]);
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0], QStringLiteral("literal"));
    // The pick goes back in as the selection here, and only then is the chip checked. The pointers
    // in chips are used again afterwards, so setData() has to keep the same chip widgets.
    legend.setData({{QStringLiteral("literal"), 2}, {QStringLiteral("poetic"), 1}}, QStringLiteral("literal"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(chips[0])->state().checked);
    TestSupport::tapCentre(chips[0]);
    ASSERT_EQ(picks.size(), 2);
    // Tapping the selected chip reports nullopt, which clears the selection, and not its key a
    // second time.
    EXPECT_EQ(picks[1], std::nullopt);

    QAccessibleInterface *empty = QAccessible::queryAccessibleInterface(chips[1]);
    EXPECT_NE(empty->role(), QAccessible::Button);
    EXPECT_EQ(chips[1]->accessibleName(), QStringLiteral("Historical, 0"));
    TestSupport::tapCentre(chips[1]);
    // Still two picks: the tap on the Historical chip reported nothing.
    EXPECT_EQ(picks.size(), 2);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(chips[2])->role(), QAccessible::Button);
}

// Follows the pulse through show, a change of the motion policy and hide, then grabs each kind of
// sketch at one fixed point of the pulse.
TEST(ConsensusViewsTest, LoadingSketchesPulseOrHoldStill)
{
    ManualTickerProvider frames;
    // With no cards there is no height, yet the accessible name still says that the comparison is
    // running.
    ConsensusLoadingCards none(0, ConsensusSketch::reading, nullptr, &frames);
    EXPECT_EQ(none.accessibleName(), QStringLiteral("Still comparing"));
    EXPECT_EQ(none.heightForWidth(300), 0);

    ConsensusLoadingCards pulsing(2, ConsensusSketch::agreement, nullptr, &frames);
    pulsing.resize(360, pulsing.heightForWidth(360));
    pulsing.show();
    EXPECT_TRUE(pulsing.pulse().isRepeating());
    frames.advance(550ms);
    const double mid = pulsing.opacity();
    // Only bounds are checked, because the value at this moment depends on the curve of the pulse.
    EXPECT_GT(mid, 0.45);
    EXPECT_LE(mid, 1.0);
    {
        ScopedMotionPolicy still(false);
        // Emitted by hand, since it is this signal that makes the sketches read the policy again.
        // With motion off the pulse stops and rests at 0.5.
        Q_EMIT MotionPolicyNotifier::instance().changed();
        EXPECT_FALSE(pulsing.pulse().isRepeating());
        EXPECT_DOUBLE_EQ(pulsing.pulse().value(), 0.5);
    }
    // The block's end has put the earlier policy back, and this second signal lets the pulse start
    // again.
    Q_EMIT MotionPolicyNotifier::instance().changed();
    EXPECT_TRUE(pulsing.pulse().isRepeating());
    // A hidden sketch stops its pulse, so it asks for no more frames while nobody can see it.
    pulsing.hide();
    EXPECT_FALSE(pulsing.pulse().isRepeating());

    // The three sketches mid-pulse, on the light palette's page.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    for (const auto &[sketch, name] : {std::pair{ConsensusSketch::agreement, "agreement"},
             std::pair{ConsensusSketch::disagreement, "disagreement"}, std::pair{ConsensusSketch::reading, "reading"}}) {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *cards = new ConsensusLoadingCards(2, sketch, nullptr, &frames);
        layout->addWidget(cards);
        // The page is 380 wide, and 356 is what remains after 24 for the layout's margins; the
        // same 24 is added to the height the cards ask for at that width.
        page.resize(380, cards->heightForWidth(356) + 24);
        page.setAutoFillBackground(true);
        QPalette colours = page.palette();
        colours.setColor(QPalette::Window, toQColor(AppColors::surface()));
        page.setPalette(colours);
        page.show();
        // Stopped before the value is set, so that no later tick moves it and each grab shows the
        // sketch at 0.5.
        cards->pulse().stop();
        cards->pulse().setValue(0.5);
        TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("consensus-loading-%1").arg(QString::fromLatin1(name)));
    }
    // The palette is shared by the whole program, so it is put back for the tests that compare
    // colours.
    AppColors::resetToInitial();
}

// Makes pictures to look at in both palettes: first a made-up comparison, then rows from the
// generated replies. The checks here only guard the data the second part reads.
TEST(ConsensusViewsTest, GrabsOfAFixtureComparisonAndTheLocalRunsReadings)
{
    const QList<CommentaryVoice> voices = viewsVoices(3);
    const ConsensusSenseCounts counts{{QStringLiteral("literal"), 2}, {QStringLiteral("typological"), 2}, {QStringLiteral("poetic"), 1},
        {QStringLiteral("prophetic"), 1}};
    ConsensusDisagreement second;
    second.question = QStringLiteral("Is the table a sacrament?");
    second.sides = {ConsensusSide{QStringLiteral("It points to the Supper"), {2}, {}},
        ConsensusSide{QStringLiteral("It is God's provision"), {1, 3}, {}}};
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        // With motion off the rose is fully grown and the cards have their final height as soon as
        // the page is shown, so no frames need advancing before the grab.
        ScopedMotionPolicy still(false);
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette colours = page.palette();
        colours.setColor(QPalette::Window, toQColor(AppColors::surface()));
        page.setPalette(colours);
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(new CommentaryConsensusRose(counts, 3, QStringLiteral("typological"), 220), 0, Qt::AlignHCenter);
        layout->addWidget(new ConsensusSenseLegend(counts, QStringLiteral("typological"), {}));
        // The first card starts open and the second closed, so one picture shows both states.
        layout->addWidget(new ConsensusDisagreementCard(viewsDisagreement(), voices, viewsSenses(), viewsReadings(), true));
        layout->addWidget(new ConsensusDisagreementCard(second, voices, viewsSenses(), viewsReadings(), false));
        layout->addStretch(1);
        page.resize(420, 960);
        page.show();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("consensus-fixture-%1").arg(palette));
    }
    // Done before the file is opened, because the skip below leaves the test and would otherwise
    // keep the dark palette in force.
    AppColors::resetToInitial();

    // The local run's canned comparison is a sample of their own opening words: its rows
    // are shown without senses, which the sample never states.
    QFile file(TestSupport::generatedSeedPath(QStringLiteral("canned_ai_replies")));
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the canned replies were not generated";
    }
    const Json seed = parseJson(file.readAll());
    // The finished comparison is in the last event of the first reply. The reference points into
    // seed, which therefore has to stay alive, and on a const Json each key named here must exist.
    const Json &output = seed["functions"]["ai-generate"]["replies"][0]["reply"]["events"].back()["output"];
    const CommentaryConsensus canned = CommentaryConsensus::fromJson(output, 2);
    ASSERT_EQ(canned.voices.size(), 2);
    QList<CommentaryEntry> entries;
    for (const ConsensusVoiceReading &reading : canned.voices) {
        // The author is taken from the reading itself: "Matthew Henry opens with: ..." gives
        // "Matthew Henry". If the phrase is absent, section() returns the whole reading.
        entries.append(commentaryFixtureEntry(reading.reading.section(QStringLiteral(" opens with:"), 0, 0), reading.reading, 1));
    }
    const QList<CommentaryVoice> cannedVoices = groupCommentaryVoices(entries);
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        QWidget page;
        page.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&page);
        // Bounded by both lists, since entries with the same author could be grouped and leave
        // fewer voices than readings.
        for (qsizetype k = 0; k < canned.voices.size() && k < cannedVoices.size(); ++k) {
            // A copy, so clearing the senses leaves the comparison itself as it was for the second
            // palette.
            ConsensusVoiceReading reading = canned.voices[k];
            reading.senses.clear();
            layout->addWidget(new ConsensusReadingRow(cannedVoices[k], reading));
        }
        layout->addStretch(1);
        page.resize(420, 260);
        page.show();
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("consensus-reading-rows-psalm-23-1-%1").arg(palette));
    }
    AppColors::resetToInitial();
}
