/*
 * Builds a scrolling page with a heading over a sample analysis card, whose texts, references and
 * weights come from analyzeSample. The card is laid out at one fixed width, and AnalyzeScaledHost
 * shrinks it to the room there is, so positions inside it need not adapt to narrow windows. Within
 * the card, WelcomeAnalyzeHub draws the anchor and its references as nodes joined by spokes; each
 * step of its pulse repaints the spokes, while the nodes come from a cached pixmap. The other
 * sections are made by the builders of a ReferenceResultKitView kit.
 */
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"

#include "features/study/application/highlight_ranges.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/tinted_svg.h"
#include "shared/widgets/transform_effect.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

namespace {

// Stands for no line limit; a quarter of the largest int leaves room for sums on the line count
// without overflow.
constexpr int kAnalyzeLargeLines = std::numeric_limits<int>::max() / 4;

QFont analyzeFont(double px, int weight, double spacing = 0)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    // A spacing of 0 leaves the font's own letter spacing untouched; other values are pixels added
    // between letters.
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

// The knowledge-graph icon in the primary colour.
class AnalyzeGraphIcon : public QWidget
{
public:
    explicit AnalyzeGraphIcon(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(44, 44);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintTintedSvgAsset(painter, QRectF(rect()), QStringLiteral("assets/icons/knowledge-graph.svg"), toQColor(AppColors::primary()));
    }
};

// A fully rounded pill with a label (and an optional icon before it) that does nothing.
class AnalyzePill : public QWidget
{
public:
    AnalyzePill(QString label, QFont font, Color ink, std::optional<Color> fill, std::optional<Color> border, QString icon, QSize padding,
        QWidget *parent)
        : QWidget(parent)
        , m_label(std::move(label))
        , m_font(std::move(font))
        , m_ink(ink)
        , m_fill(fill)
        , m_border(border)
        , m_icon(std::move(icon))
        , m_padding(padding)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(m_font);
        // The icon's 16 px and a gap of 4, the same 20 that paintEvent moves x by. With padding 12
        // and a label 30 px wide, a pill with an icon is 24 + 20 + 30 = 74 px wide.
        const int icon = m_icon.isEmpty() ? 0 : 16 + 4;
        return QSize(2 * m_padding.width() + icon + metrics.horizontalAdvance(m_label),
            2 * m_padding.height() + std::max(metrics.height(), m_icon.isEmpty() ? 0 : 16));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, the 1 px border lies wholly inside the widget instead of
        // losing its outer half.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(m_border ? QPen(toQColor(*m_border), 1) : Qt::NoPen);
        painter.setBrush(m_fill ? QBrush(toQColor(*m_fill)) : Qt::NoBrush);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        double x = m_padding.width();
        if (!m_icon.isEmpty()) {
            MaterialIcons::paint(painter, QRectF(x, (height() - 16) / 2.0, 16, 16), m_icon, toQColor(m_ink), 16);
            x += 20;
        }
        painter.setFont(m_font);
        painter.setPen(toQColor(m_ink));
        // The text may run on into the right padding, so a label drawn slightly wider than it was
        // measured is not cut.
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    }

private:
    QString m_label;
    QFont m_font;
    Color m_ink;
    std::optional<Color> m_fill;
    std::optional<Color> m_border;
    QString m_icon;
    QSize m_padding;
};

// Lays the card out at its own width and shows it scaled down to the host's width, never
// up, from the top centre.
class AnalyzeScaledHost : public QWidget
{
public:
    AnalyzeScaledHost(QWidget *card, QWidget *parent)
        : QWidget(parent)
        , m_card(card)
    {
        // The host has no layout, so it becomes the card's parent by hand and watches the card's
        // events to learn when its contents need another height.
        card->setParent(this);
        card->installEventFilter(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    double scale() const { return analyzeCardScale(width()); }

    bool hasHeightForWidth() const override { return true; }
    // Rounded up so that the card's last row of pixels is not cut: at a scale of 0.75 a card 901
    // px high needs 675.75 and gets 676.
    int heightForWidth(int width) const override { return int(std::ceil(cardHeight() * analyzeCardScale(width))); }
    QSize sizeHint() const override { return QSize(kAnalyzeCardWidth, cardHeight()); }
    // A zero minimum lets the surrounding layout make the host narrower than the card, which is
    // when the scaling is needed.
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_card && event->type() == QEvent::LayoutRequest) {
            // updateGeometry makes the outer layout ask for the height again. The card is also
            // placed at once, because a host whose own size stays the same gets no resizeEvent.
            updateGeometry();
            place();
        }
        // The event is only observed: it still goes on to the card, whose own layout needs it.
        return QWidget::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    int cardHeight() const { return m_card->heightForWidth(kAnalyzeCardWidth); }
    void place()
    {
        const double s = scale();
        // The card keeps its full width here, so its left edge is negative in a narrow host: at
        // 300 px it is (300 - 460) / 2 = -80. Scaling about the top centre then draws both edges
        // back into view, since the card's middle is at 150 like the host's.
        m_card->setGeometry((width() - kAnalyzeCardWidth) / 2, 0, kAnalyzeCardWidth, cardHeight());
        TransformEffect *effect = TransformEffect::of(m_card);
        effect->setAnchor(QPointF(0.5, 0));
        effect->setScale(s);
    }

    QWidget *m_card;
};

// The card's column at a fixed 460 px.
class AnalyzeCardColumn : public DecoratedBox
{
public:
    using DecoratedBox::DecoratedBox;

    bool hasHeightForWidth() const override { return true; }
    // The host takes the card's height from here, so wrapped text is measured at the card's full
    // width and not at the scaled one. The layout's margins are included; without a layout the
    // height is 0.
    int heightForWidth(int width) const override { return layout() ? layout()->totalHeightForWidth(width) : 0; }
};

CardDecoration analyzeCardDecoration()
{
    CardDecoration decoration;
    decoration.color = AppColors::surface().withOpacity(0.4);
    decoration.gradient = stainedGlassCardGradient();
    decoration.overlay = stainedGlassCardOverlay();
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    decoration.radius = 22;
    return decoration;
}

} // namespace

_ExplainHeader::_ExplainHeader(QWidget *parent)
    : QWidget(parent)
{
    auto *column = bareLayout(this);
    column->addWidget(new AnalyzeGraphIcon(this), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    // With the line limit out of reach, the title and the body below wrap to as many lines as a
    // narrow page needs instead of ending in an ellipsis.
    auto *title = new ElidedTextLabel(
        QStringLiteral("Analyze how passages connect"), analyzeFont(27, 900), toQColor(AppColors::text()), kAnalyzeLargeLines, 1.15, this);
    title->setCentred(true);
    column->addWidget(title);
    column->addSpacing(8);
    auto *body = new ElidedTextLabel(
        QString::fromUtf8("Pick a verse and its cross-references — the AI (LLM) analyzes how they relate (verbal echoes, typology, "
                          "doctrine) and synthesises them into one clear view. Here: Exodus 3:14 and Jesus’ “I AM” sayings."),
        fontPx(14), toQColor(AppColors::textSecondary()), kAnalyzeLargeLines, 1.5, this);
    body->setCentred(true);
    column->addWidget(body);
}

_MiniHeader::_MiniHeader(const QString &label, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Without fill, border or padding the pill is plain text. It neither wraps nor shortens, so
    // the label has to fit on one line with the two other pills in the card's inner width.
    auto *title = new AnalyzePill(label, analyzeFont(20, 900), AppColors::text(), std::nullopt, std::nullopt, QString(), QSize(0, 0), this);
    row->addWidget(title);
    row->addSpacing(8);
    row->addWidget(new AnalyzePill(QStringLiteral("DEEP"), analyzeFont(10.5, 900, 0.6), AppColors::primary(),
        AppColors::primary().withOpacity(0.15), std::nullopt, QString(), QSize(8, 3), this));
    // The stretch takes up the spare width and so pushes Save to the right edge.
    row->addStretch(1);
    row->addWidget(new AnalyzePill(QStringLiteral("Save"), analyzeFont(13, 700), AppColors::textSecondary(), std::nullopt,
        AppColors::border(), QStringLiteral("bookmark_add"), QSize(12, 7), this));
}

// The upper-case text is what the base class keeps, so measuring and painting both use the wider
// capitals.
_TypeBadge::_TypeBadge(const QString &type, QWidget *parent)
    : PaintedTextWidget(type.toUpper(), parent)
{
    setFont(analyzeFont(10, 900, 0.5));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize _TypeBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    // 8 px at each side and 3 px above and below: text 60 by 12 gives a badge of 76 by 18.
    // Painting centres the text, so these numbers occur only here.
    return QSize(metrics.horizontalAdvance(m_text) + 16, metrics.height() + 6);
}

void _TypeBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::primary().withOpacity(0.12)));
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

void _SpokePainter::paint(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < points.size(); ++i) {
        const QPointF &point = points[i];
        // Set again for every spoke, because drawDot is handed the same painter and may leave
        // another pen behind.
        painter.setPen(QPen(toQColor(colour.withOpacity(0.45)), 1.4));
        painter.drawLine(origin, point);
        // Without an arrow for these two points, the spoke is a bare line with neither head nor
        // dot.
        if (const std::optional<ShowcaseTriangle> arrow = analyzeSpokeArrow(origin, point)) {
            QPainterPath path;
            path.moveTo((*arrow)[0]);
            path.lineTo((*arrow)[1]);
            path.lineTo((*arrow)[2]);
            path.closeSubpath();
            painter.fillPath(path, toQColor(colour.withOpacity(0.7)));
            if (drawDot) {
                // Every spoke shares one pulse but is a phase step further on than the one before:
                // 0 for the first, one step for the second, two for the third.
                drawDot(painter, colour, point, origin, pulse, kAnalyzeDotPhaseStep * i);
            }
        }
    }
}

// The pulse is not started here; that waits for showEvent. The dot painter is fetched once, so one
// supplied later does not reach this hub.
WelcomeAnalyzeHub::WelcomeAnalyzeHub(QString anchor, QStringList satellites, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_anchor(std::move(anchor))
    , m_satellites(std::move(satellites))
    , m_pulse(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kAnalyzePulseMs), this))
    , m_drawDot(ViewFactory<ReferenceFlowPaintersView>::make().dot)
{
    setObjectName(QStringLiteral("WelcomeAnalyzeHub"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height depends only on the number of satellites, so a resize changes the width alone.
    setFixedHeight(analyzeHubHeight(int(m_satellites.size())));
    connect(m_pulse, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &WelcomeAnalyzeHub::syncPulse);
}

// Made anew for each paint, so the spokes follow the current size, colour and pulse value.
_SpokePainter WelcomeAnalyzeHub::spokePainter() const
{
    _SpokePainter painter;
    painter.origin = analyzeHubOrigin(height());
    const int n = int(m_satellites.size());
    for (int i = 1; i <= n; ++i) {
        // analyzeHubPoint counts satellites from 1, while the list it fills counts from 0.
        // paintNodes asks the same function, which keeps the spoke ends in line with their nodes.
        painter.points << analyzeHubPoint(width(), height(), i, n);
    }
    painter.colour = AppColors::primary();
    painter.pulse = m_pulse->value();
    painter.drawDot = m_drawDot;
    return painter;
}

QSize WelcomeAnalyzeHub::sizeHint() const
{
    // The 32 px are the card's left and right margins of 16, set where the slide fills the card.
    return QSize(kAnalyzeCardWidth - 32, analyzeHubHeight(int(m_satellites.size())));
}

void WelcomeAnalyzeHub::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The spokes go first so that the opaque nodes cover any part of a line beneath them.
    spokePainter().paint(painter);
    // The nodes stand still: they are painted once per size and copied over the spokes.
    const qreal ratio = devicePixelRatioF();
    // Counted in device pixels, so that moving to a screen with another ratio also renews the
    // pixmap: 428 by 200 at a ratio of 1.5 is 642 by 300.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_nodes.size() != pixels) {
        m_nodes = QPixmap(pixels);
        // Set before the painter is opened, so that paintNodes can draw in the widget's own
        // coordinates.
        m_nodes.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined, and the space between the nodes must let the spokes
        // show through.
        m_nodes.fill(Qt::transparent);
        QPainter nodes(&m_nodes);
        paintNodes(nodes);
    }
    painter.drawPixmap(0, 0, m_nodes);
}

void WelcomeAnalyzeHub::paintNodes(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The hub node, centre left, with its accent glow.
    const QColor accent = toQColor(AppColors::accent());
    const QRectF hub(0, (height() - 38) / 2.0, 104, 38);
    // Five faint shapes reach 5, 4, 3, 2 and 1 px beyond the hub. Each has an opacity of 0.044,
    // and where all five overlap they add up to about 0.2, so the glow fades outwards without a
    // blur.
    for (int ring = 10; ring > 0; ring -= 2) {
        QColor glow = accent;
        glow.setAlphaF(0.22F * 0.2F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawRoundedRect(hub.adjusted(-ring / 2.0, -ring / 2.0, ring / 2.0, ring / 2.0), 12 + ring / 2.0, 12 + ring / 2.0);
    }
    painter.setPen(QPen(accent, 1.6));
    painter.setBrush(toQColor(AppColors::surface()));
    // The inset is half the 1.6 px pen, which puts the border's outer edge on the hub's rectangle.
    painter.drawRoundedRect(hub.adjusted(0.8, 0.8, -0.8, -0.8), 12, 12);
    painter.setFont(analyzeFont(11, 900));
    // The pen is still the accent of the border and so colours the anchor's text too.
    painter.drawText(hub, Qt::AlignCenter, m_anchor);

    // The satellites, their right edges on the border.
    const int n = int(m_satellites.size());
    const QColor primary = toQColor(AppColors::primary());
    for (int i = 1; i <= n; ++i) {
        const QPointF point = analyzeHubPoint(width(), height(), i, n);
        // Only the point's height is used: the node is centred on it and sits flush with the right
        // edge.
        const QRectF node(width() - 104, point.y() - 15, 104, 30);
        painter.setPen(Qt::NoPen);
        // Black at about a tenth of full opacity, drawn 2 px lower as a shadow before the node
        // covers most of it.
        painter.setBrush(QColor::fromRgba(0x1A000000));
        painter.drawRoundedRect(node.translated(0, 2), 9, 9);
        QColor border = primary;
        border.setAlphaF(0.55F);
        painter.setPen(QPen(border, 1));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawRoundedRect(node.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
        painter.setFont(analyzeFont(11, 900, 0.3));
        // Replaces the border's translucent pen, so that the label is in the full primary colour.
        painter.setPen(primary);
        painter.drawText(node, Qt::AlignCenter, m_satellites[i - 1]);
    }
}

void WelcomeAnalyzeHub::showEvent(QShowEvent *)
{
    syncPulse();
}

void WelcomeAnalyzeHub::hideEvent(QHideEvent *)
{
    syncPulse();
}

// Showing, hiding and a change of motion policy all come through here, so one call decides from
// the current state whether the endless pulse runs. An event that arrives twice needs no care of
// its own.
void WelcomeAnalyzeHub::syncPulse()
{
    MotionPolicy::syncEndless(this, *m_pulse);
}

WelcomeAnalyzeSlide::WelcomeAnalyzeSlide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeAnalyzeSlide"));
    QScrollArea *area = plainScrollArea(this);
    auto *content = new QWidget;
    auto *outer = new QHBoxLayout(content);
    outer->setContentsMargins(20, 18, 20, 18);
    auto *columnHost = new QWidget(content);
    columnHost->setMaximumWidth(kAnalyzeCardWidth);
    outer->addStretch(1);
    // Against the stretches of 1 on either side, 1000 gives the column nearly all the width until
    // it reaches its maximum; the rest is then shared evenly and centres it. With 860 px inside
    // the margins, a column of 460 leaves about 200 at each side.
    outer->addWidget(columnHost, 1000);
    outer->addStretch(1);
    auto *column = bareLayout(columnHost);
    column->addWidget(new _ExplainHeader(columnHost));
    column->addSpacing(20);

    const AnalyzeSample &sample = analyzeSample();
    const ReferenceResultKitView::Kit kit = ViewFactory<ReferenceResultKitView>::make();
    // Has no parent while it is being filled; AnalyzeScaledHost takes it over further down.
    auto *card = new AnalyzeCardColumn(analyzeCardDecoration());
    card->setObjectName(QStringLiteral("analyze-result-card"));
    auto *inside = bareLayout(card);
    inside->setContentsMargins(16, 16, 16, 16);
    inside->addWidget(new _MiniHeader(sample.label, card));
    inside->addSpacing(12);
    QStringList labels;
    // Keeps the order of the references, so the hub's satellites run from top to bottom like the
    // cards under it.
    for (const AnalyzeRef &ref : sample.references) {
        labels << ref.label;
    }
    m_hub = new WelcomeAnalyzeHub(sample.anchorReference, labels, card, ticker);
    inside->addWidget(m_hub);
    inside->addSpacing(14);
    // A builder may return null, which is skipped here; a view that is added becomes a child of
    // the card through its layout.
    const auto add = [inside](QWidget *view) {
        if (view) {
            inside->addWidget(view);
        }
    };
    // Each builder of the kit is tested before use, so one that is empty leaves out its section
    // and the rest of the card is still built.
    if (kit.highlightCard) {
        // The anchor is not related to itself and passes null where the references pass a badge
        // with their relation type.
        add(kit.highlightCard(
            sample.anchorReference, sample.anchorText, sample.anchorHighlights, referenceDimensionColor, RwOverlap::skip, nullptr));
        inside->addSpacing(12);
        for (const AnalyzeRef &ref : sample.references) {
            add(kit.highlightCard(
                ref.label, ref.verseText, ref.highlights, referenceDimensionColor, RwOverlap::skip, new _TypeBadge(ref.relationType)));
            inside->addSpacing(12);
        }
    }
    // Comes on top of the 12 px after the last card, which makes 18 px above the weight bar.
    inside->addSpacing(6);
    if (kit.weightBar) {
        add(kit.weightBar(sample.dimensions));
    }
    inside->addSpacing(14);
    if (kit.dimensionRow) {
        // The rows follow the same list as the bar above, so both show the dimensions in one
        // order.
        for (const ReferenceWeightDimension &dimension : sample.dimensions) {
            add(kit.dimensionRow(dimension));
            inside->addSpacing(14);
        }
    }
    if (kit.summary) {
        add(kit.summary(sample.summary));
    }
    m_card = card;
    m_cardHost = new AnalyzeScaledHost(card, columnHost);
    column->addWidget(m_cardHost);
    column->addStretch(1);
    setPlainScrollContent(area, content);
    bareLayout(this)->addWidget(area);
}

double WelcomeAnalyzeSlide::cardScale() const
{
    // The constructor stores only an AnalyzeScaledHost in this member, which is what the cast
    // relies on; keep it so if the host is ever replaced. The result follows the host's current
    // width, so it means little before the page has been laid out.
    return static_cast<AnalyzeScaledHost *>(m_cardHost)->scale();
}
