/*
 * Builds the cards of the installed view: data goes in as manifests or a download store, becomes
 * row texts, then row specs, then row widgets, and ends inside one titled card per section. The
 * widgets hold only what they were built with, so a changed manifest or removal set shows up only
 * when the section is made again. Actions travel the other way as callbacks stored in the spec: a
 * tap looks up the router, while the remove button asks first and then hands the item's id to the
 * caller. Leading pictures are the one asynchronous part, repainting themselves when the picture
 * loader reports their key.
 */
#include "features/library/presentation/widgets/library_installed_kit.h"

#include "features/library/application/library_row_texts.h"
#include "features/library/presentation/widgets/library_installed_sections.h"
#include "models/hymns/hymnal_entries.h"
#include "models/letters/letter_collection_entries.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/confessions/confession_manifest_entry.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/library_removal.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/picture_loader.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSectionCardRadius = 12.0;
// Shared by the row's box decoration, the tappable card around it and the clip of the leading
// picture, so a change here alters all three.
constexpr double kInstalledRowRadius = 10.0;

// Pushes `route` (or goes there in place of the page) on the router showing `context`,
// when it is still there.
std::function<void()> installedOpen(QWidget *context, const QString &route, bool replace)
{
    // The router is looked up at the tap, not when the row is built, through a guarded pointer: a
    // callback that outlives its page finds null and does nothing.
    return [view = QPointer<QWidget>(context), route, replace] {
        if (AppRouter *router = view ? routerOf(view) : nullptr) {
            if (replace) {
                router->go(route);
            } else {
                router->push(route);
            }
        }
    };
}

// Binds the item's id to the section's removal callback. An empty callback must stay empty:
// LibraryInstalledRow tests `onRemove` to decide whether to create its button, and a lambda
// wrapped around an empty function would count as set and throw std::bad_function_call when run.
std::function<void()> installedRemove(const LibraryRemoveById &onRemove, const QString &id)
{
    if (!onRemove) {
        return {};
    }
    return [onRemove, id] { onRemove(id); };
}

// Turns the text rows into widget specs, keeping their order. The same `row.id` is looked up in
// `removing` and passed to `onRemove`, so the ids in the set must be of the kind the callback
// receives; otherwise the spinner would not appear on the row being removed.
QList<LibraryInstalledRowSpec> installedSpecs(
    QWidget *context, const QList<LibraryRowTexts::InstalledRow> &rows, const QSet<QString> &removing, const LibraryRemoveById &onRemove)
{
    QList<LibraryInstalledRowSpec> specs;
    for (const LibraryRowTexts::InstalledRow &row : rows) {
        LibraryInstalledRowSpec spec;
        spec.icon = row.icon;
        spec.title = row.title;
        spec.subtitle = row.subtitle;
        spec.detail = row.detail;
        spec.removing = removing.contains(row.id);
        spec.onOpen = installedOpen(context, row.route, row.replacesRoute);
        spec.onRemove = installedRemove(onRemove, row.id);
        spec.imagePath = row.imagePath;
        spec.showOpenButton = row.showsOpen;
        specs.append(spec);
    }
    return specs;
}

// The section's card: its rows through the shared layout, or its empty line.
QWidget *installedSection(QWidget *context, const LibraryRowTexts::SectionTexts &texts, const QList<LibraryInstalledRowSpec> &specs)
{
    // Both branches yield a body without a parent; the card made at the end adopts it.
    QWidget *body = nullptr;
    if (specs.isEmpty()) {
        body = libraryInstalledEmptyLine(texts.empty);
    } else {
        QList<QWidget *> rows;
        for (const LibraryInstalledRowSpec &spec : specs) {
            // Created without a parent: the column or grid that installedRowsLayout returns takes
            // the row over.
            rows.append(new LibraryInstalledRow(spec));
        }
        body = installedRowsLayout(context, rows);
    }
    return new LibrarySectionCard(texts.title, texts.subtitle, body);
}

// The row's box: the background colour with a light border under the stained glass.
CardDecoration installedRowDecoration()
{
    // The palette is read on each call, and the row passes this function itself to its panel
    // rather than a finished decoration.
    const AppColorSlots &palette = AppColors::current();
    Color border = palette.border;
    // Only the alpha of a local copy is scaled, so the palette keeps its own border. A fully
    // opaque border of 255 becomes 153.
    border.a = std::uint8_t(std::lround(border.a * 0.6));
    return stainedGlassPanelDecoration(palette.background, kInstalledRowRadius, border, palette);
}

} // namespace

// `body` must not be null, as it is reparented here without a check. It then lives and dies with
// the card, and body() returns a pointer that is valid only as long as the card is.
LibrarySectionCard::LibrarySectionCard(const QString &title, const QString &subtitle, QWidget *body, QWidget *parent)
    : QWidget(parent)
    , m_body(body)
{
    setObjectName(QStringLiteral("LibrarySectionCard"));
    // The rounded corners leave pixels unpainted, so Qt has to go on drawing what lies behind the
    // card.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    m_title = plainTextLabel(title, fontPx(18, QFont::Bold), AppColors::text(), this, true);
    m_title->setObjectName(QStringLiteral("LibrarySectionTitle"));
    column->addWidget(m_title);
    column->addSpacing(4);
    m_subtitle = plainTextLabel(subtitle, fontPx(13), AppColors::textSecondary(), this, true);
    m_subtitle->setObjectName(QStringLiteral("LibrarySectionSubtitle"));
    column->addWidget(m_subtitle);
    column->addSpacing(12);
    body->setParent(this);
    column->addWidget(body);
}

QString LibrarySectionCard::title() const
{
    // The label holds the only copy of the text; the card stores no string of its own.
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
    // The half-pixel inset puts the edges on pixel centres, so a one-pixel outline along them is
    // not cut off at the widget's bounds.
    paintCardDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassSurfaceDecoration(kSectionCardRadius));
}

// The whole row is laid out once from the spec, which is moved into `m_spec` first; the body must
// therefore read `m_spec`, as the parameter has been emptied. A change of `removing` needs a new
// row, since nothing here swaps the buttons for the spinner later.
LibraryInstalledRow::LibraryInstalledRow(LibraryInstalledRowSpec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
{
    setObjectName(QStringLiteral("LibraryInstalledRow"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new DecorationPanel(installedRowDecoration);
    box->setObjectName(QStringLiteral("InstalledRowBox"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 8, 12);
    row->setSpacing(12);
    m_lead = new InstalledRowLead(m_spec.icon, m_spec.imagePath, box);
    row->addWidget(m_lead, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new ElidedTextLabel(m_spec.title, fontPx(15, QFont::Bold), toQColor(AppColors::text()), 2, 1.2, box);
    title->setObjectName(QStringLiteral("InstalledRowTitle"));
    texts->addWidget(title);
    auto *subtitle = new ElidedTextLabel(m_spec.subtitle, fontPx(13), toQColor(AppColors::textSecondary()), 1, 1.2, box);
    subtitle->setObjectName(QStringLiteral("InstalledRowSubtitle"));
    texts->addWidget(subtitle);
    auto *detail = new ElidedTextLabel(m_spec.detail, fontPx(12), toQColor(AppColors::textMuted()), 1, 1.2, box);
    detail->setObjectName(QStringLiteral("InstalledRowDetail"));
    texts->addWidget(detail);
    // Takes up spare height below the three lines, so they stay together at the top when the row
    // is taller than its text, as it can be in the fixed-height cells of the grid.
    texts->addStretch(1);
    // The stretch of 1 gives the texts all the width that the picture and the buttons leave, which
    // is what the labels elide against.
    row->addLayout(texts, 1);
    // While a removal runs neither button is created, so a second removal cannot be started from
    // this row.
    if (m_spec.removing) {
        m_ring = new CircularProgress(18, 2, box);
        m_ring->setObjectName(QStringLiteral("InstalledRowRemoving"));
        row->addWidget(m_ring, 0, Qt::AlignVCenter);
    } else {
        if (m_spec.showOpenButton) {
            m_open = new QPushButton(QStringLiteral("Open"), box);
            m_open->setObjectName(QStringLiteral("Open"));
            m_open->setFlat(true);
            m_open->setCursor(Qt::PointingHandCursor);
            m_open->setFont(fontPx(13, QFont::DemiBold));
            m_open->setIcon(MaterialIcons::icon(QStringLiteral("open_in_new"), toQColor(AppColors::primary()), 16));
            m_open->setIconSize(QSize(16, 16));
            // A changed copy of the button's own palette is set back, so that only the text colour
            // differs and the other roles stay as they were.
            QPalette palette = m_open->palette();
            palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
            m_open->setPalette(palette);
            connect(m_open, &QPushButton::clicked, this, &LibraryInstalledRow::open);
            row->addWidget(m_open, 0, Qt::AlignVCenter);
        }
        // Without a removal callback there is no button at all, rather than a disabled one, and
        // removeButton() stays null.
        if (m_spec.onRemove) {
            m_remove = new QToolButton(box);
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
    // The card takes taps also while the item is being removed: it still opens.
    outer->addWidget(new InteractiveCard(
        box, [this] { open(); }, kInstalledRowRadius, this));
}

// Common end of the card tap and the "Open" button. A spec without an open action makes it do
// nothing.
void LibraryInstalledRow::open()
{
    if (m_spec.onOpen) {
        m_spec.onOpen();
    }
}

// Starts the question and returns at once. The coroutine lambda captures nothing: its arguments
// are copied into the coroutine frame, whereas captures would belong to the temporary closure,
// which is gone by the time the answer arrives.
void LibraryInstalledRow::askToRemove()
{
    fireAndForget(
        [](QPointer<LibraryInstalledRow> self, QString title, std::function<void()> remove) -> Task<> {
            // Kept in a local so that the task stays alive in the frame while the coroutine is
            // suspended on it. After the wait only the copied `remove` is used, not `self`, which
            // may be null by then.
            auto asking = confirmRemoveFromDevice(self, title);
            const bool yes = co_await asking;
            // The removal belongs to the screen: it goes on even if this row was rebuilt,
            // and the row does not wait for it.
            if (yes && remove) {
                remove();
            }
        }(QPointer<LibraryInstalledRow>(this), m_spec.title, m_spec.onRemove),
        QStringLiteral("[Library] remove from device"));
}

// Settles the source once. If none is usable, `m_source` and `m_key` stay empty, no signal is
// connected and the icon box is shown for the widget's whole life.
InstalledRowLead::InstalledRowLead(const QString &icon, const std::optional<QString> &imagePath, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
{
    setFixedSize(kSide, kSide);
    setObjectName(QStringLiteral("InstalledRowLead"));
    using LibraryRowTexts::ImageSource;
    const ImageSource source = LibraryRowTexts::imageSourceOf(imagePath);
    // A file is read only when it is there; a missing one shows the icon box at once.
    if (source == ImageSource::asset || source == ImageSource::network
        || (source == ImageSource::file && QFileInfo(*imagePath).isAbsolute() && QFileInfo::exists(*imagePath))) {
        m_source = *imagePath;
    }
    if (m_source.isEmpty()) {
        return;
    }
    // Decodes for device pixels, rounded up so the picture is not enlarged from too few: a ratio
    // of 1.25 gives 52.5, so 53, and 1.5 gives 63. Ratios below 1 count as 1.
    const int decodeWidth = int(std::ceil(kSide * std::max(1.0, devicePixelRatioF())));
    m_key = PictureLoader::keyOf(m_source, decodeWidth);
    // The loader is shared and announces every picture's changes, hence the key filter. The
    // connection comes before the first refresh(), so a change announced during that request is
    // not missed.
    connect(&PictureLoader::instance(), &PictureLoader::changed, this, [this](const QString &key) {
        if (key == m_key) {
            refresh();
        }
    });
    refresh();
}

// Asks the loader for the current state of the picture. Any status but ready clears the image,
// which brings the icon box back, so loading and failure look the same.
void InstalledRowLead::refresh()
{
    const int decodeWidth = int(std::ceil(kSide * std::max(1.0, devicePixelRatioF())));
    const PictureLoader::Picture picture = PictureLoader::instance().request(m_source, decodeWidth);
    m_image = picture.status == PictureLoader::Status::ready ? picture.image : QImage();
    update();
}

void InstalledRowLead::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(0, 0, kSide, kSide);
    QPainterPath clip;
    clip.addRoundedRect(box, kInstalledRowRadius, kInstalledRowRadius);
    if (!m_image.isNull()) {
        // Cover the box: scale to fill, crop the overflow evenly.
        const QSizeF source = m_image.size();
        // The larger ratio makes both sides reach the box. A 100 × 200 picture has ratios 0.42 and
        // 0.21; 0.42 wins, the visible part is 42 / 0.42 = 100 square, and the crop starts at (0,
        // 50), losing 50 pixels above and below.
        const double scale = std::max(kSide / source.width(), kSide / source.height());
        const QSizeF shown(kSide / scale, kSide / scale);
        const QRectF crop(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown);
        painter.setClipPath(clip);
        painter.drawImage(box, m_image, crop);
        return;
    }
    painter.fillPath(clip, toQColor(AppColors::surfaceLight()));
    // An inset of 9 on each side leaves 42 - 18 = 24, the size the glyph is drawn at.
    MaterialIcons::paint(painter, box.adjusted(9, 9, -9, -9), m_icon, toQColor(AppColors::primary()), 24);
}

// Returned without a parent; whoever places it in a card or layout takes ownership.
QWidget *libraryInstalledEmptyLine(const QString &message)
{
    QLabel *line = plainTextLabel(message, fontPx(14), AppColors::textMuted(), nullptr, true);
    line->setObjectName(QStringLiteral("LibraryInstalledEmpty"));
    return line;
}

// Like the four functions below, takes a snapshot: the store is read during this call and not
// watched. `context` decides between column and grid and is where the router is searched from at a
// tap, so it should be a widget that stays on the page.
QWidget *makeInstalledTranslationsSection(
    QWidget *context, const BibleDownloadStore &downloads, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    return installedSection(context, LibraryRowTexts::translationsSection(),
        installedSpecs(context, LibraryRowTexts::installedTranslationRows(downloads), removing, onRemove));
}

QWidget *makeInstalledBibleAudioSection(
    QWidget *context, const QList<BibleAudioManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    return installedSection(context, LibraryRowTexts::bibleAudioSection(),
        installedSpecs(context, LibraryRowTexts::installedBibleAudioRows(manifest), removing, onRemove));
}

QWidget *makeInstalledCreedsSection(
    QWidget *context, const QList<ConfessionManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    return installedSection(context, LibraryRowTexts::confessionsSection(),
        installedSpecs(context, LibraryRowTexts::installedConfessionRows(manifest), removing, onRemove));
}

// An empty `onRemove` leaves every row of the section without its remove button; the rows still
// open.
QWidget *makeInstalledLettersSection(
    QWidget *context, const QList<LetterCollectionManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    return installedSection(context, LibraryRowTexts::lettersSection(),
        installedSpecs(context, LibraryRowTexts::installedLetterRows(manifest), removing, onRemove));
}

QWidget *makeInstalledHymnsSection(
    QWidget *context, const QList<HymnalManifestEntry> &manifest, const QSet<QString> &removing, LibraryRemoveById onRemove)
{
    return installedSection(context, LibraryRowTexts::hymnsSection(),
        installedSpecs(context, LibraryRowTexts::installedHymnRows(manifest), removing, onRemove));
}
