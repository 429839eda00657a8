// Grabs of the shared kit's view families in a light, a dark and a stained-glass
// palette, with animations off, at pixel ratio 1 and 2, saved under the test binary's
// grabs/ folder to look at. A grab at ratio 2 scaled down matches the one at 1.

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/state/nav_slot_option.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/analyze_pressable.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/animated_reveal.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/nav_slot_quick_swap.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/two_row_chip_marquee.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns a label without a parent, to be taken over by the layout it is added to. A missing
// colour is looked up as AppColors::text() at the time of the call, so labels built after a
// palette change get the new text colour.
QLabel *text(const QString &content, double px = 14, int weight = 600, std::optional<Color> color = std::nullopt)
{
    auto *label = new QLabel(content);
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    // Changes a copy of the label's palette and sets it back, so the other colour roles stay as
    // they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(color.value_or(AppColors::text())));
    label->setPalette(palette);
    return label;
}

// Wraps child in a plain box with h on the left and right and v above and below. The gradient
// borders get their content this way, which keeps the text clear of the ring.
QWidget *padded(QWidget *child, int h, int v)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(h, v, h, v);
    layout->addWidget(child);
    return box;
}

// A decorated sample with a title and a fixed second line. The second line reads its colour at the
// time of the call, so a card belongs to the palette in force when it was built.
DecoratedBox *card(const CardDecoration &decoration, const QString &title)
{
    auto *box = new DecoratedBox(decoration);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(text(title, 15, 700));
    layout->addWidget(text(QStringLiteral("Romans 8:28 · 3 notes"), 12, 400, AppColors::textSecondary()));
    // One size for all samples: three across take 684, plus 40 for spacing and 48 for margins
    // makes 772, which fits the 800 wide cards page.
    box->setFixedSize(228, 92);
    return box;
}

// Lists the families as name, page size and fill function. The fills capture nothing, so the list
// depends on no outside object, but they read the current palette as they run. Fills that leave
// the ticker parameter unnamed pass no ticker to their widgets.
QList<TestSupport::GalleryFamily> kitFamilies()
{
    return {
        {QStringLiteral("cards"), QSize(800, 290),
            [](QGridLayout *grid, TickerProvider *) {
                grid->addWidget(card(gradientCardDecoration(16), QStringLiteral("Gradient card")), 0, 0);
                grid->addWidget(card(accentCardDecoration(Color::rgb(0x3B82F6), 16), QStringLiteral("Accent card")), 0, 1);
                // The same kind of card as the one before it, with the last argument false, which
                // the title describes as having no texture.
                grid->addWidget(card(accentCardDecoration(Color::rgb(0xF59E0B), 16, false), QStringLiteral("Accent, no texture")), 0, 2);
                grid->addWidget(card(frostedInsetDecoration(12), QStringLiteral("Frosted inset")), 1, 0);
                auto *band = new StainedGlassBand(7, std::nullopt, QStringLiteral("royal"));
                // Sized like the cards, so bands and cards line up in the same grid.
                band->setFixedSize(228, 92);
                grid->addWidget(band, 1, 1);
                // This band is given a colour from the current palette, while the one before it
                // has no colour and goes by a name instead.
                auto *tinted = new StainedGlassBand(16, AppColors::primary());
                tinted->setFixedSize(228, 92);
                grid->addWidget(tinted, 1, 2);
            }},
        {QStringLiteral("rings"), QSize(760, 330),
            [](QGridLayout *grid, TickerProvider *ticker) {
                AnimatedGradientBorder::Options rainbow;
                // Far more than half the height of the label inside, which asks for fully round
                // ends whatever the font makes of that height.
                rainbow.radius = 999;
                rainbow.width = 2;
                rainbow.glow = 4;
                // The text colour at 35 percent opacity, so the edge changes along with the
                // palette.
                rainbow.edgeColor = AppColors::text().withOpacity(0.35);
                rainbow.colors = rainbowRingColors();
                grid->addWidget(
                    new AnimatedGradientBorder(padded(text(QStringLiteral("Deep Synthesis")), 18, 8), rainbow, nullptr, ticker), 0, 0);
                AnimatedGradientBorder::Options ai;
                ai.radius = 14;
                ai.width = 1.6;
                ai.colors = aiColors();
                grid->addWidget(new AnimatedGradientBorder(padded(text(QStringLiteral("AI colours")), 18, 8), ai, nullptr, ticker), 0, 1);
                // Sets no colours, so the border's own defaults are what the grab shows.
                AnimatedGradientBorder::Options flat;
                flat.radius = 14;
                // Stills this ring by its own option, whereas the other two stand still through
                // the motion policy the test sets.
                flat.animate = false;
                grid->addWidget(new AnimatedGradientBorder(padded(text(QStringLiteral("Still ring")), 18, 8), flat, nullptr, ticker), 0, 2);
                auto *body = new QWidget;
                auto *column = new QVBoxLayout(body);
                column->setContentsMargins(0, 0, 0, 0);
                column->addWidget(text(QStringLiteral("Interpretive weight"), 17, 700));
                column->addWidget(text(QStringLiteral("How commentators read John 1:1"), 12, 400, AppColors::textSecondary()));
                // Spans columns 0 and 1 under the first two rings, which leaves column 2 for the
                // gradient below.
                grid->addWidget(new AnalyzeFeaturedShell(
                                    QStringLiteral("FEATURED"), [] {}, body, nullptr, ticker),
                    1, 0, 1, 2);
                // Built with null where the header family passes its overlay widget, so there is
                // no content inside to give it a size. The minimum set next keeps it from
                // collapsing.
                auto *drift
                    = new AnimatedGradient({Color::rgb(0x321A5A), Color::rgb(0x4A1D6E), Color::rgb(0x8E2A86)}, nullptr, nullptr, ticker);
                drift->setMinimumSize(200, 110);
                grid->addWidget(drift, 1, 2);
            }},
        {QStringLiteral("press"), QSize(760, 260),
            [](QGridLayout *grid, TickerProvider *ticker) {
                // A wrapper draws nothing beyond its box, so a shadowed card gets room.
                auto *bounceCard = card(gradientCardDecoration(14), QStringLiteral("Press bounce"));
                auto *bounce = new PressBounce(
                    bounceCard, [] {}, PressBounce::Options{}, nullptr, ticker);
                // Uses the same decoration and radius as the card above, so the reach belongs to
                // the shadow that is drawn; change both together. The cast drops a fraction, so
                // 10.6 would become 10.
                const int reach = int(cardDecorationReach(gradientCardDecoration(14)));
                // Works on the layout the wrapper already has after construction, and replaces its
                // margins on all four sides.
                bounce->layout()->setContentsMargins(reach, reach, reach, reach);
                grid->addWidget(bounce, 0, 0, Qt::AlignLeft | Qt::AlignTop);
                auto *lifted = card(gradientCardDecoration(14, std::nullopt, false), QStringLiteral("Interactive card"));
                // Repeats the 14 given to the card's decoration, so the two numbers need to change
                // together.
                grid->addWidget(new InteractiveCard(
                                    lifted, [] {}, 14, nullptr, ticker),
                    0, 1, Qt::AlignLeft | Qt::AlignTop);
                // Spans both columns, so the row can be wider than a single card.
                grid->addWidget(new PressableRow(
                                    text(QStringLiteral("Westminster Confession")), [] {}, PressableRow::Options{}, nullptr, ticker),
                    1, 0, 1, 2);
            }},
        {QStringLiteral("ai"), QSize(640, 150),
            [](QGridLayout *grid, TickerProvider *ticker) {
                // One sentence made of three widgets in a row, since just the middle word is
                // painted in rainbow colours.
                auto *sentence = new QWidget;
                auto *row = new QHBoxLayout(sentence);
                row->setContentsMargins(0, 0, 0, 0);
                // Stands in for the spaces between words, as the three pieces have none at their
                // ends.
                row->setSpacing(4);
                row->addWidget(text(QStringLiteral("Tap"), 15, 400));
                // The same 15 pixel size as the plain words around it, so the sentence keeps one
                // text height and differs in weight alone.
                QFont bold = fontPx(15);
                bold.setWeight(QFont::Bold);
                row->addWidget(
                    new AiRainbowText(QStringLiteral("analyze"), bold, aiColors(), std::chrono::milliseconds(2600), nullptr, ticker));
                row->addWidget(text(QStringLiteral("to weigh the references of this passage."), 15, 400));
                // Takes the space left on the right, so the pieces stay together as a sentence.
                row->addStretch();
                grid->addWidget(sentence, 0, 0, 1, 4);
                // The one button of the three built with true; the two after it pass false, so
                // both forms can be compared in one row.
                grid->addWidget(new AiSynthButton(
                                    QStringLiteral("Analyze"), true, [] {}, nullptr, ticker),
                    1, 0);
                grid->addWidget(new AiSynthButton(
                                    QStringLiteral("Deep Synthesis"), false, [] {}, nullptr, ticker),
                    1, 1);
                grid->addWidget(new AiSynthButton(
                                    QStringLiteral("12 topics"), false, [] {}, nullptr, ticker),
                    1, 2);
                // Column 3 holds no button, just the end of the sentence that spans all four.
                // Giving it the stretch keeps the three buttons close together on the left.
                grid->setColumnStretch(3, 1);
            }},
        {QStringLiteral("header"), QSize(640, 330),
            [](QGridLayout *grid, TickerProvider *ticker) {
                grid->addWidget(
                    new PageHeader(QStringLiteral("Hymns"), 28, new LabeledPill(QStringLiteral("tune"), QStringLiteral("Customize"), [] {}),
                        new FeatureTourButton(FeatureTour::library)),
                    0, 0);
                QList<SegmentedTabOption<int>> plain;
                for (const char *label : {"Verses", "Notes", "Links", "Topics"}) {
                    // The size is read before the option is appended, so the values run 0 to 3 in
                    // order and the 1 passed to the tabs below stands for Notes.
                    plain.append({int(plain.size()), QString::fromLatin1(label), {}, {}});
                }
                grid->addWidget(new SegmentedTabs<int>(plain, 1, {}, nullptr, ticker), 1, 0);
                // Six tabs with icons. The 2 passed to the tabs below is the value of the longest
                // label, so a narrow row has to cope with that one.
                QList<SegmentedTabOption<int>> iconic = {{0, QStringLiteral("Reading"), QStringLiteral("menu_book"), {}},
                    {1, QStringLiteral("Listening"), QStringLiteral("headphones"), {}},
                    {2, QStringLiteral("Commentators and consensus"), QStringLiteral("forum"), {}},
                    {3, QStringLiteral("Share"), QStringLiteral("share"), {}},
                    {4, QStringLiteral("Layout"), QStringLiteral("view_agenda"), {}},
                    {5, QStringLiteral("Notes"), QStringLiteral("edit_note"), {}}};
                grid->addWidget(new SegmentedTabs<int>(iconic, 2, {}, nullptr, ticker), 2, 0);
                // Created first because the gradient takes it as its content; the buttons are laid
                // out on it afterwards.
                auto *overHero = new QWidget;
                auto *hero
                    = new AnimatedGradient({Color::rgb(0x1B2838), Color::rgb(0x4A1D6E), Color::rgb(0x8E2A86)}, overHero, nullptr, ticker);
                // Fixes the height alone; the width still follows the page.
                hero->setFixedHeight(96);
                auto *buttons = new QHBoxLayout(overHero);
                buttons->setContentsMargins(16, 16, 16, 16);
                buttons->addWidget(new HeroMenuButton(nullptr, nullptr, ticker));
                buttons->addStretch();
                // The share icon is chosen for hero, so the gradient must exist before this button
                // is made.
                buttons->addWidget(new HeroCircleButton(
                    shareIconFor(hero), QStringLiteral("Share"), [] {}, nullptr, ticker));
                grid->addWidget(hero, 3, 0);
            }},
        {QStringLiteral("marquee"), QSize(640, 140),
            [](QGridLayout *grid, TickerProvider *ticker) {
                std::vector<MarqueeChip> chips;
                const QStringList topics
                    = {QStringLiteral("Grace"), QStringLiteral("Covenant"), QStringLiteral("Prayer"), QStringLiteral("Suffering"),
                        QStringLiteral("The Church"), QStringLiteral("Hope"), QStringLiteral("Justification"), QStringLiteral("Sabbath")};
                const std::vector<Color> colors = aiColors();
                for (int i = 0; i < topics.size(); ++i) {
                    // Colours start over when there are fewer of them than topics: with three, the
                    // fourth chip gets the first colour again. The list must not be empty, since
                    // its size is the divisor.
                    chips.push_back(MarqueeChip{topics.at(i), colors[std::size_t(i) % colors.size()], [] {}});
                }
                // The rows measure their chips on the first frame, so the frame pumped by the test
                // has to come before the grab.
                grid->addWidget(new TwoRowChipMarquee(chips, nullptr, ticker), 0, 0);
            }},
        {QStringLiteral("reveal"), QSize(560, 230),
            [](QGridLayout *grid, TickerProvider *ticker) {
                QFont heading = fontPx(28);
                heading.setWeight(QFont::Bold);
                // The first of three cases that share a 28 pixel heading and a lower limit of 20.
                // This one has a short text and no fixed width.
                auto *fits = new ShrinkToFitText(QStringLiteral("Word study"), heading, 20);
                grid->addWidget(fits, 0, 0);
                auto *shrunk = new ShrinkToFitText(QStringLiteral("Interpretive weight of John 1:1"), heading, 20);
                // Narrows the widget to 360, so that a longer text has to come down from 28.
                shrunk->setFixedWidth(360);
                grid->addWidget(shrunk, 1, 0);
                // The same 360, but with a text meant to be too long even at 20, where shrinking
                // alone no longer helps.
                auto *wrapped = new ShrinkToFitText(QStringLiteral("A heading far too long to stay on one line at twenty"), heading, 20);
                wrapped->setFixedWidth(360);
                grid->addWidget(wrapped, 2, 0);
                // No delay and a run of 340 ms. The ticker is never advanced, so the block is in
                // the grab because the reveal shows it without waiting when motion is off. It
                // spans the three heading rows.
                grid->addWidget(new AnimatedReveal(card(frostedInsetDecoration(12), QStringLiteral("Revealed block")),
                                    std::chrono::milliseconds(0), std::chrono::milliseconds(340), nullptr, ticker),
                    0, 1, 3, 1, Qt::AlignTop);
            }},
        {QStringLiteral("chips"), QSize(640, 250),
            [](QGridLayout *grid, TickerProvider *ticker) {
                auto *first = new QHBoxLayout;
                first->setSpacing(12);
                first->addWidget(new OpenHintChip(
                    QStringLiteral("Open logos in the Lexicon"), [] {}, nullptr, ticker));
                first->addWidget(new LabeledPill(QStringLiteral("local_fire_department"), QStringLiteral("Streak"), [] {}));
                first->addWidget(new FreeOfflineBadge);
                first->addWidget(new ZoomBadge(1.25));
                first->addStretch();
                grid->addLayout(first, 0, 0);
                // This widget and the next take two states each and so cover four between them:
                // installed, busy, available and unavailable. The 0.4 goes with the busy one.
                grid->addWidget(new LibraryPartChips(
                                    LibraryPartState::installed, LibraryPartState::busy, 0, 0.4, [] {}, [] {}, nullptr, ticker),
                    1, 0);
                grid->addWidget(new LibraryPartChips(
                                    LibraryPartState::available, LibraryPartState::unavailable, 0, 0, [] {}, [] {}, nullptr, ticker),
                    2, 0);
                auto *last = new QHBoxLayout;
                last->setSpacing(12);
                last->addWidget(new MarqueeChipView(MarqueeChip{QStringLiteral("Covenant"), Color::rgb(0x14B8A6), [] {}}));
                // Takes the second option, so the list must hold at least two.
                auto *swap = new NavSlotSwapChip(navSlotOptions().at(1));
                // Gives the chip 12 pixels more than it asks for: a hint of 90 becomes 102.
                swap->setFixedWidth(swap->sizeHint().width() + 12);
                last->addWidget(swap);
                last->addStretch();
                grid->addLayout(last, 3, 0);
            }},
    };
}

} // namespace

// Runs every family in three palettes. The families are filled anew for each one, because their
// widgets take their colours while being built.
TEST(UiKitGallery, EveryFamilyInThreePalettesAtTwoScales)
{
    ScopedMotionPolicy still(false);
    // Handed to the fills but never advanced, so no animation moves on between the two renders of
    // a page.
    ManualTickerProvider frames;
    for (const char *paletteId : {"light", "dark", "cathedral"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(paletteId)));
        for (const TestSupport::GalleryFamily &family : kitFamilies()) {
            // Owns everything the fill puts into its grid and goes out of scope at the end of the
            // pass, so no widget is carried into the next palette.
            TestSupport::PalettePage page;
            auto *grid = new QGridLayout(&page);
            grid->setContentsMargins(24, 24, 24, 24);
            grid->setSpacing(20);
            family.fill(grid, &frames);
            // The size is set after filling and before showing, so the first layout on screen
            // already has the final size and the complete content.
            page.resize(family.size);
            page.show();
            TestSupport::pumpFrame();
            const QString name = QStringLiteral("kit-%1-%2").arg(family.name, QString::fromLatin1(paletteId));
            // Rendered one after the other from the same settled page, which leaves the pixel
            // ratio as the difference to be measured.
            const QImage one = TestSupport::renderWidget(&page, 1.0);
            const QImage two = TestSupport::renderWidget(&page, 2.0);
            TestSupport::saveGrab(one, name);
            TestSupport::saveGrab(two, name + QStringLiteral("@2x"));
            // Small differences are expected, as text and edges are drawn more finely at ratio 2,
            // so the limit is 8 rather than zero.
            EXPECT_LT(TestSupport::scaleDifference(one, two), 8.0) << name.toStdString();
        }
    }
    // Reached even when a comparison above fails, because EXPECT does not leave the test, so later
    // tests do not inherit the last palette.
    AppColors::resetToInitial();
}
