/*
 * Builds one catalogue card from a finished description of its state, and the small portrait at
 * its left. The card decides nothing about installs: it lays out the texts the entry has, asks the
 * description which action fits, and forwards clicks to the callbacks it was given. It has no way
 * to update its state later, so a changed entry needs a new card. The portrait is the exception:
 * it may arrive from the network after the card is shown and then repaints itself.
 */
#include "features/commentaries/presentation/widgets/catalog_card.h"

#include "features/commentaries/presentation/widgets/catalog_updated_note.h"
#include "services/assets/asset_source.h"
#include "services/bible/reference_format.h"
#include "services/network/app_network_access.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/commentary_portrait.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kCatalogCardSide = 20;
constexpr double kCatalogCardRadius = 16.0;
constexpr int kCatalogPictureSize = 56;

// The card's box: surface, the palette's card gradient and overlay, a border, radius 16.
CardDecoration catalogCardDecoration()
{
    return stainedGlassSurfaceDecoration(kCatalogCardRadius);
}

} // namespace

CatalogPicture::CatalogPicture(const std::optional<QString> &address, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CatalogPicture"));
    setFixedSize(kCatalogPictureSize, kCatalogPictureSize);
    // An address that is missing or refused leaves m_image null, and paintEvent draws the
    // placeholder.
    if (!readsFrom(address)) {
        return;
    }
    if (address->startsWith(QLatin1String("assets/"))) {
        // Bundled pictures are read at once, inside the constructor, so no repaint has to be asked
        // for.
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(*address)) {
            m_image = CommentaryPortrait::decode(*bytes);
        }
        return;
    }
    QNetworkReply *reply = AppNetworkAccessManager::shared().get(QNetworkRequest(QUrl(*address)));
    QPointer<CatalogPicture> self(this);
    // The reply is its own context object, so this handler still runs and frees the reply after
    // the picture is gone; the QPointer then keeps it from touching the picture.
    connect(reply, &QNetworkReply::finished, reply, [self, reply] {
        reply->deleteLater();
        if (self && reply->error() == QNetworkReply::NoError) {
            self->m_image = CommentaryPortrait::decode(reply->readAll());
            self->update();
        }
    });
    // Closing the card stops a running transfer. abort() makes the reply emit finished, so the
    // handler above still does the clean-up, with `self` already null.
    connect(this, &QObject::destroyed, reply, &QNetworkReply::abort);
}

bool CatalogPicture::readsFrom(const std::optional<QString> &address)
{
    if (!address) {
        return false;
    }
    // Asset paths are judged by AssetSource alone; they have no scheme or host and would fail the
    // web test below.
    if (address->startsWith(QLatin1String("assets/"))) {
        return AssetSource::isSafePath(*address);
    }
    // Only web addresses with a host: no file, no custom scheme.
    const QUrl url(*address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void CatalogPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 12, 12);
    // Covers three cases alike: no usable address, a download still running, and a picture that
    // could not be fetched or decoded.
    if (m_image.isNull()) {
        painter.fillPath(box, toQColor(AppColors::surfaceLight()));
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("menu_book"), toQColor(AppColors::primary()), 26);
        return;
    }
    // The clip rounds the corners; the image is then scaled to fill the whole square.
    painter.setClipPath(box);
    painter.drawImage(QRectF(rect()), m_image);
}

CatalogCard::CatalogCard(const CommentaryCatalogCard &card, Actions actions, QWidget *parent, const Clock *clock, TickerProvider *ticker)
    : QWidget(parent)
    , m_card(card)
{
    setObjectName(QStringLiteral("CatalogCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(kCatalogCardSide, 0, kCatalogCardSide, 12);
    outer->setSpacing(0);

    // Made without a parent because its place is settled only at the end: inside the pressable
    // card when the entry can be opened, else directly in this widget.
    auto *box = new DecoratedBox(catalogCardDecoration());
    box->setSharesFace(true);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    m_picture = new CatalogPicture(card.entry.portraitUrl, box);
    row->addWidget(m_picture, 0, Qt::AlignTop);
    auto *details = new QVBoxLayout;
    details->setSpacing(0);
    auto *author = plainTextLabel(card.entry.author, fontPx(16, QFont::Bold), AppColors::text(), box, true);
    author->setObjectName(QStringLiteral("CatalogAuthor"));
    details->addWidget(author);
    details->addSpacing(4);
    QString line = card.entry.category;
    if (card.entry.period) {
        line += QStringLiteral(" \u00B7 ") + *card.entry.period;
    }
    details->addWidget(plainTextLabel(line, fontPx(13), AppColors::textMuted(), box, true));
    if (card.entry.description) {
        details->addSpacing(8);
        auto *description = plainTextLabel(*card.entry.description, fontPx(13), AppColors::textSecondary(), box, true);
        description->setObjectName(QStringLiteral("CatalogDescription"));
        // Limits the description to the height of two lines in its own font; a shorter one takes
        // only the room it needs.
        description->setMaximumHeight(2 * QFontMetrics(description->font()).lineSpacing());
        details->addWidget(description);
    }
    if (card.entry.fileSizeBytes) {
        details->addSpacing(4);
        details->addWidget(plainTextLabel(formatByteSize(*card.entry.fileSizeBytes), fontPx(12), AppColors::textMuted(), box));
    }
    if (card.patchedAt) {
        details->addWidget(new CatalogUpdatedNote(*card.patchedAt, card.patchedParagraphs, box, clock));
    }
    if (card.openPath) {
        details->addSpacing(10);
        // Gets no handler here: the pressable card around the whole box carries the open action.
        m_open = new CatalogOpenAction(QStringLiteral("Browse commentary"), box);
        details->addWidget(m_open);
    }
    details->addSpacing(12);
    details->addWidget(buildAction(actions), 0, Qt::AlignRight);
    row->addLayout(details, 1);

    // Without an open path there is nothing to press, so the box stands alone and m_pressable
    // keeps its initial value.
    if (card.openPath) {
        m_pressable = new InteractiveCard(box, actions.open, kCatalogCardRadius, this, ticker);
        outer->addWidget(m_pressable);
    } else {
        box->setParent(this);
        outer->addWidget(box);
    }
}

// Makes the one widget for the card's current action and stores it in the matching member; members
// of the other cases are not touched. The widget comes back without a parent, and the layout it is
// added to takes it over.
QWidget *CatalogCard::buildAction(const Actions &actions)
{
    switch (m_card.action()) {
    case CommentaryCatalogCard::Action::spinner: {
        m_spinner = new CircularProgress(24, 2);
        m_spinner->setFixedSize(24, 24);
        // At zero no fraction is set, so the spinner shows no measured progress until a first part
        // has arrived.
        if (m_card.progress > 0) {
            m_spinner->setFraction(m_card.progress);
        }
        return m_spinner;
    }
    case CommentaryCatalogCard::Action::installedBadge:
        // An empty function is passed when the entry offers no removal, so the badge gets no
        // callback to run.
        m_badge = new CatalogInstalledBadge(m_card.hasRemoveAction ? actions.remove : std::function<void()>());
        return m_badge;
    case CommentaryCatalogCard::Action::downloadButton:
        break;
    }
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addStretch(1);
    m_download = new CatalogDownloadButton(m_card.updateAvailable, row);
    // Needs both the model's consent and a callback. The connection below is guarded too, because
    // calling an empty std::function throws.
    m_download->setEnabled(m_card.hasDownloadAction && bool(actions.download));
    if (actions.download) {
        // The callback is copied into the connection, since `actions` is only a reference to the
        // caller's object and ends with the constructor.
        connect(m_download, &QAbstractButton::clicked, this, [download = actions.download] { download(); });
    }
    layout->addWidget(m_download);
    if (m_card.showsDeleteIcon()) {
        m_delete = new CatalogRemoveIconButton(QStringLiteral("CatalogDelete"), actions.remove, row);
        layout->addWidget(m_delete);
    }
    return row;
}
