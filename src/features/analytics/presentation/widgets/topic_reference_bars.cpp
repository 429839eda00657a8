/*
 * Shows one horizontal bar per row, split into coloured segments by series, under a legend whose
 * chips isolate a single series. New data and chip taps both end in refresh, which computes the
 * bar model from the series, the number of labels and the isolated label, then hands it to the
 * painted rows. The legend is handled apart from that and replaced only when its labels or colours
 * change. When the model has no rows, a sentence takes the place of the bars.
 */
#include "features/analytics/presentation/widgets/topic_reference_bars.h"

#include "features/analytics/presentation/widgets/radar_chart.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr double kTopicBarThickness = 12;

// Shared by the wrapping in setRows and the painting, so lines break at the width they are drawn
// with.
QFont topicBarLabelFont()
{
    return fontPx(12);
}

// The colour is left at its default here; the painted rows get their colours as a separate list
// from refresh.
QList<TopicBarSeries> topicBarSeriesOf(const QList<ReferenceTypeSeries> &series)
{
    QList<TopicBarSeries> values;
    values.reserve(series.size());
    for (const ReferenceTypeSeries &entry : series) {
        values.append({entry.label, Color(), entry.values});
    }
    return values;
}

} // namespace

TopicReferenceBars::TopicReferenceBars(
    QStringList labels, QList<ReferenceTypeSeries> series, IsolationChanged onIsolationChanged, QWidget *parent)
    : QWidget(parent)
    , m_labels(std::move(labels))
    , m_series(std::move(series))
    , m_onIsolationChanged(std::move(onIsolationChanged))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("TopicReferenceBars"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    m_rows = new TopicReferenceBarRows(this);
    m_column->addWidget(m_rows);
    m_empty = new QLabel(QString::fromLatin1(kTopicsByReferenceNoRows), this);
    m_empty->setFont(fontPx(13));
    m_empty->setWordWrap(true);
    m_empty->setTextFormat(Qt::PlainText);
    setTextColor(m_empty, AppColors::textMuted());
    m_column->addWidget(m_empty);
    m_column->addStretch(1);
    // The legend comes first because refresh styles the chips that rebuildLegend fills in.
    rebuildLegend();
    refresh();
}

// Keeps the isolation if a new series still has that label, otherwise clears it. With "A"
// isolated, new series "B" and "C" bring back all of them and report nullopt; had "A" remained,
// the callback would stay silent.
void TopicReferenceBars::setData(QStringList labels, QList<ReferenceTypeSeries> series)
{
    m_labels = std::move(labels);
    m_series = std::move(series);
    rebuildLegend();
    bool cleared = false;
    if (m_isolated) {
        const bool kept = std::any_of(
            m_series.cbegin(), m_series.cend(), [this](const ReferenceTypeSeries &entry) { return entry.label == *m_isolated; });
        if (!kept) {
            m_isolated.reset();
            cleared = true;
        }
    }
    refresh();
    // Reported after refresh, so a listener that reads this widget finds the model already up to
    // date.
    if (cleared && m_onIsolationChanged) {
        m_onIsolationChanged(std::nullopt);
    }
}

// Tapping "A", then "B", then "B" again isolates A, then B, then nothing. Unlike setData, this
// reports every call to the callback.
void TopicReferenceBars::toggle(const QString &label)
{
    if (m_isolated == label) {
        m_isolated.reset();
    } else {
        m_isolated = label;
    }
    refresh();
    if (m_onIsolationChanged) {
        m_onIsolationChanged(m_isolated);
    }
}

QString TopicReferenceBars::emptyText() const
{
    // Goes by the model rather than the label's visibility, so the answer is right even while the
    // whole widget is hidden.
    return m_model.rows.isEmpty() ? m_empty->text() : QString();
}

void TopicReferenceBars::rebuildLegend()
{
    QList<QPair<QString, QColor>> keys;
    for (const ReferenceTypeSeries &entry : std::as_const(m_series)) {
        keys.append({entry.label, entry.color});
    }
    // Same labels and colours in the same order keep the present row and its chips. With no series
    // and no legend yet, no row is made at all.
    if (keys == m_chipKeys && (m_legend || keys.isEmpty())) {
        return;
    }
    m_chipKeys = keys;
    // The wrapping row keeps the children it was given, so a new legend is a new row.
    WrapRow *legend = radarLegendRow(
        keys, [this](const QString &label) { toggle(label); }, m_chips, this);
    if (m_legend) {
        // replaceWidget hands back the old layout item, which the caller must delete; the old
        // widget is not deleted with it and stays a child of this one.
        delete m_column->replaceWidget(m_legend, legend);
        m_legend->hide();
        // Deferred because a chip's tap can lead here, through toggle and a callback that calls
        // setData; deleting at once would destroy the chip inside its own handler.
        m_legend->deleteLater();
    } else {
        m_column->insertWidget(0, legend);
    }
    m_legend = legend;
}

// Brings chips, bars and empty sentence in line with the series and the isolation, so it must
// follow every change to either.
void TopicReferenceBars::refresh()
{
    setRadarLegendLooks(m_chips, m_isolated);
    m_model = topicBarsModel(topicBarSeriesOf(m_series), m_labels.size(), m_isolated);
    // Built from the full series list, isolated or not, since the segments look up their colour by
    // series index.
    QList<QColor> colours;
    for (const ReferenceTypeSeries &entry : std::as_const(m_series)) {
        colours.append(entry.color);
    }
    m_rows->setRows(m_labels, colours, m_model);
    m_rows->setVisible(!m_model.rows.isEmpty());
    m_empty->setVisible(m_model.rows.isEmpty());
}

TopicReferenceBarRows::TopicReferenceBarRows(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicReferenceBarRows"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Takes labels, colours and model together, because the model's rows and segments refer to the
// other two by index.
void TopicReferenceBarRows::setRows(QStringList labels, QList<QColor> colours, TopicBarsModel model)
{
    // The label box is fixed, so each label is wrapped once here rather than on every paint.
    if (labels != m_labels) {
        m_labels = std::move(labels);
        m_wrapped.clear();
        for (const QString &label : std::as_const(m_labels)) {
            m_wrapped.append(ElidedTextLabel::wrap(label, topicBarLabelFont(), kLabelWidth - 4, 2).lines);
        }
    }
    m_colours = std::move(colours);
    m_model = std::move(model);
    // The height follows the number of rows, not of labels, and is zero when there are none.
    setFixedHeight(kRowHeight * int(m_model.rows.size()));
    update();
}

QRectF TopicReferenceBarRows::trackRect(qsizetype row) const
{
    const double left = kLabelWidth + kGap;
    // Takes what the label, the two gaps and the total leave over, held at zero when the widget is
    // narrower than those.
    const double width = std::max(0.0, double(this->width()) - left - kGap - kTotalWidth);
    const double top = kRowHeight * double(row) + (kRowHeight - kTopicBarThickness) / 2;
    return QRectF(left, top, width, kTopicBarThickness);
}

double TopicReferenceBarRows::barWidth(qsizetype row) const
{
    // The row's length is a fraction of the track: 0.5 on a track 200 wide gives 100. A row past
    // the end gives 0.
    return row < m_model.rows.size() ? trackRect(row).width() * m_model.rows.at(row).length : 0;
}

void TopicReferenceBarRows::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont labelFont = topicBarLabelFont();
    const QFont totalFont = fontPx(12, QFont::DemiBold);
    const QColor track = toQColor(AppColors::surfaceLight());
    const QColor ink = toQColor(AppColors::textSecondary());
    const QFontMetricsF metrics(labelFont);
    for (qsizetype i = 0; i < m_model.rows.size(); ++i) {
        const TopicBarRow &row = m_model.rows.at(i);
        const double top = kRowHeight * double(i);
        painter.setFont(labelFont);
        painter.setPen(ink);
        // Looked up by the row's position among the labels, which need not be its place among the
        // bars.
        const QStringList lines = m_wrapped.value(row.position);
        // Centres the block of lines in the row, so a label of one line and one of two are both
        // balanced around the bar.
        const double textTop = top + (kRowHeight - metrics.height() * double(lines.size())) / 2;
        for (qsizetype line = 0; line < lines.size(); ++line) {
            painter.drawText(QRectF(0, textTop + metrics.height() * double(line), kLabelWidth - 4, metrics.height()),
                int(Qt::AlignLeft | Qt::AlignVCenter), lines.at(line));
        }
        const QRectF trackBox = trackRect(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(track);
        // A radius of half the thickness, 6 for 12, makes the track's ends half circles.
        painter.drawRoundedRect(trackBox, kTopicBarThickness / 2, kTopicBarThickness / 2);
        // The segments share the bar, side by side from the track's left end.
        const double bar = barWidth(i);
        double x = trackBox.left();
        for (const TopicBarSegment &segment : row.segments) {
            // Shares are of the bar, not the track: a bar of 100 with shares 0.25 and 0.75 draws
            // 25, then 75 starting 25 further right.
            const double width = bar * segment.share;
            painter.setBrush(m_colours.value(segment.series));
            painter.drawRect(QRectF(x, trackBox.top(), width, trackBox.height()));
            x += width;
        }
        painter.setFont(totalFont);
        // The pen was switched off to fill the track and segments without outlines, so the total
        // needs one set again.
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(QRectF(width() - kTotalWidth, top, kTotalWidth, kRowHeight), int(Qt::AlignRight | Qt::AlignVCenter),
            QString::number(row.total));
    }
}
