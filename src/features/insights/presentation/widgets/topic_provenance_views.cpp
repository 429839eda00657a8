/*
 * Shows how topic links divide by provenance, as a thin segmented bar and as a legend of grouped
 * topic names. The bar derives weighted segments once, in its constructor, and turns them into
 * pixels at each paint, so it follows its width. The legend builds its labels once and finds them
 * again by object name. Neither takes new links later: a change needs a new widget.
 */
#include "features/insights/presentation/widgets/topic_provenance_views.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr double kProvenanceBarRadius = 4;
constexpr int kProvenanceDot = 7;

// A disc of the topic's colour.
class ProvenanceDot : public QWidget
{
public:
    ProvenanceDot(QColor color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        setFixedSize(kProvenanceDot, kProvenanceDot);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

} // namespace

TopicProvenanceBar::TopicProvenanceBar(const QList<VerseTopicLink> &links, const QList<Topic> &topics, QWidget *parent)
    : QWidget(parent)
    , m_segments(provenanceBarSegments(links, topics))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without segments the bar takes no height, and the explicit hide keeps it hidden when its
    // parent is shown.
    setFixedHeight(m_segments.isEmpty() ? 0 : kHeight);
    if (m_segments.isEmpty()) {
        hide();
    }
}

QSize TopicProvenanceBar::sizeHint() const
{
    return m_segments.isEmpty() ? QSize(0, 0) : QSize(120, kHeight);
}

// Each segment except a rest one is followed by a one-pixel gap, and the gaps are taken off before
// the width is shared. With flexes 3, 1 and a final rest of 6 in 102 pixels, 100 are shared:
// widths 30, 10 and 60 at 0, 31 and 42.
QList<QRectF> TopicProvenanceBar::segmentRects() const
{
    QList<QRectF> rects;
    int flexes = 0;
    int gaps = 0;
    for (const ProvenanceBarSegment &segment : m_segments) {
        flexes += segment.flex;
        gaps += segment.rest ? 0 : 1;
    }
    // A bar narrower than its gaps would otherwise give negative widths.
    const double room = std::max(0.0, double(width()) - gaps);
    double x = 0;
    for (const ProvenanceBarSegment &segment : m_segments) {
        // Multiplying by the floating-point room first avoids integer division, and the test
        // avoids dividing by zero when all flexes are zero.
        const double w = flexes > 0 ? room * segment.flex / flexes : 0;
        rects.append(QRectF(x, 0, w, kHeight));
        x += w + (segment.rest ? 0 : 1);
    }
    return rects;
}

void TopicProvenanceBar::paintEvent(QPaintEvent *)
{
    if (m_segments.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kProvenanceBarRadius, kProvenanceBarRadius);
    // Rounds the corners of the bar as a whole; the edges between segments stay straight.
    painter.setClipPath(clip);
    const QList<QRectF> rects = segmentRects();
    for (qsizetype i = 0; i < m_segments.size(); ++i) {
        painter.fillRect(rects.at(i), toQColor(m_segments.at(i).color.withOpacity(m_segments.at(i).opacity)));
    }
}

TopicProvenanceLegend::TopicProvenanceLegend(
    const QList<VerseTopicLink> &links, const QList<Topic> &topics, int maxPerGroup, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const auto &[provenance, members] : provenanceGroups(links)) {
        QFont headerFont = fontPx(10, QFont::Bold, font());
        headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        // Counts the whole group, including members that the limit below leaves out.
        QLabel *header = plainTextLabel(provenanceLabel(provenance) + QStringLiteral(" · ") + QString::number(members.size()), headerFont,
            AppColors::textMuted(), this);
        // texts() finds its labels by this name, so each label it should return must carry it.
        header->setObjectName(QStringLiteral("provenanceText"));
        column->addWidget(header);
        column->addSpacing(3);
        auto *row = new WrapRow(10, 4, this);
        // With 9 members and a limit of 6, six entries are shown and then "+3 more". A negative
        // limit counts as zero, leaving only the remainder label.
        const qsizetype shown = std::min<qsizetype>(members.size(), std::max(0, maxPerGroup));
        for (qsizetype i = 0; i < shown; ++i) {
            const VerseTopicLink &link = members.at(i);
            auto *entry = new QWidget;
            auto *line = new QHBoxLayout(entry);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(4);
            // The topic gives the hue and the provenance the opacity, so one topic looks fainter
            // or stronger from group to group.
            line->addWidget(
                new ProvenanceDot(toQColor(topicColorFrom(topics, link.topicId).withOpacity(provenanceWeight(provenance))), entry), 0,
                Qt::AlignVCenter);
            QLabel *name = plainTextLabel(topicLabelFrom(topics, link.topicId), fontPx(11.5, font()), AppColors::textSecondary(), entry);
            name->setObjectName(QStringLiteral("provenanceText"));
            line->addWidget(name);
            row->add(entry);
        }
        if (members.size() > shown) {
            QLabel *more = plainTextLabel(QStringLiteral("+") + QString::number(members.size() - shown) + QStringLiteral(" more"),
                fontPx(11.5, font()), AppColors::textMuted(), nullptr);
            more->setObjectName(QStringLiteral("provenanceText"));
            row->add(more);
        }
        column->addWidget(row);
        column->addSpacing(6);
    }
}

QStringList TopicProvenanceLegend::texts() const
{
    QStringList texts;
    // The search goes through nested widgets, which it must, since the names sit inside entries
    // within a row.
    for (const QLabel *label : findChildren<QLabel *>(QStringLiteral("provenanceText"))) {
        texts.append(label->text());
    }
    return texts;
}
