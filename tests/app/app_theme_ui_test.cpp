/*
 * Checks how AppTheme follows AppColors: applyPalette() sets the current colours, and
 * AppTheme::build() derives a theme from them, handing back the same object while its inputs stay
 * the same. The fixture's tests cover that cache, the mapping of colours onto the Qt palette and
 * style sheet, and what applyToApplication() does to a live widget. Their order of calls matters,
 * since build() works from the palette applied last. The remaining test applies no palette and
 * asks which widget trees hold something the style sheet would style.
 */
#include "app/app_theme.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <functional>

namespace {

class AppThemeTest : public ::testing::Test
{
protected:
    // AppColors is shared by the whole process, so a palette applied in one test would otherwise
    // carry over into the next.
    void TearDown() override { AppColors::resetToInitial(); }
};

} // namespace

TEST_F(AppThemeTest, CachedOnTheTwelveInputs)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("sepia")));
    const auto first = AppTheme::build();
    // Compares shared pointers, thus identity: an equal theme built anew would fail.
    EXPECT_EQ(AppTheme::build(), first);

    // Slots outside the inputs do not rebuild the theme.
    BibleThemePalette sepia = BibleThemePalette::byId(QStringLiteral("sepia"));
    sepia.accent = Color::rgb(0x123456);
    sepia.primaryDark = Color::rgb(0x654321);
    AppColors::applyPalette(sepia);
    EXPECT_EQ(AppTheme::build(), first);

    // Each input on its own does.
    const auto changedOne = [](auto change) {
        // A fresh sepia each time, so changes do not pile up: when `secondary` is changed,
        // `primary` is back at its sepia value.
        BibleThemePalette palette = BibleThemePalette::byId(QStringLiteral("sepia"));
        change(palette);
        AppColors::applyPalette(palette);
        return AppTheme::build();
    };
    std::shared_ptr<const AppTheme> previous = first;
    const std::vector<std::function<void(BibleThemePalette &)>> changes = {
        [](BibleThemePalette &p) { p.brightness = Brightness::Dark; },
        [](BibleThemePalette &p) { p.primary = Color::rgb(0x010203); },
        [](BibleThemePalette &p) { p.secondary = Color::rgb(0x010203); },
        [](BibleThemePalette &p) { p.surface = Color::rgb(0x010203); },
        [](BibleThemePalette &p) { p.surfaceLight = Color::rgb(0x010203); },
        [](BibleThemePalette &p) { p.background = Color::rgb(0x010203); },
        [](BibleThemePalette &p) {
            p.gradient = {Color::rgb(0x1), Color::rgb(0x2), Color::rgb(0x3)};
        }, // the scaffold
        [](BibleThemePalette &p) { p.text = Color::rgb(0x010203); },
        [](BibleThemePalette &p) { p.textSecondary = Color::rgb(0x010203); },
        [](BibleThemePalette &p) { p.textMuted = Color::rgb(0x010203); },
        [](BibleThemePalette &p) { p.border = Color::rgb(0x010203); },
        [](BibleThemePalette &p) { p.borderLight = Color::rgb(0x010203); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        const auto theme = changedOne(changes[i]);
        EXPECT_NE(theme, previous) << "input " << i;
        // Holding the earlier theme keeps its memory in use, so a new theme cannot land at the
        // same address and pass for the old one.
        previous = theme;
    }
}

TEST_F(AppThemeTest, MapsTheSlotsOntoPaletteRolesAndStyleSheet)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    const auto theme = AppTheme::build();
    EXPECT_EQ(theme->palette.color(QPalette::Window), toQColor(Color::rgb(0xFDFDFD)));
    EXPECT_EQ(theme->palette.color(QPalette::Base), toQColor(Color::rgb(0xF3F4F6)));
    EXPECT_EQ(theme->palette.color(QPalette::Text), toQColor(Color::rgb(0x111827)));
    EXPECT_EQ(theme->palette.color(QPalette::PlaceholderText), toQColor(Color::rgb(0x6B7280)));
    EXPECT_EQ(theme->palette.color(QPalette::Highlight), toQColor(Color::rgb(0x008C72)));
    EXPECT_EQ(theme->palette.color(QPalette::HighlightedText), toQColor(legibleOn(Color::rgb(0x008C72))));
    EXPECT_EQ(theme->palette.color(QPalette::Disabled, QPalette::Text), toQColor(Color::rgb(0x6B7280)));
    EXPECT_TRUE(theme->darkStatusBarIcons);
    EXPECT_EQ(theme->colorScheme.surfaceContainerHighest, Color::rgb(0xE7EAF0));
    EXPECT_EQ(theme->colorScheme.onInverseSurface, Color::rgb(0xFDFDFD));
    // The same 0x008C72 as Highlight above: here as text in the sheet, below as the switch track.
    EXPECT_TRUE(theme->styleSheet.contains(QStringLiteral("border-color: #008C72")));
    EXPECT_TRUE(theme->styleSheet.contains(QStringLiteral("border-radius: 12px")));
    EXPECT_EQ(theme->switches.trackOn, Color::rgb(0x008C72));
    EXPECT_EQ(theme->switches.trackOutlineOn, Color::transparent());
    EXPECT_EQ(theme->switches.trackDisabled.a, 102);
    // 0xF3F4F6 is the Base colour expected above; the confirm text is derived from it.
    EXPECT_EQ(theme->timePicker.confirmText, accentOn(Color::rgb(0xF3F4F6)));

    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("aurora")));
    const auto aurora = AppTheme::build();
    EXPECT_EQ(aurora->scaffold, Color::transparent());
    EXPECT_EQ(aurora->palette.color(QPalette::Window), toQColor(Color::rgb(0x1B1030))) << "widgets never fill with the transparent page";
    EXPECT_FALSE(aurora->darkStatusBarIcons);
}

// Applying the theme the application already has polishes no widget again; a changed
// theme still reaches every widget.
TEST_F(AppThemeTest, ApplyingTheSameThemeAgainRestylesNothing)
{
    struct StyleChanges : QPushButton
    {
        int count = 0;
        bool event(QEvent *e) override
        {
            // The comparison yields 0 or 1, so an event of either type counts once.
            count += e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange;
            return QPushButton::event(e);
        }
    };
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("sepia")));
    AppTheme::build()->applyToApplication();
    StyleChanges button;
    // Qt puts off polishing until a widget is first shown, and this button never is. Polishing it
    // now makes it a widget that style changes reach, and the reset below drops any events this
    // brings.
    button.ensurePolished();
    button.count = 0;
    AppTheme::build()->applyToApplication();
    EXPECT_EQ(button.count, 0);

    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    AppTheme::build()->applyToApplication();
    // More than zero rather than an exact number: the style sheet and the palette can each send
    // events of their own.
    EXPECT_GT(button.count, 0);
    EXPECT_EQ(qApp->palette().color(QPalette::Window), AppTheme::build()->palette.color(QPalette::Window));
    // The style sheet belongs to qApp, which outlives this test; left set, it would style the
    // widgets of later tests.
    qApp->setStyleSheet(QString());
}

// The start-up holds the style sheet past the first frame only when that frame shows
// nothing the sheet styles: a styled widget that will show counts, one hidden (itself, on a
// stack's other page, or under a hidden parent) does not.
TEST(AppThemeStyledWidgets, FindsOnlyTheStyledWidgetsThatWillShow)
{
    struct Case
    {
        const char *name;
        // Fills whichever of the two containers the case needs; both exist in every run.
        std::function<void(QWidget *page, QStackedWidget *stack)> build;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"labels and buttons only",
            [](QWidget *page, QStackedWidget *) {
                new QLabel(QStringLiteral("John 3"), page);
                new QPushButton(QStringLiteral("Listen"), page);
            },
            false},
        {"a line edit", [](QWidget *page, QStackedWidget *) { new QLineEdit(page); }, true},
        {"a plain text edit", [](QWidget *page, QStackedWidget *) { new QPlainTextEdit(page); }, true},
        {"a spin box", [](QWidget *page, QStackedWidget *) { new QSpinBox(page); }, true},
        {"a dialog child", [](QWidget *page, QStackedWidget *) { new QDialog(page); }, false},
        {"a line edit hidden", [](QWidget *page, QStackedWidget *) { (new QLineEdit(page))->hide(); }, false},
        {"a line edit under a hidden parent",
            [](QWidget *page, QStackedWidget *) {
                auto *box = new QWidget(page);
                new QLineEdit(box);
                // Only the box is hidden explicitly, so looking at the line edit's own flag would
                // not be enough.
                box->hide();
            },
            false},
        {"a line edit on the stack's other page",
            [](QWidget *, QStackedWidget *stack) {
                stack->addWidget(new QLabel(QStringLiteral("shown")));
                stack->addWidget(new QLineEdit);
                // The stack takes over both widgets and shows one page at a time, so the line edit
                // at index 1 stays hidden.
                stack->setCurrentIndex(0);
            },
            false},
        {"a line edit on the stack's current page",
            [](QWidget *, QStackedWidget *stack) {
                stack->addWidget(new QLineEdit);
                stack->addWidget(new QLabel(QStringLiteral("other")));
                stack->setCurrentIndex(0);
            },
            true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The window is never shown, so isVisible() is false for everything in it; the answer has
        // to rest on what was hidden explicitly or by the stack. Parents own the widgets a case
        // creates, which go with the window.
        QWidget window;
        auto *page = new QWidget(&window);
        auto *stack = new QStackedWidget(&window);
        c.build(page, stack);
        // Asked before the window shows, as the start-up asks.
        EXPECT_EQ(AppTheme::styleSheetStylesAnyShownIn(&window), c.expected);
    }
    // Having no window is a valid question and answers false.
    EXPECT_FALSE(AppTheme::styleSheetStylesAnyShownIn(nullptr));
}
