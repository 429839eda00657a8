// GradientSpec::build: the widget half of the GUI-free gradient description.

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"
#include "theme/color_conversion.h"

#include <QBrush>
#include <QGradient>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <memory>

namespace {

// QGradient keeps one colour per position, so a hard stop (two colours at one position)
// is moved this far on to keep both.
constexpr double kGradientHardStopNudge = 1e-6;

QGradientStops gradientSpecStops(const GradientSpec &spec, double opacity, const FadedColors *faded)
{
    const std::vector<Color> &colors = spec.colors();
    const std::vector<double> &stops = spec.stops();
    const bool evenly = stops.size() != colors.size();
    QGradientStops result;
    result.reserve(qsizetype(colors.size()));
    double previous = -1;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        double position = evenly ? (colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0.0) : stops[i];
        position = std::clamp(position, 0.0, 1.0);
        if (position <= previous) {
            position = std::min(1.0, previous + kGradientHardStopNudge);
        }
        previous = position;
        const Color base = faded ? faded->of(colors[i]) : colors[i];
        // The opacity scales the alpha as a fraction, not rounded to a byte first.
        QColor colour = toQColor(base);
        colour.setAlphaF(float(std::clamp(colour.alphaF() * opacity, 0.0, 1.0)));
        result.append({position, colour});
    }
    return result;
}

} // namespace

const QBrush &GradientSpec::build(double opacity, const FadedColors *faded) const
{
    const int key = cacheKey(opacity, faded != nullptr);
    if (m_built && key == m_builtKey) {
        return *m_built;
    }
    auto brush = std::make_shared<QBrush>();
    if (m_kind == Kind::radial) {
        const auto &radial = static_cast<const RadialSpec &>(*this);
        QRadialGradient gradient(radial.center(), radial.radius());
        gradient.setSpread(QGradient::PadSpread);
        gradient.setStops(gradientSpecStops(*this, opacity, faded));
        *brush = QBrush(gradient);
        if (const auto &m = radial.matrix()) {
            // Column-major 4 × 4: the plane's part is rows and columns 0, 1 and 3.
            const RadialSpec::Matrix &c = *m;
            brush->setTransform(QTransform(c[0], c[1], c[3], c[4], c[5], c[7], c[12], c[13], c[15]));
        }
    } else {
        const auto &linear = static_cast<const LinearSpec &>(*this);
        QLinearGradient gradient(linear.start(), linear.end());
        gradient.setSpread(QGradient::PadSpread);
        gradient.setStops(gradientSpecStops(*this, opacity, faded));
        *brush = QBrush(gradient);
    }
    m_built = std::move(brush);
    m_builtKey = key;
    return *m_built;
}
