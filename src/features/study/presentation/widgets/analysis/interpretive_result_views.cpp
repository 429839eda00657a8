/*
 * Builds the widgets of an interpretive result: the highlighted passage with its sense legend, the
 * radar of senses, the tradition bars and the evidence panel. Most are filled once, but the
 * passage card, the legend and the radar also take new data in place, which lets a result grow
 * while it streams in. InterpretiveHighlightStack directs that growth: it shows partial cards
 * during streaming and swaps them for one final card, after which it no longer goes back. The
 * shared helpers at the top supply the fonts, palettes and card frame.
 */
#include "features/study/presentation/widgets/analysis/interpretive_result_views.h"

#include "features/study/application/analysis/analysis_progress.h"
#include "features/study/application/analysis/interpretive_sense_colors.h"
#include "features/study/presentation/widgets/analysis/analysis_linked_text.h"
#include "features/study/presentation/widgets/analysis/analysis_progress_views.h"
#include "features/study/presentation/widgets/analysis/analysis_runs_text.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/analysis_reveal.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const double kInterpretiveCardRadius = 14;
const int kInterpretiveCardPadding = 16;
const int kLegendSwatch = 10;

// Starts from the widget's own palette and replaces the text colour alone, so the other roles stay
// as they were.
QPalette interpretiveTextPalette(const QWidget *widget, Color color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    return palette;
}

QLabel *interpretiveWrappedLabel(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    return plainTextLabel(text, font, color, parent, true);
}

QVBoxLayout *interpretiveBareColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    return column;
}

QFont interpretivePassageFont()
{
    return fontPx(15);
}

QFont interpretiveBodyFont()
{
    return fontPx(13);
}

} // namespace

// Hands back two things: the card as the result and, through `column`, the layout inside it that
// the caller fills. The card is not placed in any layout here, so the caller must add it to one.
DecoratedBox *interpretivePlainCard(QWidget *parent, QVBoxLayout *&column)
{
    auto *card = new DecoratedBox(plainOutlinedCardDecoration(kInterpretiveCardRadius), parent);
    column = new QVBoxLayout(card);
    column->setContentsMargins(kInterpretiveCardPadding, 14, kInterpretiveCardPadding, 14);
    column->setSpacing(10);
    return card;
}

// --- AnalysisSectionLabel ------------------------------------------------------------

AnalysisSectionLabel::AnalysisSectionLabel(const QString &text, QWidget *parent)
    : QLabel(text.toUpper(), parent)
{
    setObjectName(QStringLiteral("AnalysisSectionLabel"));
    setTextFormat(Qt::PlainText);
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    setFont(font);
    setPalette(interpretiveTextPalette(this, AppColors::textMuted()));
    // The label shows capitals, but assistive tools get the text as it was written, since some
    // read capitals letter by letter.
    setAccessibleName(text);
}

// --- SenseLegendDot -------------------------------------------------------------------

SenseLegendDot::SenseLegendDot(const SenseWeight &sense, int share, QWidget *parent)
    : QWidget(parent)
    , m_label(interpretiveWrappedLabel({}, fontPx(13, QFont::DemiBold), AppColors::text(), this))
    , m_note(interpretiveWrappedLabel({}, fontPx(12), AppColors::textSecondary(), this))
{
    auto *column = new QVBoxLayout(this);
    // The swatch is painted and is no widget, so the left margin keeps its place free: 10 px for
    // the swatch and 8 px of gap.
    column->setContentsMargins(kLegendSwatch + 8, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_label);
    column->addWidget(m_note);
    setSense(sense, share);
}

void SenseLegendDot::setSense(const SenseWeight &sense, int share)
{
    // The members are stored first because text() below, and swatchColor() at the next paint, read
    // them.
    m_sense = sense;
    m_share = share;
    m_label->setText(text());
    const Color textColor = isMuted() ? AppColors::textMuted() : AppColors::text();
    m_label->setPalette(interpretiveTextPalette(m_label, textColor));
    const QString note = sense.note.trimmed();
    m_note->setText(note);
    // A hidden label takes no room in the column, so a sense without a note gets no blank line
    // under its name.
    m_note->setVisible(!note.isEmpty());
    m_note->setPalette(interpretiveTextPalette(m_note, isMuted() ? AppColors::textMuted() : AppColors::textSecondary()));
    // The two labels repaint themselves when their text changes; the swatch is painted by this
    // widget and needs its own request.
    update();
}

QString SenseLegendDot::text() const
{
    return InterpretiveDisplay::legendText(m_sense.label, m_share);
}

QColor SenseLegendDot::swatchColor() const
{
    return toQColor(analysisSenseColor(m_sense.key).withOpacity(InterpretiveDisplay::swatchOpacity(m_share)));
}

bool SenseLegendDot::hasNote() const
{
    return !m_sense.note.trimmed().isEmpty();
}

void SenseLegendDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(swatchColor());
    // The swatch is centred on the label's preferred height, not on the whole widget, so a note
    // below does not pull it down. A label 18 px high puts it at (18 - 10) / 2 = 4.
    const double top = (m_label->sizeHint().height() - kLegendSwatch) / 2.0;
    painter.drawRoundedRect(QRectF(0, top, kLegendSwatch, kLegendSwatch), 3, 3);
}

// --- SenseLegendInset -----------------------------------------------------------------

SenseLegendInset::SenseLegendInset(
    const QList<SenseWeight> &senses, const InterpretiveSensePercents &percents, bool animated, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_animated(animated)
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("SenseLegendInset"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inset = new DecoratedBox(frostedInsetDecoration(), this);
    m_column = new QVBoxLayout(inset);
    m_column->setContentsMargins(12, 10, 12, 10);
    m_column->setSpacing(8);
    outer->addWidget(inset);
    setSenses(senses, percents);
}

// Brings the rows in line with `senses` while reusing the widgets of senses that stay, so a row
// already revealed is not built again when the next partial result comes. Rows are taken out of
// m_rows one by one; those left over at the end belong to senses that are gone.
void SenseLegendInset::setSenses(const QList<SenseWeight> &senses, const InterpretiveSensePercents &percents)
{
    QStringList order;
    QHash<QString, Row> kept;
    for (const SenseWeight &sense : senses) {
        const QString id = QStringLiteral("sense-") + sense.key;
        // The first entry of a key wins: senses a, b, a give the rows a, b. Without this test the
        // second a would find its row already taken and create another widget.
        if (kept.contains(id)) {
            continue;
        }
        // A share listed in `percents` takes precedence; the sense's own percent serves only when
        // its key is missing there.
        const int share = InterpretiveDisplay::shareOf(percents, sense.key).value_or(sense.percent);
        // For a new key take() answers an empty row, which is how the next test tells a new sense
        // from a kept one.
        Row row = m_rows.take(id);
        if (row.dot) {
            row.dot->setSense(sense, share);
        } else {
            row.dot = new SenseLegendDot(sense, share);
            // `outer` is what sits in the layout: the reveal around the dot, or the dot itself
            // when nothing is animated. Code that moves or deletes a row must go through it.
            row.outer = m_animated ? static_cast<QWidget *>(new AnalysisReveal(row.dot, {}, nullptr, m_ticker)) : row.dot;
        }
        kept.insert(id, row);
        order.append(id);
    }
    for (const Row &gone : std::as_const(m_rows)) {
        delete gone.outer;
    }
    m_rows = kept;
    m_order = order;
    for (int i = 0; i < order.size(); ++i) {
        QWidget *outer = m_rows.value(order.at(i)).outer;
        // Inserting a widget that is already in the layout moves it, so after step i the slots 0
        // to i match the new order. A change from a, b to b, a therefore needs no new widgets.
        m_column->insertWidget(i, outer);
        // A row added while the inset is already on screen starts hidden; this makes it visible at
        // once.
        outer->show();
    }
}

SenseLegendDot *SenseLegendInset::dot(const QString &key) const
{
    // An unknown key yields an empty row and so a null pointer, not an error.
    return m_rows.value(QStringLiteral("sense-") + key).dot;
}

AnalysisReveal *SenseLegendInset::reveal(const QString &key) const
{
    // The cast is valid because m_animated is settled at construction, before the first row: with
    // it set, every `outer` is a reveal.
    return m_animated ? static_cast<AnalysisReveal *>(m_rows.value(QStringLiteral("sense-") + key).outer) : nullptr;
}

// --- InterpretivePassageHighlightCard -------------------------------------------------

InterpretivePassageHighlightCard::InterpretivePassageHighlightCard(const QString &text, const InterpretiveWeight &record,
    const InterpretiveSensePercents &percents, bool framed, bool legend, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_withLegend(legend)
{
    setObjectName(QStringLiteral("InterpretivePassageHighlightCard"));
    // `host` is the parent of the contents: the card when framed, otherwise this widget. m_column
    // is in both cases the layout inside that host.
    QWidget *host = this;
    if (framed) {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout *column = nullptr;
        host = interpretivePlainCard(this, column);
        outer->addWidget(host);
        m_column = column;
    } else {
        m_column = interpretiveBareColumn(this);
        // Brings the spacing down to that of the framed card, so both forms have the same rhythm.
        m_column->setSpacing(10);
    }
    m_column->addWidget(new AnalysisSectionLabel(QStringLiteral("Interpretive highlights"), host));
    // The passage starts without runs; setRecord() at the end of the constructor supplies them, by
    // the same path as later updates.
    m_passage = new AnalysisRunsText(text, {}, interpretivePassageFont(), toQColor(AppColors::text()), 1.6, host);
    m_column->addWidget(m_passage);
    setRecord(record, percents);
}

void InterpretivePassageHighlightCard::setRecord(const InterpretiveWeight &record, const InterpretiveSensePercents &percents)
{
    // The runs are worked out afresh from the full text for each record; nothing of the earlier
    // highlights is carried over.
    m_passage->setContent(m_text, InterpretiveDisplay::highlightRuns(m_text, record.highlights, percents));
    if (!m_withLegend) {
        return;
    }
    const QList<SenseWeight> senses = InterpretiveDisplay::legendSenses(record);
    if (senses.isEmpty()) {
        // The legend goes altogether when no senses are left, as an empty inset would still show
        // its frame. The pointer is cleared so that a later record with senses builds a new one.
        delete m_legend;
        m_legend = nullptr;
    } else if (m_legend) {
        m_legend->setSenses(senses, percents);
    } else {
        // The passage's parent is the host chosen in the constructor, so the legend lands inside
        // the card when there is one. It is not animated, since it belongs to a whole card and not
        // to a growing list.
        m_legend = new SenseLegendInset(senses, percents, false, m_passage->parentWidget());
        m_column->addWidget(m_legend);
    }
}

const AnalysisTextRuns &InterpretivePassageHighlightCard::runs() const
{
    return m_passage->runs();
}

// --- InterpretiveHighlightStack -------------------------------------------------------

InterpretiveHighlightStack::InterpretiveHighlightStack(const QString &text, const InterpretiveWeight &record,
    const InterpretiveSensePercents &percents, bool streaming, QWidget *body, QWidget *wordMap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_text(text)
    , m_ticker(ticker)
    , m_column(interpretiveBareColumn(this))
    , m_body(body)
    , m_wordMap(wordMap)
{
    setObjectName(QStringLiteral("InterpretiveHighlightStack"));
    if (m_wordMap) {
        // The stack takes the map over at once, so it is owned even if it is never shown. It stays
        // hidden and outside the layout until a final card with highlights exists.
        m_wordMap->setParent(this);
        m_wordMap->hide();
    }
    if (m_body) {
        // The body is the first item in the column, and later parts are inserted at 0 or 1, so
        // they come above it.
        m_column->addWidget(m_body);
    }
    setRecord(record, percents, streaming);
}

// Removes what was shown during streaming. It must run while m_final is still false, because that
// is how it recognises m_card as the streaming card.
void InterpretiveHighlightStack::clearTop()
{
    delete m_streamingReveal; // holds the streaming card
    m_streamingReveal = nullptr;
    delete m_streamingLegend;
    m_streamingLegend = nullptr;
    // The card was deleted along with the reveal above; only the pointer to it is left to clear.
    if (m_card && !m_final) {
        m_card = nullptr;
    }
}

// Moves through two states in one direction. While streaming, the passage and the legend appear
// separately, each as soon as its data allows, and are updated in place. The first call without
// `streaming` removes both and sets m_final; from then on every call ends in the first branch,
// whatever its flag says.
void InterpretiveHighlightStack::setRecord(const InterpretiveWeight &record, const InterpretiveSensePercents &percents, bool streaming)
{
    if (m_final) {
        // A final result is not streamed over; a new result replaces the card's runs.
        if (m_card) {
            m_card->setRecord(record, percents);
        }
        return;
    }
    if (!streaming) {
        clearTop();
        // This has to follow clearTop(). Set earlier, it would leave m_card pointing at the
        // streaming card that was just deleted.
        m_final = true;
        // A final result without highlights gets no card, and the word map stays hidden with it;
        // the body is then all the stack shows.
        if (!record.highlights.isEmpty()) {
            m_card = new InterpretivePassageHighlightCard(m_text, record, percents, true, true, this);
            m_column->insertWidget(0, m_card);
            if (m_wordMap) {
                m_column->insertWidget(1, m_wordMap);
                m_wordMap->show();
            }
        }
        return;
    }
    QList<int> shares;
    for (const auto &entry : percents) {
        shares.append(entry.second);
    }
    // The passage waits until the shares and highlights count as complete. The test matters only
    // for its first appearance: once the reveal exists, later records go to the branch below even
    // if they would not pass it.
    if (!m_streamingReveal && analysisAggregationComplete(shares, !record.highlights.isEmpty())) {
        // This card comes without a legend of its own, because the streaming legend is a separate
        // widget beneath it and the senses would otherwise be listed twice.
        m_card = new InterpretivePassageHighlightCard(m_text, record, percents, true, false);
        m_streamingReveal = new AnalysisReveal(m_card, {}, this, m_ticker);
        m_streamingReveal->setObjectName(QStringLiteral("streaming-passage"));
        m_column->insertWidget(0, m_streamingReveal);
        m_streamingReveal->show();
    } else if (m_streamingReveal) {
        // m_card is set whenever the reveal exists: the two are created together here and dropped
        // together in clearTop().
        m_card->setRecord(record, percents);
    }
    // A partial record without senses leaves the legend as it is, so it does not flicker away
    // between two updates.
    if (record.hasSenses()) {
        if (m_streamingLegend) {
            m_streamingLegend->setSenses(record.senses, percents);
        } else {
            m_streamingLegend = new SenseLegendInset(record.senses, percents, true, this, m_ticker);
            // The order is passage, legend, body whichever comes first. A legend that arrives
            // alone goes to 0 and is pushed to 1 when the passage is inserted later; one that
            // arrives second goes straight to 1.
            m_column->insertWidget(m_streamingReveal ? 1 : 0, m_streamingLegend);
            m_streamingLegend->show();
        }
    }
}

// --- SensesRadarView ------------------------------------------------------------------

SensesRadarView::SensesRadarView(const QList<InterpretiveRow> &rows, bool hasData, QWidget *parent)
    : QWidget(parent)
    , m_rows(rows)
    , m_hasData(hasData)
{
    setObjectName(QStringLiteral("SensesRadarView"));
    setFixedHeight(kHeight);
    // The radar paints lines and text but no background, so the card behind it has to show
    // through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SensesRadarView::setRows(const QList<InterpretiveRow> &rows, bool hasData)
{
    // The comparison needs the old rows and must come before they are overwritten. Equal data asks
    // for no repaint, which spares the radar when updates change something else.
    const bool changed = sensesRadarChanged(m_rows, m_hasData, rows, hasData);
    m_rows = rows;
    m_hasData = hasData;
    if (changed) {
        ++m_repaints;
        update();
    }
}

// Paints into a given box and not the widget's own size, so the same drawing can go to any
// painter. The order matters: rings and axes first, then the filled polygon over them, then its
// corner dots and the labels.
void SensesRadarView::paintRadar(QPainter &painter, QSizeF box) const
{
    const SensesRadarGeometry geometry = sensesRadarGeometry(box, m_rows, m_hasData);
    if (geometry.isEmpty()) {
        return;
    }
    const Color primary = AppColors::primary();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(toQColor(primary.withOpacity(0.18)), 1));
    for (double ring : geometry.rings) {
        painter.drawEllipse(geometry.centre, ring, ring);
    }
    painter.drawLines(geometry.axes.constData(), int(geometry.axes.size()));
    // Without points the rings, axes and labels are still drawn, so the radar shows its frame
    // before there are values.
    if (!geometry.points.isEmpty()) {
        QPainterPath polygon;
        polygon.addPolygon(QPolygonF(geometry.points));
        // addPolygon does not join the last point to the first; without this the outline would
        // lack one side.
        polygon.closeSubpath();
        painter.setBrush(toQColor(primary.withOpacity(0.22)));
        painter.setPen(QPen(toQColor(primary), 2));
        painter.drawPath(polygon);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(primary));
        for (const QPointF &point : geometry.points) {
            painter.drawEllipse(point, 3, 3);
        }
    }
    const QFont font = fontPx(11, QFont::DemiBold);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textSecondary()));
    for (const SensesRadarGeometry::Label &label : geometry.labels) {
        const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
        // The label is measured in a box far higher than it needs, so only the width makes it
        // wrap. The measured size is then used both to place it and to draw it, with the same
        // flags so that the lines break alike.
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, SensesRadarGeometry::kLabelWidth, 1000), flags, label.text);
        // A single word wider than the limit cannot wrap and would report its full width; the cap
        // keeps the placing within the label width.
        const QSizeF size(std::min(bounds.width(), SensesRadarGeometry::kLabelWidth), bounds.height());
        const QPointF topLeft = sensesRadarLabelTopLeft(label.axis, label.anchor, size, box);
        painter.drawText(QRectF(topLeft, size), flags, label.text);
    }
}

void SensesRadarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRadar(painter, size());
}

// --- SensesRadarCard ------------------------------------------------------------------

SensesRadarCard::SensesRadarCard(const QList<InterpretiveRow> &rows, bool hasData, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SensesRadarCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = nullptr;
    DecoratedBox *card = interpretivePlainCard(this, column);
    column->addWidget(new AnalysisSectionLabel(QStringLiteral("Senses profile"), card));
    m_radar = new SensesRadarView(rows, hasData, card);
    column->addWidget(m_radar);
    column->addWidget(interpretiveWrappedLabel(QStringLiteral("How the passage\u2019s meaning distributes across its senses at a glance."),
        fontPx(12), AppColors::textSecondary(), card));
    outer->addWidget(card);
}

// --- TraditionBarView -----------------------------------------------------------------

TraditionBarView::TraditionBarView(const InterpretiveDisplay::TraditionBar &bar, QWidget *parent)
    : QWidget(parent)
    , m_bar(bar)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("%1 %2%").arg(bar.label).arg(bar.percent));
}

QSize TraditionBarView::sizeHint() const
{
    // One line of text, a gap of 6 and a track of 8: a text height of 15.4 gives 16 + 6 + 8 = 30.
    // Measuring in bold whatever the bar's weight gives emphasised and plain bars the same height.
    return QSize(240, int(std::ceil(QFontMetricsF(fontPx(13, QFont::Bold)).height())) + 6 + 8);
}

void TraditionBarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color primary = AppColors::primary();
    const QFont font = fontPx(13, m_bar.emphasised ? QFont::Bold : QFont::Normal);
    const QFont shareFont = fontPx(13, QFont::DemiBold);
    const double textHeight = QFontMetricsF(font).height();
    painter.setFont(font);
    painter.setPen(toQColor(m_bar.emphasised ? primary : AppColors::text()));
    painter.drawText(QRectF(0, 0, width(), textHeight), Qt::AlignLeft | Qt::AlignVCenter, m_bar.label);
    painter.setFont(shareFont);
    painter.setPen(toQColor(m_bar.emphasised ? primary : AppColors::textSecondary()));
    painter.drawText(QRectF(0, 0, width(), textHeight), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(m_bar.percent));
    // The track is measured from the bottom edge, so any height beyond the hint widens the gap
    // above it and not the bar.
    const QRectF track(0, height() - 8, width(), 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(primary.withOpacity(0.16)));
    painter.drawRoundedRect(track, 4, 4);
    // Holds the fill within the track: 40 percent of a 240 px track is 96 px, and a percent above
    // 100 fills it without running past the end.
    const double fill = std::clamp(m_bar.percent / 100.0, 0.0, 1.0);
    // At zero the bare track remains.
    if (fill > 0) {
        painter.setBrush(toQColor(m_bar.emphasised ? primary : primary.withOpacity(0.55)));
        painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * fill, track.height())), 4, 4);
    }
}

// --- TraditionEmphasisCard ------------------------------------------------------------

TraditionEmphasisCard::TraditionEmphasisCard(const InterpretiveWeight &result, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TraditionEmphasisCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = nullptr;
    DecoratedBox *card = interpretivePlainCard(this, column);
    column->addWidget(new AnalysisSectionLabel(QStringLiteral("Tradition emphasis"), card));
    column->addWidget(
        interpretiveWrappedLabel(InterpretiveDisplay::traditionCaption(result), fontPx(12), AppColors::textSecondary(), card));
    for (const InterpretiveDisplay::TraditionBar &bar : InterpretiveDisplay::traditionBars(result)) {
        auto *view = new TraditionBarView(bar, card);
        m_bars.append(view);
        column->addWidget(view);
    }
    outer->addWidget(card);
}

// --- InterpretiveSenseGraphs ----------------------------------------------------------

InterpretiveSenseGraphs::InterpretiveSenseGraphs(const QList<InterpretiveRow> &rows, const InterpretiveWeight *result, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InterpretiveSenseGraphs"));
    QVBoxLayout *column = interpretiveBareColumn(this);
    // The radar is built without a result too and is told so by the flag, while the rows come from
    // the caller in both cases.
    m_radar = new SensesRadarCard(rows, result != nullptr, this);
    column->addWidget(m_radar);
    // A result without traditions gets no second card, so there is no heading above an empty list.
    // The result is read during construction only; the pointer is not kept.
    if (result && !result->traditionKeys().isEmpty()) {
        m_traditions = new TraditionEmphasisCard(*result, this);
        column->addWidget(m_traditions);
    }
}

// --- GenreBadge -----------------------------------------------------------------------

GenreBadge::GenreBadge(const QString &genre, QWidget *parent)
    : QLabel(genre, parent)
{
    setObjectName(QStringLiteral("GenreBadge"));
    setTextFormat(Qt::PlainText);
    setFont(fontPx(12, QFont::Bold));
    setPalette(interpretiveTextPalette(this, AppColors::primary()));
    setContentsMargins(10, 3, 10, 3);
    // The badge may not grow wider than its text, so the pill painted over its whole rectangle
    // stays close around the word.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

// Paints the pill first and lets QLabel draw the text over it.
void GenreBadge::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QLabel opens its own: a widget can have only
        // one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.12)));
        const QRectF box = QRectF(rect());
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    QLabel::paintEvent(event);
}

// --- InterpretiveEvidencePanel --------------------------------------------------------

namespace {

QWidget *interpretiveLinkedText(const QString &text, QWidget *parent)
{
    return new AnalysisLinkedText(text, interpretiveBodyFont(), toQColor(AppColors::textSecondary()), parent);
}

// A small round bullet before a piece of a list.
class InterpretiveBullet : public QWidget
{
public:
    explicit InterpretiveBullet(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(6, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::textSecondary()));
        painter.drawEllipse(QPointF(3, 9), 2.5, 2.5);
    }
};

// Chooses the widgets for one evidence row by its label. A genre becomes a badge and an
// explanation, cross-references become a bulleted list, and everything else a paragraph of linked
// text. The widgets are made without a parent, since the panel does not exist yet, so the receiver
// must take them over.
QList<QWidget *> interpretiveEvidenceBody(const InterpretiveEvidence &row)
{
    if (row.label == QLatin1String("Genre")) {
        // A genre text that cannot be split falls through to the plain paragraph at the end, so
        // its words are still shown.
        if (const std::optional<InterpretiveDisplay::GenreSplit> genre = InterpretiveDisplay::splitGenre(row.text)) {
            auto *badgeRow = new QWidget;
            auto *line = new QHBoxLayout(badgeRow);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(new GenreBadge(genre->name, badgeRow));
            // The stretch takes the rest of the line and keeps the badge at the left.
            line->addStretch(1);
            return {badgeRow, interpretiveLinkedText(genre->explanation, nullptr)};
        }
    }
    if (row.label == QLatin1String("Cross-references")) {
        const QStringList pieces = InterpretiveDisplay::crossReferencePieces(row.text);
        // A single piece is not worth a bullet and is shown as a paragraph with the original text.
        if (pieces.size() >= 2) {
            auto *list = new QWidget;
            list->setObjectName(QStringLiteral("InterpretiveCrossReferenceList"));
            auto *column = new QVBoxLayout(list);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(4);
            for (const QString &piece : pieces) {
                auto *line = new QHBoxLayout;
                line->setSpacing(8);
                // Aligned to the top, the bullet stays beside the first line when its text wraps
                // over several.
                line->addWidget(new InterpretiveBullet(list), 0, Qt::AlignTop);
                line->addWidget(interpretiveLinkedText(piece, list), 1);
                column->addLayout(line);
            }
            return {list};
        }
    }
    return {interpretiveLinkedText(row.text, nullptr)};
}

// The evidence rows with a text.
QList<AnalysisEvidenceRow> interpretiveEvidenceRows(const QList<InterpretiveEvidence> &evidence)
{
    QList<AnalysisEvidenceRow> rows;
    for (const InterpretiveEvidence &row : evidence) {
        // Only a text of no characters is dropped; one of spaces still makes a row.
        if (row.text.isEmpty()) {
            continue;
        }
        rows.append({row.label, InterpretiveDisplay::evidenceIcon(row.label), interpretiveEvidenceBody(row)});
    }
    return rows;
}

} // namespace

// The rows are built in the call to the base constructor, before this object's own body runs,
// which is why their builders are free functions and take no parent.
InterpretiveEvidencePanel::InterpretiveEvidencePanel(const QList<InterpretiveEvidence> &evidence, QWidget *parent)
    : AnalysisEvidencePanel(interpretiveEvidenceRows(evidence), QStringLiteral("Evidence"), parent)
{
    setObjectName(QStringLiteral("InterpretiveEvidencePanel"));
}
