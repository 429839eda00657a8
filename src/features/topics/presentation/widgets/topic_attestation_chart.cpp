/*
 * Turns century buckets into a bar chart with a mode toggle and a legend, and a single bucket into
 * a block of letter rows that folds. Choosing a mode marks the toggle, gives the canvas a new
 * painter and rebuilds the legend; the canvas schedules a repaint only if the new painter differs
 * from the old in what shouldRepaint compares. The painters share one immutable bucket list by
 * pointer, and the geometry is planned anew at each paint from the current size. The block builds
 * its rows on the first unfolding and sends their clicks to a callback or else to the router.
 */
#include "features/topics/presentation/widgets/topic_attestation_chart.h"

#include "features/topics/domain/topic_detail_rules.h"
#include "features/topics/presentation/widgets/topic_legend_key.h"
#include "models/letters/tradition_color.h"
#include "services/commentary/catalog_periods.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kBarRadius = 3;

// Centres the text on centreX and hangs it from top. drawText expects the baseline, hence the
// added ascent: a 20 px wide text centred at 100 with top 50 and ascent 9 is drawn from (90, 59).
void drawChartLabel(QPainter &painter, const TopicChartLabel &label, const QFont &font, Color color)
{
    painter.setFont(font);
    painter.setPen(toQColor(color));
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(label.text);
    painter.drawText(QPointF(label.centreX - width / 2, label.top + metrics.ascent()), label.text);
}

// A tappable row that lays out children of its own; its look is theirs plus a hover tint.
class ChartTapRow : public QAbstractButton
{
public:
    explicit ChartTapRow(QWidget *parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the row when the pointer enters or leaves, which the tint in paintEvent
        // depends on.
        setAttribute(Qt::WA_Hover);
    }

    // Both sizes come from the row's layout; before one is installed they are invalid, which Qt
    // takes as no preference.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (underMouse()) {
            QPainter painter(this);
            paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::text().withOpacity(0.05)), 8);
        }
    }
};

// A segment of the chart's toggle: the primary colour behind background-coloured text
// when selected, muted text on nothing otherwise.
class ChartSegment : public QAbstractButton
{
public:
    ChartSegment(const QString &label, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(label);
        // The selection lives in m_selected and changes only through setSelected, so a click alone
        // does not alter the look; the chart's setWordMode decides.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        markAsSemanticButton(this, label);
    }

    void setSelected(bool selected)
    {
        m_selected = selected;
        setSemanticButtonSelected(this, selected);
        update();
    }
    bool selected() const { return m_selected; }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // 12 px of air on each side of the text, rounded up so that it is not cut: 61.3 px of text
        // gives 62 + 24 = 86. The height of 28 fits the corner radius of 14, which rounds the ends
        // fully.
        return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 24, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::primary()), 14);
        }
        painter.setPen(toQColor(m_selected ? AppColors::background() : AppColors::textMuted()));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_selected = false;
};

} // namespace

// ---- painter ---------------------------------------------------------------------------

TopicChartPainter::TopicChartPainter(
    std::shared_ptr<const QList<CenturyBucket>> buckets, bool wordMode, Color axis, Color labels, Color counts)
    : m_buckets(std::move(buckets))
    , m_wordMode(wordMode)
    , m_axis(axis)
    , m_labels(labels)
    , m_counts(counts)
{ }

void TopicChartPainter::paint(QPainter &painter, QSizeF size) const
{
    // A null bucket pointer counts as an empty list, and an empty plan draws nothing, not even the
    // axis.
    const TopicChartPlan plan = planTopicChart(m_buckets ? *m_buckets : QList<CenturyBucket>{}, size, m_wordMode);
    if (plan.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(m_axis), 1));
    painter.drawLine(plan.axis);

    // Without this the bars would be outlined with the axis pen.
    painter.setPen(Qt::NoPen);
    for (const TopicChartBar &bar : plan.bars) {
        painter.setBrush(toQColor(bar.color));
        painter.drawRoundedRect(bar.rect, kBarRadius, kBarRadius);
    }
    const QFont countFont = fontPx(10, QFont::Bold);
    for (const TopicChartLabel &count : plan.counts) {
        drawChartLabel(painter, count, countFont, m_counts);
    }
    const QFont centuryFont = fontPx(9, QFont::DemiBold);
    for (const TopicChartLabel &label : plan.centuryLabels) {
        drawChartLabel(painter, label, centuryFont, m_labels);
    }
    // Present only in some plans. It comes last so that it lies over the bars, and it needs its
    // own pen because the labels have changed the painter's.
    if (plan.fourthCenturyRule) {
        painter.setPen(QPen(toQColor(m_counts.withOpacity(0.25)), 1));
        painter.drawLine(*plan.fourthCenturyRule);
    }
    painter.restore();
}

bool TopicChartPainter::shouldRepaint(const TopicChartPainter &previous) const
{
    if (m_buckets != previous.m_buckets || m_wordMode != previous.m_wordMode) {
        return true;
    }
    return m_axis != previous.m_axis;
}

// ---- canvas ----------------------------------------------------------------------------

TopicChartCanvas::TopicChartCanvas(QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(560), parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Layouts ask for heightForWidth only when the size policy says so; without the flag the
    // canvas would not keep its proportions.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void TopicChartCanvas::setPainter(TopicChartPainter painter)
{
    // Compared before the old painter is overwritten; the first painter counts as a change. The
    // new one is stored either way, so a later paint for another reason, such as a resize, uses
    // the latest.
    const bool repaint = !m_painter || painter.shouldRepaint(*m_painter);
    m_painter = std::move(painter);
    if (repaint) {
        ++m_repaints;
        update();
    }
}

int TopicChartCanvas::heightForWidth(int width) const
{
    // At the ratio of 2.8, a width of 560 gives a height of 200.
    return int(std::round(width / kAttestationChartAspect));
}

void TopicChartCanvas::paintEvent(QPaintEvent *)
{
    if (!m_painter) {
        return;
    }
    QPainter painter(this);
    m_painter->paint(painter, QSizeF(size()));
}

// ---- bar chart -------------------------------------------------------------------------

TopicAttestationBarChart::TopicAttestationBarChart(QList<CenturyBucket> buckets, QStringList traditions, QWidget *parent)
    : QWidget(parent)
    , m_buckets(std::make_shared<const QList<CenturyBucket>>(std::move(buckets)))
    , m_traditions(std::move(traditions))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);

    auto *toggle = new QWidget(this);
    auto *toggleRow = new QHBoxLayout(toggle);
    toggleRow->setContentsMargins(0, 0, 0, 0);
    toggleRow->setSpacing(4);
    // The order matters: setWordMode takes the segment at index 1 as the word view.
    const QList<std::pair<QString, bool>> options{{QStringLiteral("Tradition"), false}, {QStringLiteral("Word vs Definition"), true}};
    for (const auto &[label, word] : options) {
        auto *segment = new ChartSegment(label, toggle);
        segment->setFont(fontPx(12, QFont::DemiBold));
        // The init capture gives the lambda its own copy of the flag, as C++17 does not let a
        // structured binding be captured by name.
        connect(segment, &QAbstractButton::clicked, this, [this, word = word] { setWordMode(word); });
        toggleRow->addWidget(segment);
        m_segments.append(segment);
    }
    toggleRow->addStretch();
    m_layout->addWidget(toggle);

    m_canvas = new TopicChartCanvas(this);
    m_layout->addWidget(m_canvas);
    // Comes last because it needs the segments, the canvas and the layout; it also makes the first
    // painter and the first legend.
    setWordMode(false);
}

void TopicAttestationBarChart::setWordMode(bool wordMode)
{
    m_wordMode = wordMode;
    for (int i = 0; i < m_segments.size(); ++i) {
        // Exactly one segment ends up selected: with wordMode false, index 0 gives false == false,
        // so true, and index 1 gives true == false, so false. The cast holds because the
        // constructor puts only ChartSegment objects in the list.
        static_cast<ChartSegment *>(m_segments[i])->setSelected((i == 1) == wordMode);
    }
    // The colours are read at each call, so calling this again with the same mode picks up a
    // changed axis colour and repaints.
    m_canvas->setPainter(TopicChartPainter(m_buckets, wordMode, AppColors::border(), AppColors::textMuted(), AppColors::text()));
    rebuildLegend();
}

void TopicAttestationBarChart::rebuildLegend()
{
    // The old legend is deleted at once, so two legends never share the layout. The click that
    // leads here comes from a toggle segment, not from a widget inside the legend.
    if (m_legend) {
        m_layout->removeWidget(m_legend);
        delete m_legend;
    }
    auto *legend = new WrapRow(12, 6, this);
    auto addKey = [&](const QString &label, Color color) {
        legend->add(topicLegendKey(topicLegendDot(color, 8), label, 11, AppColors::textSecondary(), 5, legend));
    };
    if (m_wordMode) {
        addKey(QStringLiteral("Word"), kAttestationWordColor);
        addKey(QStringLiteral("Definition"), kAttestationDefinitionColor);
    } else {
        // One key per tradition, even if no bar shows it; an empty list leaves an empty legend.
        for (const QString &tradition : m_traditions) {
            addKey(tradition, traditionColor(tradition));
        }
    }
    m_legend = legend;
    m_layout->addWidget(legend);
}

QStringList TopicAttestationBarChart::legendLabels() const
{
    QStringList labels;
    // Finds the labels by object name, so it depends on the legend keys naming them this way. The
    // constructor has already built a legend, so m_legend is not null here.
    for (const QLabel *label : m_legend->findChildren<QLabel *>(QStringLiteral("legendLabel"))) {
        labels.append(label->text());
    }
    return labels;
}

// ---- century block ---------------------------------------------------------------------

TopicCenturyBlock::TopicCenturyBlock(CenturyBucket bucket, std::function<void(const QString &)> navigate, QWidget *parent)
    : QWidget(parent)
    , m_bucket(std::move(bucket))
    , m_navigate(std::move(navigate))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto *header = new ChartTapRow(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(6, 6, 6, 6);
    headerRow->setSpacing(8);
    headerRow->addWidget(topicLegendDot(m_bucket.color, 8, header), 0, Qt::AlignVCenter);
    headerRow->addWidget(plainTextLabel(title(), fontPx(13, QFont::Bold), AppColors::text(), header));
    headerRow->addWidget(plainTextLabel(QString::number(m_bucket.letters.size()), fontPx(12), AppColors::textMuted(), header));
    headerRow->addStretch();
    auto *arrow = new QLabel(header);
    arrow->setFixedSize(18, 18);
    // A click on the arrow must reach the header button below it.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerRow->addWidget(arrow);
    markAsSemanticButton(header, title());
    connect(header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    m_header = header;
    layout->addWidget(header);

    m_body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(m_body);
    // The left margin lines the rows up with the title above: 6 px of header margin, the 8 px dot
    // and 8 px of spacing make 22.
    bodyLayout->setContentsMargins(22, 0, 6, 6);
    bodyLayout->setSpacing(2);
    layout->addWidget(m_body);

    m_arrow = arrow;
    // Needs m_header, m_body and m_arrow to be set. It hides the body and gives the arrow its
    // first icon.
    setExpanded(false);
}

QString TopicCenturyBlock::title() const
{
    return ordinal(m_bucket.century) + QStringLiteral(" century");
}

void TopicCenturyBlock::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // The rows are made when first unfolded: a chart of many letters opens with every
    // block folded.
    if (expanded && m_rows.isEmpty()) {
        // letterRow adds each row to m_rows, which is no longer empty next time, so unfolding
        // again reuses the rows and does not double them.
        for (const TopicLetterSummary &letter : m_bucket.letters) {
            m_body->layout()->addWidget(letterRow(letter));
        }
    }
    // Folding only hides the rows; pointers from rows() stay valid as long as the block lives.
    m_body->setVisible(expanded);
    setSemanticButtonExpanded(m_header, expanded);
    const QString icon = expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down");
    m_arrow->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::textMuted()), 18).pixmap(18, 18));
}

QAbstractButton *TopicCenturyBlock::letterRow(const TopicLetterSummary &letter)
{
    auto *row = new ChartTapRow(m_body);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(4, 4, 4, 4);
    line->setSpacing(6);
    // A letter without a year gets an empty label, and the fixed width below still keeps the texts
    // of all rows in one column.
    auto *year = plainTextLabel(letter.formattedYear().value_or(QString()), fontPx(12, QFont::DemiBold), AppColors::textMuted(), row);
    year->setFixedWidth(50);
    year->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    line->addWidget(year, 0, Qt::AlignTop);
    const QString text = letter.author + QStringLiteral(" — ") + topicLetterCardTitle(letter);
    auto *body = new ElidedTextLabel(text, fontPx(12.5), toQColor(AppColors::text()), 2, 1.25, row);
    body->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(body, 1);
    markAsSemanticButton(row, text);
    const QString location = topicLetterLocation(letter.id);
    // The callback wins over the router, and with neither a click does nothing. The lambda holds
    // its own copy of the location, so it does not depend on the letter passed in.
    connect(row, &QAbstractButton::clicked, this, [this, location] {
        if (m_navigate) {
            m_navigate(location);
        } else if (AppRouter *router = routerOf(this)) {
            router->push(location);
        }
    });
    m_rows.append(row);
    return row;
}
