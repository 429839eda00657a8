/*
 * Stacks the layers of the desktop topic map in one widget: the cloud, a hover card, the search,
 * the info button with its card, and a rounded frame. The cloud view reports a hovered sphere to
 * the shared notifier, and the tooltip listens there and moves its card. A topic picked in the
 * search goes to the cloud controller. The info button and the card's close button merely call the
 * toggle callback; what is shown changes when setInfoOpen is called. The stage keeps the current
 * inputs, and each change of size, cloud or info state ends in place, which positions and restacks
 * the layers.
 */
#include "features/topics/presentation/widgets/topics_map_stage.h"

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"
#include "features/topics/application/beside_pointer.h"
#include "features/topics/application/topics_map_desktop_state.h"
#include "features/topics/domain/topics_map_texts.h"
#include "features/topics/presentation/widgets/topics_map_search.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/rounded_corners_overlay.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kTooltipPadX = 12;
constexpr double kTooltipPadY = 9;
constexpr double kTooltipLineGap = 3;
constexpr double kTooltipRadius = 10;
constexpr double kTooltipShadowReach = 14;

const BoxShadowSpec &tooltipShadow()
{
    static const BoxShadowSpec shadow{Color::argb(0x29000000), QPointF(0, 4), 12, 0};
    return shadow;
}

QFont tooltipFont(int line)
{
    return line == 0 ? fontPx(13, QFont::DemiBold) : fontPx(line == 1 ? 11.5 : 12);
}

QLabel *infoLabel(const QString &text, double px, Color color, QFont::Weight weight, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(fontPx(px, weight));
    // A wrapped label's height depends on its width, which is why the info card asks its layout
    // for a height at a given width.
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColor(label, color);
    return label;
}

} // namespace

// ---- Tooltip ------------------------------------------------------------------------

TopicsMapTooltip::TopicsMapTooltip(std::shared_ptr<const TopicCloud> cloud, TopicsMapHoverNotifier *hover, QWidget *parent)
    : QWidget(parent)
    , m_cloud(std::move(cloud))
    , m_hover(hover)
{
    setObjectName(QStringLiteral("TopicsMapTooltip"));
    // The cloud under the layer keeps its hover and its taps.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The tooltip covers the whole stage, and no background may be filled in where there is no
    // card, or the cloud would be hidden.
    setAttribute(Qt::WA_NoSystemBackground);
    if (m_hover) {
        connect(m_hover, &TopicsMapHoverNotifier::changed, this, &TopicsMapTooltip::onHoverChanged);
    }
    // The notifier may already hold a hover, which would otherwise not show until its next change.
    // Without a notifier this leaves the tooltip empty.
    onHoverChanged();
}

void TopicsMapTooltip::setCloud(std::shared_ptr<const TopicCloud> cloud)
{
    m_cloud = std::move(cloud);
    // Forgetting the id forces new texts: the same topic may have other figures in the new cloud.
    m_hoveredId.clear();
    onHoverChanged();
}

void TopicsMapTooltip::setSelected(std::optional<QString> selectedId)
{
    if (selectedId == m_selectedId) {
        return;
    }
    m_selectedId = std::move(selectedId);
    // The third line depends on the selection, so the texts are made again even though the pointer
    // is still on the same sphere.
    m_hoveredId.clear();
    onHoverChanged();
}

void TopicsMapTooltip::onHoverChanged()
{
    const QRectF before = m_card;
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the method.
    const auto &hover = m_hover ? m_hover->value() : std::optional<TopicsMapHover>{};
    if (!hover || !m_cloud) {
        m_hoveredId.clear();
        m_lines.clear();
        m_card = {};
    } else {
        // A move within one sphere keeps the measured texts and just moves the card; another
        // sphere's id has the texts measured first, because place needs the new card size.
        if (hover->node.id != m_hoveredId) {
            m_hoveredId = hover->node.id;
            relayText();
        }
        place();
    }
    // Both places are repainted, the old one to erase the card and the new one to draw it, each
    // grown by 14 for the shadow. A card of 200 x 60 at (100, 50) repaints 228 x 88 from (86, 36).
    if (before != m_card) {
        const double reach = kTooltipShadowReach;
        update(before.adjusted(-reach, -reach, reach, reach).toAlignedRect());
        update(m_card.adjusted(-reach, -reach, reach, reach).toAlignedRect());
    }
}

// The texts and the card's size change only when another sphere is hovered.
void TopicsMapTooltip::relayText()
{
    // Needs a cloud and a current hover, which onHoverChanged has checked. The cloud's own node is
    // preferred; the one carried by the hover serves when the id is not in this cloud.
    const TopicCloudNode *hovered = m_cloud->byId(m_hoveredId);
    const TopicCloudNode &node = hovered ? *hovered : m_hover->value()->node;
    const TopicCloudNode *selected = m_selectedId ? m_cloud->byId(*m_selectedId) : nullptr;
    m_lines = {node.name, topicsMapTooltipStats(node), topicsMapTooltipRelation(*m_cloud, node, selected)};
    const double textWidth = kMaxWidth - 2 * kTooltipPadX;
    double width = 0;
    double height = 2 * kTooltipPadY;
    // The height is the padding, the wrapped lines and a gap before each line but the first: lines
    // of 16, 14 and 15 give 18 + 45 + 2 * 3 = 69.
    for (int i = 0; i < m_lines.size(); ++i) {
        const QFontMetricsF metrics(tooltipFont(i));
        const QRectF box = metrics.boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, m_lines[i]);
        width = std::max(width, box.width());
        height += box.height() + (i > 0 ? kTooltipLineGap : 0);
    }
    // The card is as wide as its widest line, but a word too long to wrap cannot push it past the
    // maximum. Rounding up keeps the painted text width from falling below the measured one, which
    // could wrap a line once more.
    m_cardSize = QSizeF(std::ceil(std::min(textWidth, width) + 2 * kTooltipPadX), std::ceil(height));
}

void TopicsMapTooltip::place()
{
    // The tooltip has the stage's geometry, so the hover's position needs no conversion. There
    // must be a current hover here.
    const QPointF at = besidePointerPosition(QSizeF(size()), m_cardSize, m_hover->value()->position);
    m_card = QRectF(at, m_cardSize);
}

void TopicsMapTooltip::resizeEvent(QResizeEvent *)
{
    // The card's position depends on the layer's size. Going through onHoverChanged also covers
    // the case of no hover, which place does not handle.
    onHoverChanged();
}

void TopicsMapTooltip::paintEvent(QPaintEvent *)
{
    if (m_lines.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBoxShadow(painter, m_card, kTooltipRadius, tooltipShadow());
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(m_card.adjusted(0.5, 0.5, -0.5, -0.5), kTooltipRadius, kTooltipRadius);
    // One colour for each of the three lines that relayText makes; the array must grow with them,
    // since the loop below indexes it by line.
    const Color colours[] = {AppColors::text(), AppColors::textSecondary(), AppColors::textMuted()};
    double y = m_card.top() + kTooltipPadY;
    const double textWidth = m_card.width() - 2 * kTooltipPadX;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QFont font = tooltipFont(i);
        // Measured as in relayText, with the same font and wrapping, so the lines stack within the
        // height computed there.
        const QRectF box = QFontMetricsF(font).boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, m_lines[i]);
        painter.setFont(font);
        painter.setPen(toQColor(colours[i]));
        painter.drawText(QRectF(m_card.left() + kTooltipPadX, y, textWidth, box.height()), Qt::TextWordWrap, m_lines[i]);
        y += box.height() + kTooltipLineGap;
    }
}

// ---- Info button --------------------------------------------------------------------

TopicsMapInfoButton::TopicsMapInfoButton(bool open, std::function<void()> onToggle, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("TopicsMapInfoButton"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    markAsSemanticButton(this, kTopicsMapInfoTitle);
    setOpen(open);
    connect(this, &QAbstractButton::clicked, this, [onToggle = std::move(onToggle)] {
        if (onToggle) {
            onToggle();
        }
    });
}

void TopicsMapInfoButton::setOpen(bool open)
{
    // Sets the look and the expanded state for assistive tools without calling the toggle
    // callback, so the owner can call it from there without a loop.
    m_open = open;
    setSemanticButtonExpanded(this, open);
    update();
}

Color TopicsMapInfoButton::ground() const
{
    return (m_open ? AppColors::surfaceLight() : AppColors::surface()).withOpacity(0.9);
}

void TopicsMapInfoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(ground()), 10);
    MaterialIcons::paint(
        painter, QRectF(rect()), QStringLiteral("info_outline"), toQColor(m_open ? AppColors::primary() : AppColors::text()), 20);
}

// ---- Info card ----------------------------------------------------------------------

TopicsMapInfoCard::TopicsMapInfoCard(const TopicCloud &cloud, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicsMapInfoCard"));
    setAttribute(Qt::WA_NoSystemBackground);
    auto *column = new QVBoxLayout(this);
    // The widget is larger than the visible card by the shadow's reach on each side, so the
    // margins hold that reach plus the card's own padding.
    column->setContentsMargins(kShadowReach + 16, kShadowReach + 14, kShadowReach + 16, kShadowReach + 16);
    column->setSpacing(10);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(infoLabel(kTopicsMapInfoTitle, 15, AppColors::text(), QFont::Bold, this), 1);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("TopicsMapInfoCardClose"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::textMuted()), 18));
    close->setIconSize(QSize(18, 18));
    close->setFixedSize(28, 28);
    close->setCursor(Qt::PointingHandCursor);
    // Closing is left to the callback; the card does not hide itself. An empty callback is
    // accepted.
    connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        }
    });
    m_close = close;
    titleRow->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    for (const QString &paragraph : topicsMapInfoParagraphs()) {
        column->addWidget(infoLabel(paragraph, 12.5, AppColors::textSecondary(), QFont::Normal, this));
    }
    auto *rule = hairlineRule(this, AppColors::border());
    rule->setObjectName(QStringLiteral("TopicsMapInfoRule"));
    column->addSpacing(2);
    column->addWidget(rule);
    column->addSpacing(2);

    for (const TopicsMapInfoFigure &figure : topicsMapInfoFigures(cloud)) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        QLabel *value = infoLabel(figure.value, 14, AppColors::text(), QFont::Bold, this);
        // Qt 6.4 cannot ask for tabular figures; the UI fonts' digits are tabular already.
        value->setWordWrap(false);
        // One fixed width for the values lines up their right edges and starts all the labels at
        // the same x.
        value->setFixedWidth(64);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(value);
        row->addWidget(infoLabel(figure.label, 12.5, AppColors::textSecondary(), QFont::Normal, this), 1);
        column->addLayout(row);
    }
    // Done after the last row is added: the wrapped labels need the final width before the layout
    // can tell their height. The size is not computed again, so the content must stay as built.
    const int width = kWidth + 2 * kShadowReach;
    setFixedWidth(width);
    setFixedHeight(column->totalHeightForWidth(width));
}

QStringList TopicsMapInfoCard::texts() const
{
    QStringList texts;
    // Direct children come in the order they were made: the title, the paragraphs, then each
    // figure's value followed by its label.
    for (const QLabel *label : findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        texts.append(label->text());
    }
    return texts;
}

void TopicsMapInfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Steps in from the widget's edge by the shadow's reach; the shadow is painted in the band
    // left around the card.
    const QRectF card = QRectF(rect()).adjusted(kShadowReach, kShadowReach, -kShadowReach, -kShadowReach);
    paintBoxShadow(painter, card, 14, BoxShadowSpec{Color::argb(0x33000000), QPointF(0, 6), 16, 0});
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// ---- Stage --------------------------------------------------------------------------

TopicsMapStage::TopicsMapStage(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("TopicsMapStage"));
    fillBackground(this, AppColors::background());

    TopicCloudView::Options options;
    options.onSelected = m_inputs.onSelected;
    options.controller = m_inputs.controller;
    options.background = AppColors::background();
    options.layout = TopicCloudChromeLayout::desktop;
    options.ticker = m_inputs.ticker;
    options.onHover = [this](const TopicCloudNode *node, const QPointF &position) {
        if (!m_inputs.hover) {
            return;
        }
        // No node means that the pointer has left the spheres, and clearing the hover hides the
        // tooltip's card.
        if (!node) {
            m_inputs.hover->set(std::nullopt);
            return;
        }
        // The view reports in its own coordinates; the hover is kept in the stage's.
        m_inputs.hover->set(TopicsMapHover{*node, m_view ? QPointF(m_view->mapTo(this, QPoint(0, 0))) + position : position});
    };
    m_view = new TopicCloudView(m_inputs.cloud, std::move(options), this);

    m_tooltip = new TopicsMapTooltip(m_inputs.cloud, m_inputs.hover, this);
    m_tooltip->setSelected(m_inputs.selectedId);

    makeSearch();

    m_infoButton = new TopicsMapInfoButton(m_inputs.infoOpen, m_inputs.toggleInfo, this);
    // The stage's rounded corners, in the card's colour, above every layer.
    m_frame = new RoundedCornersOverlay(kRadius, m_inputs.outside.a == 0 ? AppColors::surface() : m_inputs.outside, this);
    // Has to come last: it ends in place, which uses every layer made above.
    setInfoOpen(m_inputs.infoOpen);
}

void TopicsMapStage::setCloud(std::shared_ptr<const TopicCloud> cloud)
{
    // Compares the pointers, not the contents: the same cloud object leaves the search text and
    // the info card alone.
    if (cloud == m_inputs.cloud) {
        return;
    }
    m_inputs.cloud = std::move(cloud);
    m_view->setCloud(m_inputs.cloud);
    m_tooltip->setCloud(m_inputs.cloud);
    // The search lists the cloud it was made with: a new cloud gets a new box.
    delete m_search;
    makeSearch();
    // A child added to a parent that is already visible stays hidden until it is shown. The new
    // search starts empty, so typed text does not outlive its cloud.
    m_search->show();
    // Its figures are the old cloud's.
    delete m_infoCard;
    // The null makes setInfoOpen build a new card if the info is open, or wait for the next
    // opening. That call also places the new search.
    m_infoCard = nullptr;
    setInfoOpen(m_inputs.infoOpen);
}

void TopicsMapStage::makeSearch()
{
    m_search = new TopicsMapSearch(
        m_inputs.cloud,
        [controller = QPointer<TopicCloudController>(m_inputs.controller)](const QString &id) {
            if (controller) {
                controller->focus(id);
            }
        },
        this);
}

void TopicsMapStage::setSelected(std::optional<QString> selectedId)
{
    // Stored by copy first, because the value is moved into the tooltip on the next line.
    m_inputs.selectedId = selectedId;
    m_tooltip->setSelected(std::move(selectedId));
}

// Safe to repeat with the same value. The first opening reads the cloud's figures, so there must
// be a cloud by then.
void TopicsMapStage::setInfoOpen(bool open)
{
    m_inputs.infoOpen = open;
    m_infoButton->setOpen(open);
    // Made on the first opening and kept for the cloud, so that opening again only shows it.
    if (open && !m_infoCard) {
        m_infoCard = new TopicsMapInfoCard(*m_inputs.cloud, m_inputs.toggleInfo, this);
    }
    if (m_infoCard) {
        m_infoCard->setVisible(open);
    }
    place();
}

void TopicsMapStage::resizeEvent(QResizeEvent *)
{
    place();
}

void TopicsMapStage::place()
{
    m_view->setGeometry(rect());
    m_tooltip->setGeometry(rect());
    // The search widget starts 24 left of its field box, so it is moved that much further left and
    // the box itself lands on the inset.
    m_search->move(kInset - TopicsMapSearch::kShadowReach, kInset);
    m_infoButton->move(width() - kInset - TopicsMapInfoButton::kSize, kInset);
    if (m_infoCard) {
        // Taking off the shadow's reach puts the visible card, not its widget, at the right inset
        // and at kCardTop.
        m_infoCard->move(
            width() - kInset - TopicsMapInfoCard::kWidth - TopicsMapInfoCard::kShadowReach, kCardTop - TopicsMapInfoCard::kShadowReach);
    }
    // Stacked as listed: the cloud, the hover card, the search, the button, the card,
    // and the rounded frame over them all.
    m_tooltip->raise();
    // Each raise puts a layer above those raised before it, so the order of these calls is the
    // stacking order. It is repeated on each placement because a search or card made later starts
    // on top of the frame. The cloud is not raised and stays at the bottom.
    m_search->raise();
    m_infoButton->raise();
    if (m_infoCard) {
        m_infoCard->raise();
    }
    m_frame->setGeometry(rect());
    m_frame->raise();
}
