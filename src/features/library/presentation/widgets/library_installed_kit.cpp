#include "features/library/presentation/widgets/library_installed_kit.h"

#include "constants/bible_translations.h"
#include "features/bible/application/bible_download_store.h"
#include "features/library/presentation/widgets/library_installed_sections.h"
#include "models/hymns/hymnal_entries.h"
#include "models/letters/letter_collection_entries.h"
#include "services/bible/reference_format.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_manifest_entry.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/commentary_portrait.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/library_removal.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double kInstalledCardRadius = 16.0;
constexpr double kInstalledRowRadius = 12.0;
constexpr int kInstalledLeadSize = 40;

QString installedStatusLine()
{
    return QStringLiteral("Downloaded to this device");
}

// Pushes `route` on the router showing `context`, when it is still there.
std::function<void()> installedOpen(QWidget *context, const QString &route)
{
    return [view = QPointer<QWidget>(context), route] {
        if (AppRouter *router = view ? routerOf(view) : nullptr) {
            router->push(route);
        }
    };
}

std::function<void()> installedRemove(const LibraryRemoveById &onRemove, const QString &id)
{
    if (!onRemove) {
        return {};
    }
    return [onRemove, id] { onRemove(id); };
}

// The section's rows through the shared layout, or its empty line.
QWidget *installedSectionBody(QWidget *context, const QList<LibraryInstalledRowSpec> &specs, const QString &empty)
{
    if (specs.isEmpty()) {
        return libraryInstalledEmptyLine(empty);
    }
    QList<QWidget *> rows;
    for (const LibraryInstalledRowSpec &spec : specs) {
        rows.append(new LibraryInstalledRow(spec));
    }
    return installedRowsLayout(context, rows);
}

} // namespace

LibrarySectionCard::LibrarySectionCard(const QString &title, const QString &subtitle, QWidget *body, QWidget *parent)
    : QWidget(parent)
    , m_body(body)
{
    setObjectName(QStringLiteral("LibrarySectionCard"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    m_title = plainTextLabel(title, fontPx(17, QFont::Bold), AppColors::text(), this);
    m_title->setObjectName(QStringLiteral("LibrarySectionTitle"));
    column->addWidget(m_title);
    column->addSpacing(2);
    m_subtitle = plainTextLabel(subtitle, fontPx(13), AppColors::textMuted(), this, true);
    column->addWidget(m_subtitle);
    column->addSpacing(12);
    body->setParent(this);
    column->addWidget(body);
}

QString LibrarySectionCard::title() const
{
    return m_title->text();
}

QString LibrarySectionCard::subtitle() const
{
    return m_subtitle->text();
}

void LibrarySectionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassSurfaceDecoration(kInstalledCardRadius));
}

LibraryInstalledRow::LibraryInstalledRow(LibraryInstalledRowSpec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
{
    setObjectName(QStringLiteral("LibraryInstalledRow"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 8, 12);
    row->setSpacing(12);
    if (m_spec.portraitPath) {
        row->addWidget(new CommentaryPortrait(m_spec.portraitPath, kInstalledLeadSize, kInstalledLeadSize * 2, this), 0, Qt::AlignTop);
    } else {
        auto *lead = new QWidget(this);
        lead->setFixedSize(kInstalledLeadSize, kInstalledLeadSize);
        auto *centre = new QHBoxLayout(lead);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(new MaterialGlyph(m_spec.icon, AppColors::primary(), 24, lead), 0, Qt::AlignCenter);
        row->addWidget(lead, 0, Qt::AlignTop);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *title = plainTextLabel(m_spec.title, fontPx(15, QFont::DemiBold), AppColors::text(), this, true);
    title->setObjectName(QStringLiteral("InstalledRowTitle"));
    texts->addWidget(title);
    if (!m_spec.subtitle.isEmpty()) {
        QLabel *subtitle = plainTextLabel(m_spec.subtitle, fontPx(13), AppColors::textSecondary(), this, true);
        subtitle->setObjectName(QStringLiteral("InstalledRowSubtitle"));
        texts->addWidget(subtitle);
    }
    QLabel *status = plainTextLabel(m_spec.status, fontPx(12), AppColors::textMuted(), this, true);
    status->setObjectName(QStringLiteral("InstalledRowStatus"));
    texts->addWidget(status);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    if (m_spec.busy) {
        m_ring = new CircularProgress(20, 2.5, this);
        row->addWidget(m_ring, 0, Qt::AlignVCenter);
        return;
    }
    if (m_spec.showOpenButton) {
        m_open = new QPushButton(QStringLiteral("Open"), this);
        m_open->setObjectName(QStringLiteral("Open"));
        m_open->setFlat(true);
        m_open->setCursor(Qt::PointingHandCursor);
        m_open->setFont(fontPx(13, QFont::DemiBold));
        QPalette palette = m_open->palette();
        palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
        m_open->setPalette(palette);
        connect(m_open, &QPushButton::clicked, this, [this] {
            if (m_spec.onOpen) {
                m_spec.onOpen();
            }
        });
        row->addWidget(m_open, 0, Qt::AlignVCenter);
    }
    if (m_spec.onRemove) {
        m_remove = new QToolButton(this);
        m_remove->setObjectName(QStringLiteral("RemoveFromDevice"));
        m_remove->setAutoRaise(true);
        m_remove->setCursor(Qt::PointingHandCursor);
        m_remove->setToolTip(QStringLiteral("Remove from device"));
        m_remove->setAccessibleName(QStringLiteral("Remove from device"));
        m_remove->setIcon(MaterialIcons::icon(QStringLiteral("delete_outline"), toQColor(AppColors::textMuted()), 20));
        m_remove->setIconSize(QSize(20, 20));
        m_remove->setFixedSize(36, 36);
        connect(m_remove, &QToolButton::clicked, this, &LibraryInstalledRow::askToRemove);
        row->addWidget(m_remove, 0, Qt::AlignVCenter);
    }
}

void LibraryInstalledRow::askToRemove()
{
    fireAndForget(
        [](QPointer<LibraryInstalledRow> self, QString title, std::function<void()> remove) -> QCoro::Task<> {
            auto asking = confirmRemoveFromDevice(self, title);
            const bool yes = co_await asking;
            // The removal belongs to the screen: it goes on even if this row was rebuilt.
            if (yes && remove) {
                remove();
            }
        }(QPointer<LibraryInstalledRow>(this), m_spec.title, m_spec.onRemove),
        QStringLiteral("[Library] remove from device"));
}

void LibraryInstalledRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = toQColor(AppColors::surfaceLight());
    fill.setAlphaF(m_hovered ? 0.9 : 0.6);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), fill, kInstalledRowRadius);
}

void LibraryInstalledRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_spec.onOpen) {
        m_spec.onOpen();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void LibraryInstalledRow::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void LibraryInstalledRow::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

QWidget *libraryInstalledEmptyLine(const QString &message)
{
    QLabel *line = plainTextLabel(message, fontPx(14), AppColors::textMuted(), nullptr, true);
    line->setObjectName(QStringLiteral("LibraryInstalledEmpty"));
    return line;
}

QWidget *makeInstalledTranslationsSection(
    QWidget *context, const BibleDownloadStore &downloads, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    QList<LibraryInstalledRowSpec> specs;
    for (const BibleTranslation *translation : downloadableBibleTranslations()) {
        if (!downloads.isDownloaded(translation->id)) {
            continue;
        }
        LibraryInstalledRowSpec spec;
        spec.icon = QStringLiteral("menu_book_outlined");
        spec.title = translation->name;
        spec.subtitle = translation->label();
        spec.status = installedStatusLine();
        spec.busy = removing.contains(translation->id);
        spec.onOpen = installedOpen(context, QStringLiteral("/bible-translations/catalog"));
        spec.onRemove = installedRemove(onRemove, translation->id);
        specs.append(spec);
    }
    return new LibrarySectionCard(QStringLiteral("Installed Translations"),
        QStringLiteral("Bible texts you can read without a connection."),
        installedSectionBody(context, specs, QStringLiteral("No translations downloaded yet.")));
}

QWidget *makeInstalledBibleAudioSection(
    QWidget *context, const QList<BibleAudioManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    // One row per translation, its books counted together, in the order first installed.
    QStringList order;
    QMap<QString, int> books;
    QMap<QString, qint64> bytes;
    for (const BibleAudioManifestEntry &entry : manifest) {
        if (!books.contains(entry.translation)) {
            order.append(entry.translation);
        }
        books[entry.translation] += 1;
        bytes[entry.translation] += entry.fileSizeBytes.value_or(0);
    }
    QList<LibraryInstalledRowSpec> specs;
    for (const QString &id : order) {
        const BibleTranslation *translation = translationById(id);
        LibraryInstalledRowSpec spec;
        spec.icon = QStringLiteral("headphones_outlined");
        spec.title = translation ? translation->name : id.toUpper();
        const int count = books.value(id);
        spec.subtitle = QString::number(count) + (count == 1 ? QStringLiteral(" book") : QStringLiteral(" books"));
        spec.status
            = bytes.value(id) > 0 ? QStringLiteral("Downloaded \u00B7 ") + formatDownloadSize(bytes.value(id)) : installedStatusLine();
        spec.busy = removing.contains(id);
        spec.onOpen = installedOpen(context, QStringLiteral("/bible-audio/catalog"));
        spec.onRemove = installedRemove(onRemove, id);
        specs.append(spec);
    }
    return new LibrarySectionCard(QStringLiteral("Installed Bible Audio"), QStringLiteral("Narrated books that play without a connection."),
        installedSectionBody(context, specs, QStringLiteral("No Bible audio downloaded yet.")));
}

QWidget *makeInstalledCreedsSection(
    QWidget *context, const QList<ConfessionManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    QList<LibraryInstalledRowSpec> specs;
    for (const ConfessionManifestEntry &entry : manifest) {
        LibraryInstalledRowSpec spec;
        spec.icon = QStringLiteral("account_balance_outlined");
        spec.title = entry.title;
        QStringList parts{entry.kind};
        if (entry.tradition && !entry.tradition->isEmpty()) {
            parts.append(*entry.tradition);
        }
        parts.removeAll(QString());
        spec.subtitle = parts.join(QStringLiteral(" \u00B7 "));
        spec.status = installedStatusLine();
        spec.busy = removing.contains(entry.id);
        spec.onOpen = installedOpen(context, QStringLiteral("/confessions/") + entry.id);
        spec.onRemove = installedRemove(onRemove, entry.id);
        specs.append(spec);
    }
    return new LibrarySectionCard(QStringLiteral("Installed Creeds"), QStringLiteral("Confessions and catechisms kept on this device."),
        installedSectionBody(context, specs, QStringLiteral("No creeds or confessions downloaded yet.")));
}

QWidget *makeInstalledLettersSection(
    QWidget *context, const QList<LetterCollectionManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    QList<LibraryInstalledRowSpec> specs;
    for (const LetterCollectionManifestEntry &entry : manifest) {
        LibraryInstalledRowSpec spec;
        spec.icon = QStringLiteral("mail_outline");
        spec.title = entry.author;
        spec.subtitle
            = QString::number(entry.letterCount) + (entry.letterCount == 1 ? QStringLiteral(" letter") : QStringLiteral(" letters"));
        spec.status = installedStatusLine();
        spec.busy = removing.contains(entry.id);
        spec.onOpen = installedOpen(context, QStringLiteral("/letters"));
        spec.onRemove = installedRemove(onRemove, entry.id);
        spec.portraitPath = entry.portraitPath;
        specs.append(spec);
    }
    return new LibrarySectionCard(QStringLiteral("Installed Letters"), QStringLiteral("Letter collections you can read offline."),
        installedSectionBody(context, specs, QStringLiteral("No letter collections downloaded yet.")));
}

QWidget *makeInstalledHymnsSection(
    QWidget *context, const QList<HymnalManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    QList<LibraryInstalledRowSpec> specs;
    for (const HymnalManifestEntry &entry : manifest) {
        LibraryInstalledRowSpec spec;
        spec.icon = QStringLiteral("library_music");
        spec.title = entry.name;
        spec.subtitle = QString::number(entry.hymnCount) + (entry.hymnCount == 1 ? QStringLiteral(" hymn") : QStringLiteral(" hymns"));
        spec.status = installedStatusLine();
        spec.busy = removing.contains(entry.id);
        spec.onOpen = installedOpen(context, QStringLiteral("/hymns/catalog"));
        spec.onRemove = installedRemove(onRemove, entry.id);
        specs.append(spec);
    }
    return new LibrarySectionCard(QStringLiteral("Installed Hymns"), QStringLiteral("Hymnals kept on this device."),
        installedSectionBody(context, specs, QStringLiteral("No hymnals downloaded yet.")));
}
