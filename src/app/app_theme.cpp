/*
 * Makes the application's look from the current AppColors slots and puts it on the QApplication.
 * build() compares a snapshot of the slots with the one behind the cached theme, and a difference
 * sends it through makeTheme(), which gathers the results of the colour helpers.
 * applyToApplication() then writes the palette and the style sheet where they differ from what is
 * set. One flag links it to holdStyleSheet() and releaseStyleSheet(): after a hold no sheet is set
 * until the release.
 */
#include "app/app_theme.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

// The red accent the colour scheme uses for errors.
constexpr Color kErrorRed = Color::rgb(0xFF5252);
constexpr double kThemeDisabledOpacity = 0.4;

// The cache key of `build`. A slot that a helper below reads has to be listed here, or a change to
// that slot alone would leave the old theme in use.
struct ThemeInputs
{
    Brightness brightness;
    std::array<Color, 11> colours;

    static ThemeInputs current()
    {
        const AppColorSlots &s = AppColors::current();
        return ThemeInputs{s.brightness,
            {s.primary, s.secondary, s.surface, s.surfaceLight, s.background, s.scaffold, s.text, s.textSecondary, s.textMuted, s.border,
                s.borderLight}};
    }

    friend bool operator==(const ThemeInputs &, const ThemeInputs &) = default;
};

// Neighbouring container roles share a slot: the two lowest take the background, the next two the
// surface, the highest the light surface. The inverse pair is the text and background slots
// swapped.
AppColorScheme colorScheme()
{
    const AppColorSlots &s = AppColors::current();
    AppColorScheme scheme;
    scheme.brightness = s.brightness;
    scheme.primary = s.primary;
    scheme.onPrimary = legibleOn(s.primary);
    scheme.secondary = s.secondary;
    scheme.onSecondary = legibleOn(s.secondary);
    scheme.error = kErrorRed;
    scheme.onError = legibleOn(kErrorRed);
    scheme.surface = s.surface;
    scheme.onSurface = s.text;
    scheme.surfaceContainerLowest = s.background;
    scheme.surfaceContainerLow = s.background;
    scheme.surfaceContainer = s.surface;
    scheme.surfaceContainerHigh = s.surface;
    scheme.surfaceContainerHighest = s.surfaceLight;
    scheme.onSurfaceVariant = s.textSecondary;
    scheme.outline = s.border;
    scheme.outlineVariant = s.borderLight;
    scheme.inverseSurface = s.text;
    scheme.onInverseSurface = s.background;
    return scheme;
}

AppSwitchColors switchColors()
{
    const AppColorSlots &s = AppColors::current();
    const Color controlTone = controlToneOn(s.surfaceLight, s.surface);
    const Color thumbOn = legibleOn(s.primary);
    // Filled by position, so the order has to stay that of AppSwitchColors' members: they are all
    // of type Color, and two swapped lines would still compile.
    return AppSwitchColors{
        thumbOn,
        controlTone,
        thumbOn.withOpacity(kThemeDisabledOpacity),
        controlTone.withOpacity(kThemeDisabledOpacity),
        s.primary,
        s.surfaceLight,
        s.surfaceLight.withOpacity(kThemeDisabledOpacity),
        Color::transparent(),
        controlTone,
    };
}

AppTimePickerColors timePickerColors()
{
    const AppColorSlots &s = AppColors::current();
    AppTimePickerColors colours;
    colours.background = s.surface;
    colours.dialBackground = s.surfaceLight;
    colours.dialHand = s.primary;
    colours.selectedText = legibleOn(s.primary);
    colours.unselectedText = legibleOn(s.surfaceLight);
    colours.selectedField = s.primary;
    colours.unselectedField = s.surfaceLight;
    colours.dayPeriodBorder = s.border;
    colours.helpText = legibleOn(s.surface);
    colours.entryModeIcon = legibleOn(s.surface);
    colours.cancelText = legibleOn(s.surface);
    colours.confirmText = accentOn(s.surface);
    colours.entryFieldFill = s.surfaceLight;
    colours.entryFieldHint = s.textMuted;
    colours.entryFieldBorder = s.border;
    // Derived from the light surface, unlike `confirmText`, because the field's fill is what this
    // border is seen against.
    colours.entryFieldFocusedBorder = accentOn(s.surfaceLight);
    return colours;
}

QPalette qtPalette(const AppColorScheme &scheme)
{
    const AppColorSlots &s = AppColors::current();
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, Color colour) { palette.setColor(role, toQColor(colour)); };
    // Window is the opaque page colour: a gradient palette's transparent scaffold is
    // painted by the root overlay, never by a widget filling its background.
    set(QPalette::Window, s.background);
    set(QPalette::WindowText, s.text);
    set(QPalette::Base, s.surface);
    set(QPalette::AlternateBase, s.surfaceLight);
    set(QPalette::Text, s.text);
    set(QPalette::PlaceholderText, s.textMuted);
    set(QPalette::Button, s.surface);
    set(QPalette::ButtonText, s.text);
    set(QPalette::BrightText, scheme.error);
    set(QPalette::Highlight, s.primary);
    set(QPalette::HighlightedText, scheme.onPrimary);
    set(QPalette::Link, s.primary);
    set(QPalette::LinkVisited, s.secondary);
    set(QPalette::ToolTipBase, s.surfaceLight);
    set(QPalette::ToolTipText, s.text);
    set(QPalette::Light, s.borderLight);
    set(QPalette::Midlight, s.surfaceLight);
    set(QPalette::Mid, s.border);
    set(QPalette::Dark, s.background);
    set(QPalette::Shadow, Color::rgb(0x000000));
    // `set` names no colour group and so writes the active, inactive and disabled colours alike.
    // These disabled ones have to come after it, or it would overwrite them.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, toQColor(s.textMuted));
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, toQColor(s.surfaceLight));
    return palette;
}

QString css(Color colour)
{
    return colour.isOpaque() ? QLatin1Char('#') + colour.hex()
                             : QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.r).arg(colour.g).arg(colour.b).arg(colour.a);
}

// %1, the surface, fills both the fields and the dialogs. `styleSheetStylesAnyShownIn` lists the
// same widget classes, so a selector added here has to be added there as well.
QString styleSheet()
{
    const AppColorSlots &s = AppColors::current();
    // No rule reaches into labels: a selector that names a label makes the style sheet
    // look at every label of the app each time it is polished.
    return QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox {"
                          " background-color: %1; color: %2; border: 1px solid %3; border-radius: 12px; padding: 6px 10px; }"
                          "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus { border-color: %4; }"
                          "QDialog { background-color: %1; }")
        .arg(css(s.surface), css(s.text), css(s.border), css(s.primary));
}

std::shared_ptr<const AppTheme> makeTheme()
{
    auto theme = std::make_shared<AppTheme>();
    theme->colorScheme = colorScheme();
    theme->scaffold = AppColors::scaffold();
    theme->darkStatusBarIcons = AppColors::brightness() == Brightness::Light;
    theme->switches = switchColors();
    theme->timePicker = timePickerColors();
    // Needs the colour scheme set above: the bright text and the highlighted text are taken from
    // it, not from the slots.
    theme->palette = qtPalette(theme->colorScheme);
    theme->styleSheet = styleSheet();
    return theme;
}

} // namespace

std::shared_ptr<const AppTheme> AppTheme::build()
{
    static std::optional<ThemeInputs> lastInputs;
    static std::shared_ptr<const AppTheme> lastTheme;
    const ThemeInputs inputs = ThemeInputs::current();
    // The first call has no theme and builds one. Replacing the cached pointer leaves an earlier
    // theme alive for whoever still holds it, so a theme already handed out never changes its
    // colours.
    if (!lastTheme || lastInputs != inputs) {
        lastTheme = makeTheme();
        lastInputs = inputs;
    }
    return lastTheme;
}

namespace {

// Set while the start-up builds its pages (`AppTheme::holdStyleSheet`).
bool g_styleSheetHeld = false;

} // namespace

void AppTheme::holdStyleSheet()
{
    // Only later calls of `applyToApplication` are affected; a sheet already on the application
    // stays there.
    g_styleSheetHeld = true;
}

void AppTheme::releaseStyleSheet()
{
    if (!g_styleSheetHeld) {
        return;
    }
    // Cleared before applying, as `applyToApplication` would otherwise stop after the palette.
    // `build` is asked anew here, so colours changed during the hold reach the sheet. A second
    // release returns above and does nothing.
    g_styleSheetHeld = false;
    build()->applyToApplication();
}

bool AppTheme::styleSheetStylesAnyShownIn(const QWidget *root)
{
    if (!root) {
        return false;
    }
    // Visibility is asked relative to the window because the window itself may not be shown yet:
    // isVisible() would then be false for everything in it, while isVisibleTo() is false only for
    // what is hidden within it.
    const QWidget *window = root->window();
    // The widget classes the sheet's selectors name (`styleSheet()` above).
    const auto styled = [](const QWidget *widget) {
        // inherits() also matches subclasses, so a QSpinBox counts through QAbstractSpinBox.
        return widget->inherits("QLineEdit") || widget->inherits("QTextEdit") || widget->inherits("QPlainTextEdit")
            || widget->inherits("QAbstractSpinBox") || widget->inherits("QDialog");
    };
    if (styled(root) && root->isVisibleTo(window)) {
        return true;
    }
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    return std::any_of(
        children.begin(), children.end(), [&](const QWidget *widget) { return styled(widget) && widget->isVisibleTo(window); });
}

void AppTheme::applyToApplication() const
{
    // Setting either again, even to what it already is, polishes every widget anew: at
    // start-up the root view applies the theme main() applied, over all the pages the
    // router has built.
    if (QApplication::palette() != palette) {
        QApplication::setPalette(palette);
    }
    // Comes after the palette, so that a held start-up still gets its colours and only the sheet
    // waits.
    if (g_styleSheetHeld) {
        return;
    }
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()); app && app->styleSheet() != styleSheet) {
        app->setStyleSheet(styleSheet);
    }
}
