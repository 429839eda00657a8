#pragma once

#include "constants/bible_theme_palettes.h"
#include "utils/color.h"

#include <QFont>
#include <QPalette>
#include <QString>

#include <memory>

class QWidget;

// The roles of the colour scheme the views and the Qt palette are painted from.
struct AppColorScheme
{
    Brightness brightness = Brightness::Dark;
    Color primary;
    Color onPrimary;
    Color secondary;
    Color onSecondary;
    Color error;
    Color onError;
    Color surface;
    Color onSurface;
    Color surfaceContainerLowest;
    Color surfaceContainerLow;
    Color surfaceContainer;
    Color surfaceContainerHigh;
    Color surfaceContainerHighest;
    Color onSurfaceVariant;
    Color outline;
    Color outlineVariant;
    Color inverseSurface;
    Color onInverseSurface;
};

// A switch's colours by state; disabled colours are at 40 % opacity.
struct AppSwitchColors
{
    Color thumbOn;
    Color thumbOff;
    Color thumbOnDisabled;
    Color thumbOffDisabled;
    Color trackOn;
    Color trackOff;
    Color trackDisabled;
    Color trackOutlineOn;
    Color trackOutlineOff;
};

// The time picker's colours (`appTimePickerTheme`).
struct AppTimePickerColors
{
    Color background;
    Color dialBackground;
    Color dialHand;
    Color selectedText;
    Color unselectedText;
    Color selectedField;
    Color unselectedField;
    Color dayPeriodBorder;
    Color helpText;
    Color entryModeIcon;
    Color cancelText;
    Color confirmText;
    Color entryFieldFill;
    Color entryFieldHint;
    Color entryFieldBorder;
    Color entryFieldFocusedBorder;
    double entryFieldRadius = 10;
    int helpTextPx = 13;
    QFont::Weight helpTextWeight = QFont::DemiBold;
};

struct AppTextWeights
{
    QFont::Weight titleLarge = QFont::Bold;
    QFont::Weight titleMedium = QFont::DemiBold;
    QFont::Weight titleSmall = QFont::DemiBold;
    QFont::Weight bodyLarge = QFont::Medium;
    QFont::Weight bodyMedium = QFont::Medium;
    QFont::Weight labelLarge = QFont::DemiBold;
};

// The application's look for the current colour slots: a Qt palette and one style sheet
// (text fields and dialogs), plus the colours of the views Qt has no palette role for.
struct AppTheme
{
    AppColorScheme colorScheme;
    // The page background (transparent under a gradient palette).
    Color scaffold;
    // Dark status-bar icons on a light palette.
    bool darkStatusBarIcons = false;
    AppSwitchColors switches;
    AppTimePickerColors timePicker;
    AppTextWeights textWeights;
    QPalette palette;
    QString styleSheet;

    // The theme for the current AppColors. Cached on the twelve slots it is made from:
    // while they stay equal, the same theme object comes back.
    static std::shared_ptr<const AppTheme> build();

    // Sets the palette and style sheet on the application; either one the application
    // already has is left alone, so applying the same theme again restyles nothing.
    void applyToApplication() const;

    // While the start-up builds its pages, the style sheet waits: with one on the
    // application, every page moved into its place (the route's frame, the navigator, the
    // root view, the window) is polished again whole by it. `holdStyleSheet` makes
    // `applyToApplication` set the palette only, until `releaseStyleSheet` sets the sheet
    // of the theme then current, once, over the pages in their places. The start-up
    // releases it before the window shows when the first frame would show a widget the
    // sheet styles (`styleSheetStylesAnyShownIn`), and otherwise after that frame, so
    // that polishing every page again takes nothing from it.
    static void holdStyleSheet();
    static void releaseStyleSheet();
    // Whether `root` has a widget the style sheet styles (a line edit, text edit, spin box
    // or dialog) that shows once `root`'s window shows.
    static bool styleSheetStylesAnyShownIn(const QWidget *root);
};
