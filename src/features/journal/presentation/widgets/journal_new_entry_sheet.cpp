/*
 * Offers the kinds of new entry as cards in a sheet and gives the tapped kind back to the caller.
 * showNewJournalEntrySheet awaits the sheet host, while each card's tap closes the popup with its
 * kind wrapped in a QVariant, which becomes the awaited result. Cards are painted by hand and
 * repaint when their press or hover state changes. A card inside a ring leaves its bottom margin
 * to the ring, so that ringed and plain cards are followed by the same gap.
 */
#include "features/journal/presentation/widgets/journal_new_entry_sheet.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

JournalKindOptionCard::JournalKindOptionCard(
    JournalKindOption option, std::function<void()> onTap, bool stainedGlass, bool flush, QWidget *parent)
    : PressableBase(parent)
    , m_option(std::move(option))
    , m_stainedGlass(stainedGlass)
    , m_flush(flush)
{
    setObjectName(QStringLiteral("JournalKindOptionCard"));
    setOnTap(std::move(onTap));
    // The margin is part of the widget's own height: 76 when flush, otherwise 76 + 12 = 88. The
    // layout around the cards can thus use a spacing of 0.
    setFixedHeight(kHeight + (m_flush ? 0 : kMargin));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, m_option.title);
}

Color JournalKindOptionCard::iconColor() const
{
    return m_option.kind == JournalEntryKind::youtube ? kVideoRed : AppColors::text();
}

QSize JournalKindOptionCard::sizeHint() const
{
    // The height repeats the fixed height set in the constructor and must change with it. The 360
    // is only a preference, since the horizontal policy lets the card expand.
    return QSize(360, kHeight + (m_flush ? 0 : kMargin));
}

void JournalKindOptionCard::tapDown()
{
    m_pressed = true;
    update();
}

void JournalKindOptionCard::tapReleased()
{
    m_pressed = false;
    update();
}

void JournalKindOptionCard::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void JournalKindOptionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Uses kHeight rather than height(), so the margin under a card that is not flush stays
    // unpainted.
    const QRectF box(0, 0, width(), kHeight);
    if (m_stainedGlass) {
        paintCardDecoration(painter, box, stainedGlassSurfaceDecoration(kRadius));
    } else {
        QPainterPath panel;
        panel.addRoundedRect(box, kRadius, kRadius);
        painter.fillPath(panel, toQColor(AppColors::surface()));
    }
    if (m_pressed || m_hovered) {
        // The ripple, clipped to the corners.
        QPainterPath panel;
        panel.addRoundedRect(box, kRadius, kRadius);
        // A press wins over a hover: 10 % of the text colour while pressed, 4 % when only hovered.
        painter.fillPath(panel, toQColor(AppColors::text().withOpacity(m_pressed ? 0.10 : 0.04)));
    }

    // (76 - 44) / 2 = 16, so the circle keeps the same distance from the left, top and bottom
    // edges.
    const QRectF circle(16, (kHeight - 44) / 2.0, 44, 44);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::background()));
    // The inset of half a pixel keeps the 1 px outline inside the 44 px circle instead of
    // straddling its edge.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    // 11 off each side leaves 44 - 22 = 22, the size the icon is drawn at.
    MaterialIcons::paint(painter, circle.adjusted(11, 11, -11, -11), JournalEntryKindMeta::icon(m_option.kind), toQColor(iconColor()), 22);

    const double textLeft = circle.right() + 14;
    // Stops 8 px short of the chevron, whose box begins at width() - 36. On a card 360 wide the
    // text runs from 16 + 44 + 14 = 74 to 316, and anything longer than those 242 px is elided.
    const double textRight = width() - 44;
    const QFont titleFont = fontPx(18, QFont::Bold);
    const QFont descriptionFont = fontPx(13);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF descriptionMetrics(descriptionFont);
    const double blockHeight = titleMetrics.height() + 2 + descriptionMetrics.height();
    // Title, a gap of 2 and description are centred as one block, so the text stays in the middle
    // whatever heights the fonts report.
    const double top = (kHeight - blockHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(textLeft, top, textRight - textLeft, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(m_option.title, Qt::ElideRight, textRight - textLeft));
    painter.setFont(descriptionFont);
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(QRectF(textLeft, top + titleMetrics.height() + 2, textRight - textLeft, descriptionMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter, descriptionMetrics.elidedText(m_option.description, Qt::ElideRight, textRight - textLeft));
    MaterialIcons::paint(
        painter, QRectF(width() - 36, (kHeight - 24) / 2.0, 24, 24), QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), 24);
}

JournalCtaRing::JournalCtaRing(JournalKindOptionCard *card, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_card(card)
{
    auto *column = new QVBoxLayout(this);
    // Supplies the margin that a flush card leaves out. The card must be made flush, or its own 12
    // px would end up inside the ring.
    column->setContentsMargins(0, 0, 0, JournalKindOptionCard::kMargin);
    column->setSpacing(0);
    m_ring = new AnimatedGradientBorder(card,
        AnimatedGradientBorder::Options::rainbow(JournalKindOptionCard::kRadius, 1.8, 5, AppColors::text().withOpacity(0.35)), this,
        ticker);
    column->addWidget(m_ring);
}

_NewJournalEntrySheet::_NewJournalEntrySheet(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewJournalEntrySheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 16);
    column->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("New Entry"), this);
    title->setFont(fontPx(24, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: #%1;").arg(AppColors::text().hex()));
    column->addWidget(title);
    column->addSpacing(16);
    for (const JournalKindOption &option : journalKindOptions()) {
        // Copied out because the tap handler runs long after the loop, when the reference `option`
        // is no longer valid.
        const JournalEntryKind kind = option.kind;
        auto choose = [this, kind] { closePopup(this, QVariant::fromValue(kind)); };
        // `inRing` doubles as the flush argument, so exactly the cards that go into a ring give up
        // their own margin.
        auto *card = new JournalKindOptionCard(option, choose, false, option.inRing, this);
        m_cards.append(card);
        if (option.inRing) {
            auto *ring = new JournalCtaRing(card, this, ticker);
            m_rings.append(ring);
            column->addWidget(ring);
        } else {
            column->addWidget(card);
        }
    }
}

Task<std::optional<JournalEntryKind>> showNewJournalEntrySheet(QWidget *context, TickerProvider *ticker)
{
    SheetShape shape;
    shape.radius = 20;
    shape.fill = AppColors::scaffold();
    // The sheet is made without a parent and handed to the host, which shows it.
    auto showing
        = SheetHost::show<JournalEntryKind>(context, new _NewJournalEntrySheet(nullptr, ticker), SheetHost::defaultOptions(), shape);
    co_return co_await showing;
}
