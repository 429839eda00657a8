/*
 * Builds the card that shows a passage's topics by reference type and keeps it in step with the
 * study store. A store change or a new isolation in the bars asks m_rebuild for a run, and
 * rebuild() then derives m_model from a fresh snapshot, feeds the bars and the ranking, and ends
 * in rebuildDetails() for the isolated type. A stacked layout turns between two faces, the hint
 * and the body. The widgets outlive each rebuild except for the details block, which is thrown
 * away and made anew. The text getters read what the last run left behind.
 */
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"

#include "features/analytics/presentation/widgets/analytics_card.h"
#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/topic_reference_bars.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QLabel *topicsByReferenceHeader(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontPx(13, QFont::Bold));
    setTextColor(label, AppColors::text());
    return label;
}

// One run of text as an inline span; the text is escaped here, so callers pass it raw. The
// three-string arg() fills all places in one pass, so a name that itself contains "%1" or "%2" is
// left as typed, which chained arg() calls would not guarantee.
QString topicsByReferenceSpan(const QString &text, const QColor &colour, bool bold)
{
    return QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
        .arg(colour.name(QColor::HexRgb), bold ? QStringLiteral("font-weight:700;") : QString(), text.toHtmlEscaped());
}

// The tinted box of the summary: one paragraph of the four runs, every text escaped so a
// name with markup shows as typed.
QLabel *topicsByReferenceSummaryBox(const TopicsByReferenceDrillDown &drill, QWidget *parent)
{
    using Ink = TopicsByReferenceSummaryRun::Ink;
    const QColor colour = toQColor(drill.color);
    QString html;
    for (const TopicsByReferenceSummaryRun &run : topicsByReferenceSummary(drill)) {
        switch (run.ink) {
        case Ink::label:
            html += topicsByReferenceSpan(run.text, colour, true);
            break;
        case Ink::muted:
            html += topicsByReferenceSpan(run.text, toQColor(AppColors::textSecondary()), false);
            break;
        case Ink::body:
            html += topicsByReferenceSpan(run.text, toQColor(AppColors::text()), false);
            break;
        }
    }
    auto *box = new QLabel(parent);
    // The style sheet below selects by this object name, which keeps its border and padding to
    // this label.
    box->setObjectName(QStringLiteral("TopicsByReferenceSummary"));
    box->setTextFormat(Qt::RichText);
    // Pre-wrap keeps the two blanks around the dash that plain rich text would fold.
    box->setText(QStringLiteral("<div style=\"white-space:pre-wrap\">") + html + QStringLiteral("</div>"));
    box->setWordWrap(true);
    box->setFont(fontPx(13));
    // The background is the type's own colour at 12% opacity, while the border uses it in full.
    // The inner rgba() string is complete before the outer arg() puts it in place of %1.
    QColor tint = colour;
    tint.setAlphaF(0.12f);
    box->setStyleSheet(QStringLiteral("QLabel#TopicsByReferenceSummary { background: %1; border: 1px solid %2; border-radius: 10px; "
                                      "padding: 10px 12px; }")
                           .arg(QStringLiteral("rgba(%1,%2,%3,%4)").arg(tint.red()).arg(tint.green()).arg(tint.blue()).arg(tint.alphaF()),
                               colour.name(QColor::HexRgb)));
    return box;
}

// A drill-down row: a small card marked on its left edge in the type's colour, the
// reference in bold and the passage's topics under it.
QWidget *topicsByReferenceDrillRow(const TopicsByReferenceDrillRow &row, const QColor &colour, QWidget *parent)
{
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("TopicsByReferenceDrillRow"));
    // Has the style sheet paint this plain widget's box, so that the fill and the coloured left
    // border show.
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("QWidget#TopicsByReferenceDrillRow { background: %1; border-left: 3px solid %2; "
                                       "border-radius: 6px; }")
                            .arg(cssColor(AppColors::surfaceLight()), colour.name(QColor::HexRgb)));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 8, 10, 8);
    column->setSpacing(2);
    auto *reference = new QLabel(row.reference, card);
    reference->setTextFormat(Qt::PlainText);
    reference->setFont(fontPx(13, QFont::Bold));
    setTextColor(reference, AppColors::text());
    column->addWidget(reference);
    // A passage without topics gets the reference alone, with no empty label taking up height.
    // rebuildDetails() makes the same distinction for the text it keeps in m_drillRows.
    if (!row.topicNames.isEmpty()) {
        auto *topics = new QLabel(topicsByReferenceTopicLine(row.topicNames), card);
        topics->setTextFormat(Qt::PlainText);
        topics->setWordWrap(true);
        topics->setFont(fontPx(12));
        setTextColor(topics, AppColors::textSecondary());
        column->addWidget(topics);
    }
    return card;
}

// Turns the model's series into the type the bars take, in the same order; only the colour needs
// converting.
QList<ReferenceTypeSeries> topicsByReferenceSeries(const QList<TopicBarSeries> &series)
{
    QList<ReferenceTypeSeries> shown;
    for (const TopicBarSeries &entry : series) {
        shown.append({entry.label, toQColor(entry.color), entry.values});
    }
    return shown;
}

} // namespace

// Builds the fixed widgets once and fills them through rebuild(). Without a given store the card
// follows the app's own, and the pointer is not owned either way.
TopicsByReferenceRadar::TopicsByReferenceRadar(
    QString passageId, QList<ReferenceLink> references, QStringList topicIds, BibleStudyStore *store, QWidget *parent)
    : QWidget(parent)
    , m_passageId(std::move(passageId))
    , m_references(std::move(references))
    , m_topicIds(std::move(topicIds))
    , m_store(store ? store : &AppStores::instance().study())
    , m_rebuild(this, [this] { rebuild(); })
{
    setObjectName(QStringLiteral("TopicsByReferenceRadar"));
    const AnalyticsCardColumn frame = analyticsCardColumn(this);
    DecoratedBox *card = frame.card;
    QVBoxLayout *column = frame.column;
    column->setSpacing(4);
    column->addWidget(analyticsCardHeading(QString::fromLatin1(kTopicsByReferenceTitle), card));
    column->addWidget(analyticsMutedText(QString::fromLatin1(kTopicsByReferenceLine), card));
    column->addSpacing(10);
    auto *host = new QWidget(card);
    column->addWidget(host);
    // Exactly one of the two faces shows at a time: m_hint when the model carries a hint, m_body
    // otherwise. emptyText() tells them apart by asking which one is current.
    m_faces = new QStackedLayout(host);
    m_hint = analyticsMutedText(QString::fromLatin1(kTopicsByReferenceHint), host);
    m_faces->addWidget(m_hint);

    m_body = new QWidget(host);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(12);
    m_bars = new TopicReferenceBars(
        {}, {},
        [this](const std::optional<QString> &label) {
            // The label is stored even while m_building is set, so an isolation that the bars
            // change during setData() is already known to the rebuildDetails() call that follows.
            // Only the request is held back then; otherwise a rebuild could ask for another one.
            m_isolatedLabel = label;
            if (!m_building) {
                m_rebuild.request();
            }
        },
        m_body);
    body->addWidget(m_bars);
    // An empty slot between the bars and the ranking. rebuildDetails() puts its block here, so the
    // block keeps its place however often it is replaced.
    m_detailsColumn = new QVBoxLayout;
    m_detailsColumn->setContentsMargins(0, 0, 0, 0);
    body->addLayout(m_detailsColumn);
    m_ranking = new ReferenceBarSection(QString::fromLatin1(kTopicsByReferenceRanking), {}, m_body);
    body->addWidget(m_ranking);
    body->addStretch(1);
    m_faces->addWidget(m_body);

    // With this widget as context, the connection ends when the card is destroyed.
    connect(m_store, &BibleStudyStore::changed, this, [this] { m_rebuild.request(); });
    // Called directly so that the card has its content as soon as it is constructed. It must come
    // last, because it uses the bars, the details column, the ranking and both faces.
    rebuild();
}

QString TopicsByReferenceRadar::emptyText() const
{
    return m_faces->currentWidget() == m_hint ? m_hint->text() : QString();
}

QString TopicsByReferenceRadar::summaryText() const
{
    return m_summaryText;
}

QString TopicsByReferenceRadar::connectedHeading() const
{
    return m_connected ? m_connected->text() : QString();
}

QStringList TopicsByReferenceRadar::drillDownRows() const
{
    return m_drillRows;
}

// Recomputes the model and pushes it into the existing widgets. With a hint the bars are emptied
// and the ranking is left as it was; that is not seen, since the body is hidden and the next run
// without a hint sets the ranking before it shows the body.
void TopicsByReferenceRadar::rebuild()
{
    m_rebuild.ran();
    const BibleStudySnapshot data = m_store->currentSnapshot();
    m_model = topicsByReferenceModel(data, m_passageId, m_references, m_topicIds);
    if (m_model.hint) {
        m_faces->setCurrentWidget(m_hint);
        // The bars stay: with no series an isolation has nothing to keep.
        m_building = true;
        m_bars->setData({}, {});
        m_building = false;
        rebuildDetails();
        return;
    }
    // The flag is raised only around setData(), so a later click in the legend does lead to a
    // rebuild.
    m_building = true;
    m_bars->setData(m_model.labels, topicsByReferenceSeries(m_model.series));
    m_building = false;
    m_ranking->setItems(m_model.ranked);
    rebuildDetails();
    // The face is turned only after the bars, ranking and details hold the new model, so the body
    // never appears with the previous content. updateGeometry() then has the surrounding layout
    // ask for the card's size again.
    m_faces->setCurrentWidget(m_body);
    updateGeometry();
}

// Replaces the details block with one for m_isolatedLabel, or leaves none when there is a hint, no
// isolation, or no drill-down for the label. It relies on m_model being current, so rebuild()
// calls it after setting the model.
void TopicsByReferenceRadar::rebuildDetails()
{
    // Deletion is deferred to the event loop, so the old block is taken out of the layout and
    // hidden first; otherwise it could still be seen beside its successor.
    if (m_details) {
        m_detailsColumn->removeWidget(m_details);
        m_details->hide();
        m_details->deleteLater();
        m_details = nullptr;
    }
    // m_summary and m_connected are children of the old block and would dangle once it is deleted.
    // Clearing everything before the early returns also makes the getters answer empty when no
    // block is built.
    m_summary = nullptr;
    m_summaryText.clear();
    m_connected = nullptr;
    m_drillRows.clear();
    if (m_model.hint || !m_isolatedLabel) {
        return;
    }
    const std::optional<TopicsByReferenceDrillDown> drill
        = topicsByReferenceDrillDown(m_store->currentSnapshot(), m_model, m_passageId, *m_isolatedLabel);
    if (!drill) {
        return;
    }
    m_details = new QWidget(m_body);
    auto *column = new QVBoxLayout(m_details);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_summary = topicsByReferenceSummaryBox(*drill, m_details);
    // The same runs that the box shows, joined without markup, so summaryText() gives the plain
    // sentence.
    for (const TopicsByReferenceSummaryRun &run : topicsByReferenceSummary(*drill)) {
        m_summaryText += run.text;
    }
    column->addWidget(m_summary);
    m_connected = topicsByReferenceHeader(topicsByReferenceConnectedHeading(drill->label), m_details);
    column->addWidget(m_connected);
    const QColor colour = toQColor(drill->color);
    for (const TopicsByReferenceDrillRow &row : drill->rows) {
        column->addWidget(topicsByReferenceDrillRow(row, colour, m_details));
        // A row with topics is kept as two lines, the reference and then its topic line; one
        // without topics is the reference alone.
        m_drillRows.append(
            row.topicNames.isEmpty() ? row.reference : row.reference + QLatin1Char('\n') + topicsByReferenceTopicLine(row.topicNames));
    }
    m_detailsColumn->addWidget(m_details);
}
