/*
 * Builds the hub's rails of small cards and switches them between a sideways strip and a grid. The
 * three rail functions at the end wrap their records in a card maker and pass it to AnalyzeRail,
 * which calls it for each index whenever it builds a body; the card functions map a record to an
 * AnalyzeRailCardSpec and end in analyzeRailCard(). Since a change of form makes the cards anew,
 * makers and tap handlers keep their own copies of the data.
 */
#include "features/analyze/presentation/widgets/analyze_classic_rails.h"

#include "features/analyze/domain/analyze_card_grid_rules.h"
#include "features/analyze/domain/analyze_card_texts.h"
#include "features/analyze/domain/analyze_hue_colors.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "services/bible/reference_format.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/analyze_pressable.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// This desktop build has no text scaler of its own: the size factor is 1.
const double kAnalyzeTextScale = 1.0;
const int kAnalyzeRailInset = 20;
const int kAnalyzeRailTrailing = 56;
const QColor kAnalyzeClusterKickerGrey(0x8A, 0x8F, 0x98);

// A row of 9 × 9 hue squares.
class AnalyzeSwatchRow : public QWidget
{
public:
    AnalyzeSwatchRow(QList<AnalyzeHue> hues, int side, QWidget *parent)
        : QWidget(parent)
        , m_hues(std::move(hues))
        , m_side(side)
    {
        setObjectName(QStringLiteral("AnalyzeSwatchRow"));
        setFixedHeight(m_side);
    }

    // Counts a 4 px gap after the last square too: three squares of 9 give 3 × 13 = 39, though the
    // painting ends at 35.
    QSize sizeHint() const override { return {int(m_hues.size()) * (m_side + 4), m_side}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintAnalyzeHueSquares(painter, m_hues, m_side);
    }

private:
    QList<AnalyzeHue> m_hues;
    int m_side;
};

// The sideways rail: the scrolling strip of cards with the edge fade kept over its right
// edge.
class AnalyzeRailFrame : public QWidget
{
public:
    // The fade is a child outside the layout, so it can lie over the scroll area; resizeEvent()
    // places it. `strip` passes to the scroll area, which owns it from then on.
    AnalyzeRailFrame(QWidget *strip, int height, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("AnalyzeRailFrame"));
        setFixedHeight(height);
        m_scroll = plainScrollArea(this);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidgetResizable(false);
        m_scroll->setWidget(strip);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_scroll);
        m_fade = new AnalyzeEdgeFade(this);
        m_fade->raise();
    }

    QScrollArea *scroll() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_fade->setGeometry(width() - AnalyzeEdgeFade::kWidth, 0, AnalyzeEdgeFade::kWidth, height());
        m_fade->raise();
    }

private:
    QScrollArea *m_scroll;
    AnalyzeEdgeFade *m_fade;
};

} // namespace

// Antialiasing and the empty pen stay set on the painter afterwards. Square i starts at i × (side
// + 4): for side 9 at 0, 13 and 26.
void paintAnalyzeHueSquares(QPainter &painter, const QList<AnalyzeHue> &hues, int side)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < hues.size(); ++i) {
        painter.setBrush(QColor::fromRgba(analyzeHueColor(hues.at(i))));
        painter.drawRoundedRect(QRectF(i * (side + 4), 0, side, side), 2, 2);
    }
}

// Sets no height: analyzeSidewaysRail() fixes it for a strip, and the grid is given the rail
// height. Within that height the stretch takes up the slack and holds the squares at the bottom.
QWidget *analyzeRailCard(const AnalyzeRailCardSpec &spec, std::function<void()> onTap, std::optional<int> width, QWidget *parent)
{
    auto *body
        = new DecoratedBox(analyzeStainedCardDecoration(spec.onBackground ? AppColors::background() : AppColors::surface(), spec.radius));
    body->setObjectName(QStringLiteral("AnalyzeRailCardBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(5);
    const QColor kickerColor = spec.greyKicker ? kAnalyzeClusterKickerGrey : toQColor(AppColors::textSecondary());
    column->addWidget(new ElidedTextLabel(spec.kicker.toUpper(), fontPx(10, QFont::ExtraBold), kickerColor, 1, 1.2, body));
    column->addWidget(new ElidedTextLabel(spec.title, fontPx(14, QFont::Bold), toQColor(AppColors::text()), spec.titleLines, 1.2, body));
    column->addWidget(new ElidedTextLabel(spec.hook, fontPx(12), toQColor(AppColors::textSecondary()), 1, 1.2, body));
    column->addStretch(1);
    column->addWidget(new AnalyzeSwatchRow(spec.swatches, 9, body));
    auto *card = new AnalyzePressable(std::move(onTap), spec.radius, body, QMargins(), parent);
    card->setObjectName(QStringLiteral("AnalyzeRailCard"));
    if (width) {
        card->setFixedWidth(*width);
    }
    return card;
}

// The spec is filled by position, so the order of AnalyzeRailCardSpec's fields matters here and in
// the two functions below. Fields left out keep their defaults: surface colour and radius 15.
QWidget *analyzeClassicCard(const AnalysisPair &pair, std::function<void()> onTap, std::optional<int> width)
{
    return analyzeRailCard({analyzeReferenceTypeLabel(pair.type), false, pair.title(), 2, pair.hook, analyzeHuesOf(pair.distribution)},
        std::move(onTap), width);
}

QWidget *analyzeVerseCard(const FeaturedVerse &verse, std::function<void()> onTap, std::optional<int> width)
{
    return analyzeRailCard(
        {verse.kindLabel, false, abbreviateReferenceLabel(verse.passage.label()), 1, verse.hook, analyzeHuesOf(verse.distribution)},
        std::move(onTap), width);
}

// Departs from the other two with a grey kicker, the background colour and radius 14, and takes
// its hues straight from the cluster.
QWidget *analyzeClusterCard(const StarterCluster &cluster, std::function<void()> onTap, std::optional<int> width)
{
    return analyzeRailCard({cluster.label, true, cluster.title(), 2, cluster.hook, cluster.hues, true, 14}, std::move(onTap), width);
}

// The cards need their own width beforehand, as only the height is set here. Three cards of 210
// with gap 10 and leading 20 make a strip of 20 + 3 × 210 + 2 × 10 + 56 = 726 px.
QWidget *analyzeSidewaysRail(const QList<QWidget *> &cards, int height, double gap, int leading, QWidget *parent)
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("AnalyzeRailStrip"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(leading, 0, kAnalyzeRailTrailing, 0);
    row->setSpacing(int(gap));
    for (QWidget *card : cards) {
        card->setFixedHeight(height);
        row->addWidget(card);
    }
    strip->setFixedHeight(height);
    // Must follow the adding of the cards: the scroll area does not resize the strip, so its width
    // is settled here.
    strip->adjustSize();
    return new AnalyzeRailFrame(strip, height, parent);
}

AnalyzeRail::AnalyzeRail(
    Shape shape, int count, CardMaker makeCard, std::optional<int> seeAllTotal, std::function<void()> onSeeAll, QWidget *parent)
    : QWidget(parent)
    , m_shape(std::move(shape))
    , m_count(count)
    , m_makeCard(std::move(makeCard))
{
    setObjectName(QStringLiteral("AnalyzeRail"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    // No total gives an empty link text; a total of 0 still gives "See all 0".
    const QString link = seeAllTotal ? QStringLiteral("See all ") + QString::number(*seeAllTotal) : QString();
    m_header = new AnalyzeSectionHeader(m_shape.title, link, std::move(onSeeAll), this);
    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(kAnalyzeRailInset, 0, kAnalyzeRailInset, 0);
    headerRow->addWidget(m_header);
    m_column->addLayout(headerRow);
    // The rail keeps its own height at the top of whatever room it is given.
    m_column->addStretch(1);
    // Starts as a strip so that a body and cards exist before the first show; event() changes the
    // form if an AnalyzeRailsAsGrid turns out to hold the rail.
    build(false);
}

double AnalyzeRail::railHeight() const
{
    return AnalyzeCardGridRules::scaledHeight(m_shape.baseHeight, kAnalyzeTextScale);
}

bool AnalyzeRail::event(QEvent *event)
{
    // The answer depends on the widgets above, which may not be in place at construction and
    // change with a new parent. Comparing with m_grid spares the cards a rebuild at every show.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        const bool grid = AnalyzeRailsAsGrid::of(this);
        if (grid != m_grid) {
            build(grid);
        }
    }
    return QWidget::event(event);
}

// Replaces the body and makes all cards again, because their width is settled at creation:
// cardWidth in a strip, none in a grid. Pointers taken earlier from cards() do not outlive the
// change.
void AnalyzeRail::build(bool grid)
{
    if (m_body) {
        m_column->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
    m_grid = grid;
    m_cards.clear();
    const int height = int(std::round(railHeight()));
    if (grid) {
        QList<QWidget *> cards;
        for (int i = 0; i < m_count; ++i) {
            cards.append(m_makeCard(i, std::nullopt));
        }
        m_cards = cards;
        m_body = new AnalyzeCardGrid(railHeight(), cards, kAnalyzeRailInset, m_shape.gap, this);
        m_column->insertWidget(1, m_body);
        return;
    }
    QList<QWidget *> cards;
    for (int i = 0; i < m_count; ++i) {
        cards.append(m_makeCard(i, m_shape.cardWidth));
    }
    m_cards = cards;
    QWidget *frame = analyzeSidewaysRail(cards, height, m_shape.gap, kAnalyzeRailInset, this);
    m_body = frame;
    m_column->insertWidget(1, frame);
}

// `total` is always passed on, so the link has its text even at 0. The shape reads title, base
// height 126, card width 210, gap 10.
AnalyzeRail *analyzeClassicRail(const QList<AnalysisPair> &pairs, int total, std::function<void(const AnalysisPair &)> onOpen,
    std::function<void()> onSeeAll, QWidget *parent)
{
    // Holds copies, not references: the rail calls this again on a change of form, after this
    // function has returned.
    AnalyzeRail::CardMaker make = [pairs, onOpen](int index, std::optional<int> width) {
        const AnalysisPair pair = pairs.at(index);
        return analyzeClassicCard(
            pair, [onOpen, pair] { onOpen(pair); }, width);
    };
    return new AnalyzeRail({QStringLiteral("Classic pairs"), 126, 210, 10}, int(pairs.size()), make, total, std::move(onSeeAll), parent);
}

AnalyzeRail *analyzeClassicVersesRail(const QList<FeaturedVerse> &verses, std::function<void(const FeaturedVerse &)> onOpen, int total,
    std::function<void()> onSeeAll, QWidget *parent)
{
    AnalyzeRail::CardMaker make = [verses, onOpen](int index, std::optional<int> width) {
        const FeaturedVerse verse = verses.at(index);
        return analyzeVerseCard(
            verse, [onOpen, verse] { onOpen(verse); }, width);
    };
    auto *rail = new AnalyzeRail({QStringLiteral("Classic verses"), 104, 210, 10}, int(verses.size()), make,
        total >= 1 ? std::optional<int>(total) : std::nullopt, std::move(onSeeAll), parent);
    // An empty list still returns a rail, only a hidden one, so the caller gets no null pointer.
    rail->setVisible(!verses.isEmpty());
    return rail;
}

AnalyzeRail *analyzeStarterClustersRail(const QList<StarterCluster> &clusters, std::function<void(const StarterCluster &)> onOpen,
    int total, std::function<void()> onSeeAll, QWidget *parent)
{
    AnalyzeRail::CardMaker make = [clusters, onOpen](int index, std::optional<int> width) {
        const StarterCluster cluster = clusters.at(index);
        return analyzeClusterCard(
            cluster, [onOpen, cluster] { onOpen(cluster); }, width);
    };
    // As with the verses, a total of 0 is passed on as none, which leaves the link text empty.
    auto *rail = new AnalyzeRail({QStringLiteral("Starter clusters"), 130, 200, 9}, int(clusters.size()), make,
        total >= 1 ? std::optional<int>(total) : std::nullopt, std::move(onSeeAll), parent);
    rail->setVisible(!clusters.isEmpty());
    return rail;
}
