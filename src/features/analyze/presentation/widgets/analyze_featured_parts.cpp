/*
 * Supplies the small building blocks that the featured cards stack in their columns: icon labels,
 * passage pills, the ready line, the go button and the theme bar. Most are plain layouts of labels
 * coloured from AppColors, while the pills and the theme bar paint themselves. Text and background
 * colours swap roles on filled surfaces, so the ink contrasts with the fill. The widgets take
 * their data in the constructor and have no setters.
 */
#include "features/analyze/presentation/widgets/analyze_featured_parts.h"

#include "features/analyze/domain/analyze_card_texts.h"
#include "features/analyze/domain/analyze_hue_colors.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// One passage pill: filled in the text colour, or outlined in it.
class AnalyzePassagePill : public QWidget
{
public:
    AnalyzePassagePill(const QString &label, bool filled, QWidget *parent)
        : QWidget(parent)
        , m_filled(filled)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 4, 10, 4);
        // A filled pill is painted in the text colour, so its label switches to the background
        // colour to stay readable. This choice and the one in paintEvent() have to change
        // together.
        const QColor ink = toQColor(filled ? AppColors::background() : AppColors::text());
        row->addWidget(new ElidedTextLabel(label, fontPx(12, QFont::DemiBold), ink, 1, 1.2, this));
        // A longer passage label is elided at this width.
        setMaximumWidth(260);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Insetting by half a pixel keeps the 1-wide outline inside the widget. A pill 26 high has
        // a box of 25 and a radius of 12.5, so its ends are half circles.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = box.height() / 2;
        if (m_filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::text()));
        } else {
            painter.setPen(QPen(toQColor(AppColors::text()), 1));
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawRoundedRect(box, radius, radius);
    }

private:
    bool m_filled;
};

} // namespace

// The size is cut to a whole number for both the pixmap and the label, so 13.5 gives a 13 by 13
// label.
QLabel *analyzeIconLabel(const QString &name, const QColor &color, double size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(MaterialIcons::icon(name, color, size).pixmap(int(size), int(size)));
    label->setFixedSize(int(size), int(size));
    // A pixmap does not tell which icon it shows, so the name is kept as a property that can be
    // read back.
    label->setProperty("materialIcon", name);
    return label;
}

// The labels are worked out once, before the layout, and labels() returns that same list. Three
// passages give five items: a filled pill, a plus, an outlined pill, a plus and another outlined
// pill. An empty list gives an empty row.
AnalyzeFeaturedPills::AnalyzeFeaturedPills(const QList<PassageRef> &passages, QWidget *parent)
    : QWidget(parent)
    , m_labels(analyzeFeaturedPillLabels(passages))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *wrap = new WrapRow(6, 6, this);
    wrap->setLineAlignment(Qt::AlignVCenter);
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        if (i > 0) {
            auto *plus = new QLabel(QStringLiteral("+"));
            plus->setFont(fontPx(14, QFont::Bold));
            plus->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::text()).name()));
            wrap->add(plus);
        }
        wrap->add(new AnalyzePassagePill(m_labels.at(i), i == 0, nullptr));
    }
    column->addWidget(wrap);
}

AnalyzeFeaturedReadyLine::AnalyzeFeaturedReadyLine(const QString &text, QWidget *parent)
    : PaintedTextWidget(text, parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QColor tone = toQColor(AppColors::textSecondary());
    row->addWidget(analyzeIconLabel(QStringLiteral("check_circle_outline"), tone, 15, this));
    // The stretch of 1 gives the label all the width the icon leaves, so the text is elided only
    // when that runs out.
    row->addWidget(new ElidedTextLabel(text, fontPx(12, QFont::Medium), tone, 1, 1.2, this), 1);
}

AnalyzeFeaturedGoButton::AnalyzeFeaturedGoButton(const QString &icon, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_label(label)
{
    // Qt then skips this widget and its children for mouse events, so a press on the bar reaches
    // the card beneath. Without it the bar would lie between the pointer and the card's tap area.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    CardDecoration decoration;
    decoration.color = AppColors::text();
    decoration.radius = 12;
    decoration.shadows = {BoxShadowSpec{AppColors::text().withOpacity(0.22), QPointF(0, 4), 10}};
    auto *bar = new DecoratedBox(decoration, this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 11, 14, 11);
    row->setSpacing(8);
    const QColor ink = toQColor(AppColors::background());
    row->addWidget(analyzeIconLabel(icon, ink, 18, bar));
    // The stretching label pushes the arrow to the right edge, however short the text is.
    row->addWidget(new ElidedTextLabel(label, fontPx(14, QFont::Bold), ink, 1, 1.2, bar), 1);
    row->addWidget(analyzeIconLabel(QStringLiteral("arrow_forward"), ink, 18, bar));
    outer->addWidget(bar);
}

AnalyzeThemeBar::AnalyzeThemeBar(const QList<ThemeShare> &shares, QWidget *parent)
    : QWidget(parent)
    , m_shares(shares)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Scales by the sum of the percents, not by 100, so the segments fill the bar even when the shares
// do not add up to 100. Shares of 60, 30 and 30 on a bar 240 wide give widths of 120, 60 and 60. A
// negative percent counts as 0. One box is returned per share, in the same order, and paintEvent()
// relies on that to match colours by index.
QList<QRectF> AnalyzeThemeBar::segments() const
{
    double total = 0;
    for (const ThemeShare &share : m_shares) {
        total += std::max(0, share.percent);
    }
    QList<QRectF> out;
    double x = 0;
    for (const ThemeShare &share : m_shares) {
        // When the sum is 0 every segment gets no width, which avoids a division by zero.
        const double span = total > 0 ? double(width()) * std::max(0, share.percent) / total : 0;
        out.append(QRectF(x, 0, span, height()));
        x += span;
    }
    return out;
}

void AnalyzeThemeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The segments are plain rectangles; clipping rounds only the outer ends of the bar and leaves
    // the joins between colours straight.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 3, 3);
    painter.setClipPath(clip);
    const QList<QRectF> boxes = segments();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        painter.fillRect(boxes.at(i), QColor::fromRgba(analyzeHueColor(m_shares.at(i).hue)));
    }
}
