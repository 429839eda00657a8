/*
 * Builds the catalogue's cards from finished card models and paints their chips. The proposal
 * sections split the queue by track and make one card for each proposal, without actions; a live
 * entry's card is given callbacks for its buttons and taps. A card creates its child widgets once,
 * in its constructor, from the model and actions passed in, and nothing here refreshes them, so
 * changed data needs a new card. Open runs through runGuarded() from both the button and the
 * card's surface.
 */
#include "features/confessions/presentation/widgets/confession_catalog_cards.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QFont catalogChipFont()
{
    return fontPx(12, QFont::Bold);
}

// The text size rounded up, plus 10 px on the left and right and 5 px above and below: an advance
// of 41.3 gives a width of 42 + 20 = 62. It must measure with the font that the paint events set,
// or labels would be cut or sit in too wide a chip.
QSize catalogChipSize(const QString &label)
{
    const QFontMetricsF metrics(catalogChipFont());
    return QSize(int(std::ceil(metrics.horizontalAdvance(label))) + 20, int(std::ceil(metrics.height())) + 10);
}

Color toneColor(ConfessionCatalogStatusTone tone)
{
    // There is no default case, so a compiler can warn when a tone is added without a colour; the
    // return after the switch serves values outside the enumeration.
    switch (tone) {
    case ConfessionCatalogStatusTone::live:
        return AppColors::primary();
    case ConfessionCatalogStatusTone::pending:
        return AppColors::secondary();
    case ConfessionCatalogStatusTone::blocked:
        return AppColors::accent();
    }
    return AppColors::primary();
}

// Besides returning the row, it appends each chip to `chips` in label order, which is how the card
// later reads its labels back. An empty `labels` still yields a row widget, so the card tests its
// statistics before asking for one.
WrapRow *chipRow(const QStringList &labels, QList<MetaChip *> *chips, QWidget *parent)
{
    auto *row = new WrapRow(8, 8, parent);
    for (const QString &label : labels) {
        auto *chip = new MetaChip(label);
        chips->append(chip);
        row->add(chip);
    }
    return row;
}

} // namespace

// --- Chips -----------------------------------------------------------------------

MetaChip::MetaChip(const QString &label, QWidget *parent)
    : PaintedTextWidget(label, parent)
{
    setObjectName(QStringLiteral("ConfessionCatalogMetaChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize MetaChip::sizeHint() const
{
    return catalogChipSize(m_text);
}

void MetaChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border().withOpacity(0.7)), 1));
    painter.setBrush(toQColor(AppColors::background()));
    // The half-pixel inset puts the centre of the 1 px pen on pixel centres, which keeps the
    // border sharp and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setFont(catalogChipFont());
    painter.setPen(toQColor(AppColors::textSecondary()));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

StatusChip::StatusChip(const QString &label, ConfessionCatalogStatusTone tone, QWidget *parent)
    : PaintedTextWidget(label, parent)
    , m_tone(tone)
{
    setObjectName(QStringLiteral("ConfessionCatalogStatusChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize StatusChip::sizeHint() const
{
    return catalogChipSize(m_text);
}

void StatusChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One colour serves border, tint and text, so a tone needs just its entry in toneColor().
    const Color colour = toneColor(m_tone);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(colour), 1));
    painter.setBrush(toQColor(colour.withOpacity(0.14)));
    // A radius of half the height makes the ends full half circles, whatever the font's height: a
    // box 25 high gets 12.5.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(catalogChipFont());
    painter.setPen(toQColor(colour));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

ConfessionCatalogSectionHeading::ConfessionCatalogSectionHeading(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionCatalogSectionHeading"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(plainTextLabel(title, fontPx(20, QFont::Bold), AppColors::text(), this, true));
    column->addWidget(plainTextLabel(subtitle, fontPx(14), AppColors::textSecondary(), this, true));
}

// --- Card ------------------------------------------------------------------------

ConfessionCatalogAdminCard::ConfessionCatalogAdminCard(ConfessionCatalogCardModel model, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("ConfessionCatalogAdminCard"));
    // The hand shows over the card only when a tap on it does something; cards without an `open`
    // action keep the usual cursor.
    if (m_actions.open) {
        setCursor(Qt::PointingHandCursor);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    auto *top = new QHBoxLayout;
    top->addWidget(plainTextLabel(m_model.abbreviation, fontPx(14, QFont::ExtraBold), AppColors::primary(), this), 1, Qt::AlignVCenter);
    m_status = new StatusChip(m_model.statusLabel, m_model.tone, this);
    top->addWidget(m_status, 0, Qt::AlignVCenter);
    column->addLayout(top);

    column->addWidget(plainTextLabel(m_model.title, fontPx(18, QFont::Bold), AppColors::text(), this, true));
    column->addWidget(plainTextLabel(m_model.description, fontPx(14), AppColors::textSecondary(), this, true));
    // An absent note and an empty one are treated alike; an empty label would still add the
    // column's 8 px spacing.
    if (m_model.note && !m_model.note->isEmpty()) {
        column->addWidget(plainTextLabel(*m_model.note, fontPx(13), AppColors::textMuted(), this, true));
    }
    column->addWidget(chipRow(m_model.metaChips(), &m_meta, this));
    const QStringList stats = m_model.statChips();
    if (!stats.isEmpty()) {
        column->addWidget(chipRow(stats, &m_stats, this));
    }

    // Without actions in the model no row is made, and m_open and m_parts stay null, so callers of
    // openButton() and partChips() must test for that.
    if (m_model.hasActions()) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 4, 0, 0);
        if (m_model.canOpen) {
            m_open = new QPushButton(QStringLiteral("Open"), this);
            m_open->setObjectName(QStringLiteral("ConfessionCatalogOpen"));
            m_open->setFlat(true);
            m_open->setCursor(Qt::PointingHandCursor);
            m_open->setFont(fontPx(14, QFont::DemiBold));
            m_open->setIcon(MaterialIcons::icon(QStringLiteral("menu_book"), toQColor(AppColors::primary()), 18));
            m_open->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 8px; background: transparent; }")
                                      .arg(cssColor(AppColors::primary())));
            // The model's canOpen shows the button while the callback comes from the actions, so
            // the two can differ; with no callback a click does nothing. The button accepts its
            // own click, which therefore does not also reach the card's mouseReleaseEvent() and
            // run `open` twice.
            connect(m_open, &QPushButton::clicked, this, [this] {
                runGuarded([this] {
                    if (m_actions.open) {
                        m_actions.open();
                    }
                });
            });
            row->addWidget(m_open);
        }
        // The stretch keeps the part chips at the right edge, also when there is no Open button
        // before them.
        row->addStretch(1);
        if (m_model.hasPartChips()) {
            // Each chip gets the one callback that fits the state at construction: with the text
            // installed and the narration not downloaded, the text chip removes and the narration
            // chip downloads. The choice is not made again at tap time, so a card kept after an
            // install would still carry the old callback.
            const std::function<void()> onText = m_model.installed ? m_actions.remove : m_actions.install;
            const std::function<void()> onNarration = m_model.narrationDownloaded ? m_actions.removeNarration : m_actions.downloadNarration;
            m_parts = new LibraryPartChips(
                m_model.textState(), m_model.narrationState(), 0, m_model.narrationProgress, onText, onNarration, this);
            row->addWidget(m_parts);
        }
        column->addLayout(row);
    }
}

// Reads the labels from the chips built, not from the model, so the answer is what the card holds
// on screen, in display order.
QStringList ConfessionCatalogAdminCard::metaLabels() const
{
    QStringList labels;
    for (const MetaChip *chip : m_meta) {
        labels.append(chip->text());
    }
    return labels;
}

QStringList ConfessionCatalogAdminCard::statLabels() const
{
    QStringList labels;
    for (const MetaChip *chip : m_stats) {
        labels.append(chip->text());
    }
    return labels;
}

void ConfessionCatalogAdminCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Takes the shared stained glass surface with a corner radius of 8 and replaces only its
    // border, colour and width.
    CardDecoration decoration = stainedGlassSurfaceDecoration(8);
    decoration.borderColor = AppColors::border();
    decoration.borderWidth = 1;
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), decoration);
}

void ConfessionCatalogAdminCard::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // the bounds test lets the user cancel a tap by dragging off the card. Other mouse buttons are
    // ignored.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_actions.open) {
        runGuarded([this] { m_actions.open(); });
    }
}

// --- Proposals -------------------------------------------------------------------

ConfessionCatalogProposalSections::ConfessionCatalogProposalSections(const QList<ConfessionCatalogProposal> &queued, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfessionCatalogProposalSections"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QList<ConfessionCatalogProposal> open;
    QList<ConfessionCatalogProposal> restricted;
    // A single pass keeps the queue's order within each track. Only `restricted` is tested, so a
    // proposal of whatever other track lands in the public-domain list.
    for (const ConfessionCatalogProposal &proposal : queued) {
        (proposal.track == ConfessionProposalTrack::restricted ? restricted : open).append(proposal);
    }
    column->addWidget(new ConfessionCatalogSectionHeading(QStringLiteral("Public-Domain Ingestion Track"),
        QStringLiteral("Historical documents to source from redistributable text before downloads are enabled."), this));
    if (open.isEmpty()) {
        column->addWidget(plainTextLabel(
            QStringLiteral("No public-domain candidates are queued right now."), fontPx(14), AppColors::textMuted(), this, true));
    }
    for (const ConfessionCatalogProposal &proposal : open) {
        // Empty actions leave the card without a hand cursor and make taps on it do nothing;
        // whether it has an action row is still up to the model.
        column->addWidget(new ConfessionCatalogAdminCard(confessionProposalCard(proposal), {}, this));
    }
    if (!restricted.isEmpty()) {
        column->addSpacing(8);
        column->addWidget(new ConfessionCatalogSectionHeading(QStringLiteral("Restricted or Permission-Bound"),
            QStringLiteral("These documents are blocked on source permission or modern translation licensing."), this));
        for (const ConfessionCatalogProposal &proposal : restricted) {
            column->addWidget(new ConfessionCatalogAdminCard(confessionProposalCard(proposal), {}, this));
        }
    }
}

QList<ConfessionCatalogAdminCard *> ConfessionCatalogProposalSections::cards() const
{
    // Finds the cards by type among the child objects, which relies on the card class having
    // Q_OBJECT. They come in order of creation: the public-domain cards first, then the restricted
    // ones.
    return findChildren<ConfessionCatalogAdminCard *>();
}
