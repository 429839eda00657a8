/*
 * Turns the carousel's fractional page into slide positions, backdrop colours, dot shapes and the
 * progress text. The functions are pure apart from a constant tint table, so the same page always
 * gives the same picture. Distances are clamped to one page, which limits each effect to the
 * slides or dots next to the current position.
 */
#include "features/onboarding/domain/carousel_motion.h"

#include "utils/curves.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCarouselSinkPx = 16;
constexpr double kCarouselLagFraction = 0.22;
constexpr double kCarouselMinScale = 0.94;

int carouselKeyIndex(const QList<QString> &keys, const QString &key)
{
    return int(keys.indexOf(key));
}

Color tintAtIndex(const QList<QString> &keys, int index)
{
    // An index off either end is expected: on the last page the blend also asks for the one after
    // it.
    if (index < 0 || index >= keys.size()) {
        return Color::transparent();
    }
    return tintFor(keys[index]);
}

} // namespace

double carouselPage(const PageControllerState &state)
{
    return state.hasPage() ? *state.page : double(state.initialPage);
}

double slideDelta(int slideIndex, std::optional<double> page)
{
    if (!page) {
        return 0;
    }
    // Slide 2 at page 1.25 gives 0.75. Slides farther than one page away count as exactly one page
    // away.
    return std::clamp(slideIndex - *page, -1.0, 1.0);
}

SlideTransitionValues slideTransition(double delta)
{
    delta = std::clamp(delta, -1.0, 1.0);
    SlideTransitionValues values;
    values.t = Curves::easeOutCubic().transform(1 - std::abs(delta));
    values.opacity = values.t;
    values.offsetY = (1 - values.t) * kCarouselSinkPx;
    // The sign is reversed on purpose: the next slide, at delta 1, is drawn 22% of its width to
    // the left, back toward the current one.
    values.offsetXFraction = -delta * kCarouselLagFraction;
    values.scale = kCarouselMinScale + (1 - kCarouselMinScale) * values.t;
    return values;
}

Color tintFor(const QString &key)
{
    static const QHash<QString, Color> tints = {
        {QStringLiteral("overview"), Color::argb(0xFF6D4AA3)},
        {QStringLiteral("i_am"), Color::argb(0xFF6D4AA3)},
        {QStringLiteral("analyze"), Color::argb(0xFF3B5FA8)},
        {QStringLiteral("libraries"), Color::argb(0xFFB07E2E)},
        {QStringLiteral("demo"), Color::argb(0xFF2E8C7F)},
        {QStringLiteral("topics"), Color::argb(0xFF9C3B4E)},
        {QStringLiteral("journal"), Color::argb(0xFF4C4FA3)},
        {QStringLiteral("devotional"), Color::argb(0xFFB08A2E)},
        {QStringLiteral("sync"), Color::argb(0xFF4A6B8A)},
        {QStringLiteral("widgets"), Color::argb(0xFF2E8C55)},
        {QStringLiteral("appearance"), Color::argb(0xFFA34A7E)},
        {QStringLiteral("font_size"), Color::argb(0xFF8C6B3B)},
        {QStringLiteral("nav_swap"), Color::argb(0xFF8A4AC2)},
        {QStringLiteral("notifications"), Color::argb(0xFFB07E2E)},
        {QStringLiteral("library_setup"), Color::argb(0xFF2E8C7F)},
        {QStringLiteral("topics_history"), Color::argb(0xFF8C6B3B)},
        {QStringLiteral("studies"), Color::argb(0xFF4F6DB8)},
        {QStringLiteral("paths"), Color::argb(0xFFB0662E)},
    };
    return tints.value(key, Color::transparent());
}

Color tintAtPage(const QList<QString> &keys, double page)
{
    // Floor rather than a plain cast, so that the fraction stays between 0 and 1 below zero: page
    // -0.25 gives index -1 and fraction 0.75, a blend from transparent to the first tint.
    const int i = int(std::floor(page));
    return lerpColor(tintAtIndex(keys, i), tintAtIndex(keys, i + 1), page - i);
}

double backdropDarkness(const QList<QString> &keys, double page, bool downloadStarted)
{
    const bool welcomeFirst = !keys.isEmpty() && keys.first() == QStringLiteral("welcome");
    const int libraryIndex = carouselKeyIndex(keys, QStringLiteral("library_setup"));
    const double a = welcomeFirst ? 1 - page : 0;
    // With the library at index 5, page 4.5 gives 0.5. Before the download starts this part is 0.
    const double c = (libraryIndex >= 0 && downloadStarted) ? 1 - std::abs(page - libraryIndex) : 0;
    // The larger of the two counts, not their sum, and the clamp removes the negative values that
    // arise more than a page away.
    return std::clamp(std::max(a, c), 0.0, 1.0);
}

bool backdropWantsLightIcons(double darkness, bool paletteIsLight)
{
    return darkness >= 0.5 || !paletteIsLight;
}

double dotCloseness(int index, double page)
{
    // Between two dots their closeness adds up to 1: at page 2.25 dot 2 has 0.75 and dot 3 has
    // 0.25. Their widths are then 20 and 12, so the row keeps its total width while the page moves
    // between dots.
    return std::clamp(1 - std::abs(page - index), 0.0, 1.0);
}

double dotWidth(int index, double page)
{
    return 8 + 16 * dotCloseness(index, page);
}

Color dotColor(int index, double page, Color lightBorder, Color primary)
{
    return lerpColor(lightBorder, primary, dotCloseness(index, page));
}

QString progressPercentText(std::optional<double> progress)
{
    // Unknown progress gives no text, while a known 0 gives "0%". The value is not clamped, so 1.2
    // would read "120%".
    if (!progress) {
        return {};
    }
    // std::lround rounds halves away from zero.
    return QString::number(std::lround(*progress * 100)) + QLatin1Char('%');
}
