/*
 * Drives the mark picker panel through a new mark, an edited mark and a change of style, then
 * checks the snack shown after a removal. Whether the inputs carry a mark decides the panel's
 * title, its save label and its remove button. Scrolling to the border options is posted to the
 * event loop and then moved by a ticker, so a test first settles the panel and then advances the
 * frames by hand. The snack's timeouts run on a fake scheduler in the same way.
 */
#include "constants/bible_theme_palettes.h"
#include "features/bible/presentation/bible_passage_copy.h"
#include "features/bible/presentation/widgets/marks/mark_picker_controls.h"
#include "features/bible/presentation/widgets/marks/mark_picker_panel.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/snack_host.h"
#include "ui_test_support.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Animation and label stay empty unless a test passes them; the colour and the selected text are
// the same for each mark.
Markup mark(
    const QString &id, MarkupType type, std::optional<MarkupAnimation> motion = std::nullopt, std::optional<QString> label = std::nullopt)
{
    Markup m;
    m.id = id;
    m.type = type;
    m.color = QStringLiteral("#7C5BD4");
    m.animation = motion;
    m.label = std::move(label);
    TextSelection selection;
    selection.text = QStringLiteral("For God so loved the world");
    selection.verseIndex = 16;
    m.selection = selection;
    return m;
}

MarkPickerInputs inputsFor(std::optional<Markup> edited, QList<Markup> scope = {})
{
    MarkPickerInputs in;
    in.reference = QStringLiteral("John 3:16");
    in.quote = QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not "
                              "perish, but have everlasting life.");
    in.markup = std::move(edited);
    in.marksInScope = std::move(scope);
    in.onSave = [](const MarkDraft &) {};
    in.onBack = [] {};
    // The remove callback is set just for an existing mark. The tests expect a remove button with
    // it and none for a new mark.
    if (in.markup) {
        in.onRemove = [] {};
    }
    return in;
}

// Lets the reveal posted after the frame run.
void settleMarkPicker()
{
    // Handling one event can post another, such as a layout that leads to the reveal, so a few
    // rounds are run instead of one.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Compares the anchor's bottom edge, in the coordinates of the scrolled content, with the lowest
// visible line. Scrolled by 100 in a viewport 300 high, a bottom at 400 is in view and one at 401
// is not. The anchor's top is not looked at.
bool inView(MarkPickerPanel &panel, QWidget *anchor)
{
    QScrollArea *scroll = panel.sectionsScroll();
    const int bottom = anchor->mapTo(scroll->widget(), QPoint(0, anchor->height())).y();
    return bottom <= scroll->verticalScrollBar()->value() + scroll->viewport()->height();
}

// Turns animations on for the length of a test and owns the ticker that the panels point to. The
// panels are locals of the test bodies, so they are gone before these members are destroyed.
class MarkPickerPanelTest : public ::testing::Test
{
protected:
    MarkPickerPanelTest()
        : motion(true)
    {
        TestSupport::loadReadingFonts();
    }
    // The palette is shared by the whole process. Resetting it here keeps one test's choice from
    // reaching the next, even when an ASSERT leaves the test early.
    ~MarkPickerPanelTest() override { AppColors::resetToInitial(); }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
};

} // namespace

TEST_F(MarkPickerPanelTest, ANewMarkStartsAsAnAmberHighlightWithoutBorderOptionsOrRemoval)
{
    for (const char *palette : {"light", "dark"}) {
        // The palette is applied before the panel is built, so the panel is created and painted
        // with the right colours.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        MarkPickerPanel panel(inputsFor(std::nullopt), nullptr, &frames);
        panel.resize(420, 640);
        panel.show();
        settleMarkPicker();
        EXPECT_EQ(panel.title(), "Mark");
        // No marks are in scope here, so there is no row to choose one from.
        EXPECT_FALSE(panel.scopeRow());
        ASSERT_TRUE(panel.styleGrid()->cell(MarkupType::highlight));
        EXPECT_TRUE(panel.styleGrid()->cell(MarkupType::highlight)->isSelected());
        EXPECT_EQ(panel.swatches()->selectedIndex(), 0);
        EXPECT_FALSE(panel.borderOptions());
        EXPECT_EQ(panel.saveButton()->text(), "Mark");
        EXPECT_FALSE(panel.removeButton());
        // The grid gives back null for a style it does not offer, and connection is not among its
        // cells.
        EXPECT_FALSE(panel.styleGrid()->cell(MarkupType::connection));
        TestSupport::saveGrab(TestSupport::renderWidget(&panel, 2.0), QStringLiteral("mark_picker_new_%1").arg(palette));
    }
}

TEST_F(MarkPickerPanelTest, EditingShowsTheScopeAndTheBorderOptionsInView)
{
    // The label is two blanks. It must count as no label, so its chip reads "Underline" below.
    const Markup older = mark("mark-1", MarkupType::underline, std::nullopt, QStringLiteral("  "));
    const Markup edited = mark("mark-2", MarkupType::circle, MarkupAnimation::ants, QStringLiteral("gift"));
    QStringList previews;
    MarkPickerInputs in = inputsFor(edited, {edited, older});
    // Collects the requested previews. The edited mark already has an animation, and neither
    // opening the panel on it nor tapping the scope chips may start a preview; the list is checked
    // after both palettes.
    in.onPreviewAnimation = [&previews](MarkupAnimation a) { previews.append(markupAnimationName(a)); };
    std::optional<std::optional<Markup>> chosen;
    in.onSelectMark = [&chosen](const std::optional<Markup> &m) { chosen = m; };
    for (const char *palette : {"light", "dark"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        // Short enough that the border options start below the fold.
        MarkPickerPanel panel(in, nullptr, &frames);
        panel.resize(420, 420);
        panel.show();
        settleMarkPicker();
        EXPECT_EQ(panel.title(), "Edit mark");
        EXPECT_EQ(panel.saveButton()->text(), "Save");
        ASSERT_TRUE(panel.removeButton());
        ASSERT_TRUE(panel.borderOptions());
        // Opened on the border options with no animation.
        EXPECT_GT(panel.sectionsScroll()->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(inView(panel, panel.borderOptions()));
        EXPECT_FALSE(panel.isRevealAnimating());
        TestSupport::saveGrab(TestSupport::renderWidget(&panel, 2.0), QStringLiteral("mark_picker_edit_%1").arg(palette));

        ASSERT_TRUE(panel.scopeRow());
        const QList<MarkPickerChip *> chips = panel.scopeRow()->chips();
        ASSERT_EQ(chips.size(), 3);
        EXPECT_EQ(chips[0]->text(), "New");
        EXPECT_FALSE(chips[0]->isSelected());
        EXPECT_EQ(chips[1]->text(), "gift");
        EXPECT_TRUE(chips[1]->isSelected());
        EXPECT_EQ(chips[2]->text(), "Underline");
        chips[2]->tap();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->value().id, "mark-1");
        chips[0]->tap();
        EXPECT_EQ(*chosen, std::nullopt);
    }
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(MarkPickerPanelTest, ChoosingABorderStyleScrollsItsOptionsIntoViewOverTheRevealTime)
{
    MarkPickerPanel panel(inputsFor(std::nullopt), nullptr, &frames);
    panel.resize(420, 380);
    panel.show();
    settleMarkPicker();
    QScrollBar *bar = panel.sectionsScroll()->verticalScrollBar();
    // A highlight has no border options to reveal, so the panel opens at the top.
    EXPECT_EQ(bar->value(), 0);
    panel.styleGrid()->cell(MarkupType::box)->tap();
    // Choosing the box style adds the border options, but the scroll to them starts in a later
    // event. After this the reveal is running and, with no frame advanced, the options are still
    // out of view.
    settleMarkPicker();
    ASSERT_TRUE(panel.borderOptions());
    EXPECT_TRUE(panel.isRevealAnimating());
    EXPECT_FALSE(inView(panel, panel.borderOptions()));
    // Advances the full reveal time, after which the animation must have ended with the options in
    // view.
    frames.advanceInFrames(220ms);
    EXPECT_FALSE(panel.isRevealAnimating());
    EXPECT_TRUE(inView(panel, panel.borderOptions()));
    const int scrolled = bar->value();
    EXPECT_GT(scrolled, 0);

    // Filled and a motion, then a style without a border: the options go, the draft drops them.
    panel.borderOptions()->fillToggle()->cells()[1]->setFocus();
    panel.setFill(true);
    panel.borderOptions()->motionChips()->chips()[1]->tap();
    EXPECT_EQ(panel.animation(), MarkupAnimation::pulse);
    panel.styleGrid()->cell(MarkupType::ink)->tap();
    settleMarkPicker();
    EXPECT_FALSE(panel.borderOptions());
    // Pulse and the fill were both set above, yet the draft holds no animation and no fill, since
    // ink has no border to apply them to. The colour is still the starting one because no swatch
    // has been chosen.
    EXPECT_EQ(panel.draft(), (MarkDraft{MarkupType::ink, "#E0951F", std::nullopt, MarkupAnimation::none, false}));
    // A colour tap ticks exactly that swatch.
    panel.selectColor("#0E9490");
    EXPECT_EQ(panel.swatches()->selectedIndex(), 3);
    // The swatch is matched by its exact text. The same colour in lower case ticks none, giving
    // -1, while the draft keeps the text as it was passed.
    panel.selectColor("#0e9490");
    EXPECT_EQ(panel.swatches()->selectedIndex(), -1);
    EXPECT_EQ(panel.draft().colorHex, "#0e9490");
}

TEST(MarkRemovedSnack, StaysUntilUndoDismissOrTheNextSnack)
{
    // Declared before the window, so it is destroyed after the window and the snack host that uses
    // it.
    FakeScheduler scheduler;
    QWidget window;
    window.resize(600, 400);
    window.show();
    SnackHost &snacks = SnackHost::of(&window);
    snacks.setScheduler(&scheduler);
    int undone = 0;
    showMarkRemovedSnack(snacks, [&undone] { ++undone; });
    ASSERT_TRUE(snacks.isShowing());
    EXPECT_EQ(snacks.currentText(), "Mark removed");
    // An hour of fake time shows that this snack has no timeout.
    scheduler.advance(1h);
    EXPECT_EQ(snacks.currentText(), "Mark removed");
    QAbstractButton *dismiss = nullptr;
    QAbstractButton *undo = nullptr;
    for (QAbstractButton *button : snacks.findChildren<QAbstractButton *>()) {
        // The dismiss button is found by its accessible name, the undo button by its text.
        if (button->accessibleName() == "Dismiss") {
            dismiss = button;
        } else if (button->text() == "Undo") {
            undo = button;
        }
    }
    ASSERT_TRUE(dismiss);
    ASSERT_TRUE(undo);
    dismiss->click();
    EXPECT_FALSE(snacks.isShowing());
    EXPECT_EQ(undone, 0);

    // A second removal replaces the first one's snack: only its own undo runs.
    showMarkRemovedSnack(snacks, [&undone] { ++undone; });
    // Adding 10 instead of 1 shows which undo ran: 10 means the second alone, while 1 or 11 would
    // mean that the first one ran.
    showMarkRemovedSnack(snacks, [&undone] { undone += 10; });
    EXPECT_EQ(snacks.currentText(), "Mark removed");
    for (QAbstractButton *button : snacks.findChildren<QAbstractButton *>()) {
        // A button of the replaced snack may still exist as a child, so the visible one is picked.
        // The loop ends right after the click, because the click closes the snack and the other
        // pointers in the list may no longer hold.
        if (button->text() == "Undo" && button->isVisible()) {
            button->click();
            break;
        }
    }
    EXPECT_EQ(undone, 10);
    EXPECT_FALSE(snacks.isShowing());

    // The reader's next message replaces it at once.
    showMarkRemovedSnack(snacks, [&undone] { ++undone; });
    showActionSnack(&window, QStringLiteral("Copied \"grace\""));
    EXPECT_EQ(snacks.currentText(), "Copied \"grace\"");
    // Unlike the removal snack, an ordinary action snack closes by itself and is gone after 2 s.
    // Being replaced did not run the undo either, so the count stays at 10.
    scheduler.advance(2s);
    EXPECT_FALSE(snacks.isShowing());
    EXPECT_EQ(undone, 10);
}
