/*
 * Paints a centred row of page dots whose widths and colours follow a fractional page number. All
 * geometry comes from dotRect, which applies fitScale to the natural widths, so what it reports to
 * callers is exactly what paintEvent fills.
 */
#include "features/onboarding/presentation/widgets/setup_progress_dots.h"

#include "features/onboarding/domain/carousel_motion.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

SetupProgressDots::SetupProgressDots(int count, double page, QWidget *parent)
    : QWidget(parent)
    , m_count(std::max(0, count))
    , m_page(page)
{
    setObjectName(QStringLiteral("SetupProgressDots"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SetupProgressDots::setPage(double page)
{
    if (page == m_page) {
        return;
    }
    m_page = page;
    update();
}

void SetupProgressDots::setCount(int count)
{
    // A negative count becomes 0. The count changes the size hint, so the layout has to be told,
    // whereas setPage only repaints.
    m_count = std::max(0, count);
    updateGeometry();
    update();
}

double SetupProgressDots::naturalWidth() const
{
    double total = 0;
    for (int i = 0; i < m_count; ++i) {
        total += dotWidth(i, m_page) + 2 * kDotMargin;
    }
    return total;
}

double SetupProgressDots::fitScale() const
{
    const double natural = naturalWidth();
    // The row is only ever shrunk: a natural width of 150 in a 100 px widget gives a scale of
    // about 0.67, while a narrower row stays at 1.
    return natural > width() && natural > 0 ? width() / natural : 1.0;
}

QRectF SetupProgressDots::dotRect(int index) const
{
    const double scale = fitScale();
    const double natural = naturalWidth() * scale;
    double x = (width() - natural) / 2;
    // The dots differ in width, so the position is summed over the dots before this one and cannot
    // be found by multiplying.
    for (int i = 0; i < index; ++i) {
        x += (dotWidth(i, m_page) + 2 * kDotMargin) * scale;
    }
    x += kDotMargin * scale;
    const double h = kDotHeight * scale;
    return {x, (height() - h) / 2, dotWidth(index, m_page) * scale, h};
}

QSize SetupProgressDots::sizeHint() const
{
    return {int(std::ceil(naturalWidth())), int(kDotHeight)};
}

void SetupProgressDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color light = AppColors::borderLight();
    const Color primary = AppColors::primary();
    for (int i = 0; i < m_count; ++i) {
        const QRectF dot = dotRect(i);
        paintFilledBox(painter, dot, toQColor(dotColor(i, m_page, light, primary)), dot.height() / 2);
    }
}
