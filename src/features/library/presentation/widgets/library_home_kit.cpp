#include "features/library/presentation/widgets/library_home_kit.h"

#include "features/library/presentation/widgets/library_text_styles.h"
#include "services/bible/reference_format.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/asset_pack_card_text.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/catalog_browse_widgets.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/library_removal.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double kHomeKitRadius = 14.0;
constexpr int kHomeKitShelfGap = 12;
constexpr int kHomeKitTileHeight = 118;
constexpr int kHomeKitChipHeight = 56;

void paintHomeKitBox(QWidget *view, double alpha = 0.75)
{
    QPainter painter(view);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = toQColor(AppColors::surfaceLight());
    fill.setAlphaF(alpha);
    paintOutlinedBox(painter, QRectF(view->rect()).adjusted(0.5, 0.5, -0.5, -0.5), fill, kHomeKitRadius);
}

std::function<void()> homeKitOpener(QWidget *context, const QString &route)
{
    return [view = QPointer<QWidget>(context), route] {
        if (view) {
            pushLibraryRoute(view, route);
        }
    };
}

// A pressable box of the home: a tile or a chip, its lines in labels.
class HomeKitShelfBox : public QWidget
{
public:
    HomeKitShelfBox(std::function<void()> onOpen, QWidget *parent)
        : QWidget(parent)
        , m_onOpen(std::move(onOpen))
    {
        setCursor(Qt::PointingHandCursor);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(14, 12, 14, 12);
        m_column->setSpacing(2);
    }

    QLabel *addLine(const QString &text, const QFont &font, Color color)
    {
        QLabel *label = plainTextLabel(text, font, color, this, true);
        m_column->addWidget(label);
        return label;
    }
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *) override { paintHomeKitBox(this); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onOpen) {
            m_onOpen();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onOpen;
    QVBoxLayout *m_column;
};

QString homeKitFacesLine(const QList<HistoryEntry> &faces)
{
    QStringList names;
    for (const HistoryEntry &face : faces) {
        names.append(face.name);
    }
    return names.join(QStringLiteral(" \u00b7 "));
}

QWidget *homeKitShelfTile(
    QWidget *parent, const QString &title, int count, int restorable, const QList<HistoryEntry> &faces, std::function<void()> onOpen)
{
    auto *tile = new HomeKitShelfBox(std::move(onOpen), parent);
    tile->setObjectName(QStringLiteral("LibraryShelfTile"));
    tile->addLine(title, fontPx(15, QFont::Bold), AppColors::text());
    tile->addLine(QString::number(count) + QStringLiteral(" on this device"), fontPx(13), AppColors::textSecondary());
    if (!faces.isEmpty()) {
        tile->addLine(homeKitFacesLine(faces), fontPx(12), AppColors::textMuted());
    }
    if (restorable > 0) {
        tile->addLine(QStringLiteral("+") + QString::number(restorable) + QStringLiteral(" in your account"), fontPx(12, QFont::DemiBold),
            AppColors::primary());
    }
    tile->column()->addStretch(1);
    return tile;
}

QWidget *homeKitStatusTile(QWidget *parent, const QString &title, const LibrarySummaryStatus &status)
{
    auto *tile = new HomeKitShelfBox(status.onOpen, parent);
    tile->setObjectName(QStringLiteral("LibraryShelfTile"));
    tile->addLine(title, fontPx(15, QFont::Bold), AppColors::text());
    tile->addLine(status.value, fontPx(20, QFont::ExtraBold), AppColors::primary());
    tile->addLine(status.subtitle, fontPx(12), AppColors::textMuted());
    tile->column()->addStretch(1);
    return tile;
}

QWidget *homeKitShelfChip(QWidget *parent, const QString &title, const QString &line, std::function<void()> onOpen)
{
    auto *chip = new HomeKitShelfBox(std::move(onOpen), parent);
    chip->setObjectName(QStringLiteral("LibraryShelfChip"));
    chip->column()->setContentsMargins(12, 8, 12, 8);
    chip->addLine(title, fontPx(13, QFont::Bold), AppColors::text());
    chip->addLine(line, fontPx(12), AppColors::textMuted());
    return chip;
}

} // namespace

void pushLibraryRoute(QWidget *context, const QString &route)
{
    if (AppRouter *router = routerOf(context)) {
        router->push(route);
    }
}

// ---- AssetPackRow

AssetPackRow::AssetPackRow(AssetPack pack, const AssetPackStore &store, bool removing, std::function<void()> onDownload,
    std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent)
    , m_pack(std::move(pack))
    , m_onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("AssetPackRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 10, 12);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(m_pack.title, fontPx(15, QFont::DemiBold), AppColors::text(), this, true));
    texts->addWidget(plainTextLabel(m_pack.description, fontPx(13), AppColors::textSecondary(), this, true));
    m_status = plainTextLabel(statusLine(m_pack, store), fontPx(12), AppColors::textMuted(), this, true);
    m_status->setObjectName(QStringLiteral("AssetPackStatus"));
    texts->addWidget(m_status);
    row->addLayout(texts, 1);

    const std::optional<AssetPack> current = store.current();
    const bool downloadingThis = store.busy() && current && current->id == m_pack.id;
    if (downloadingThis || removing) {
        m_ring = new CircularProgress(22, 2.5, this);
        if (downloadingThis && store.progress() > 0) {
            m_ring->setFraction(std::clamp(store.progress(), 0.0, 1.0));
        }
        row->addWidget(m_ring, 0, Qt::AlignVCenter);
    } else if (store.isInstalled(m_pack.id)) {
        m_remove = new QToolButton(this);
        m_remove->setObjectName(QStringLiteral("RemoveOfflineCopy"));
        m_remove->setAutoRaise(true);
        m_remove->setCursor(Qt::PointingHandCursor);
        m_remove->setToolTip(QStringLiteral("Remove offline copy"));
        m_remove->setAccessibleName(QStringLiteral("Remove offline copy"));
        m_remove->setIcon(MaterialIcons::icon(QStringLiteral("delete_outline"), toQColor(AppColors::textMuted()), 20));
        m_remove->setIconSize(QSize(20, 20));
        m_remove->setFixedSize(36, 36);
        connect(m_remove, &QToolButton::clicked, this, &AssetPackRow::askToRemove);
        row->addWidget(m_remove, 0, Qt::AlignVCenter);
    } else if (store.isBundled(m_pack.id)) {
        m_builtIn = plainTextLabel(QStringLiteral("Built in"), fontPx(12, QFont::DemiBold), AppColors::textMuted(), this);
        m_builtIn->setObjectName(QStringLiteral("BuiltInMark"));
        row->addWidget(m_builtIn, 0, Qt::AlignVCenter);
    } else {
        const QString label = store.didFail(m_pack.id) ? QStringLiteral("Tap to retry") : QStringLiteral("Download for offline");
        auto *download = new KitTextButton(label, QStringLiteral("download_for_offline"), 18, [onDownload = std::move(onDownload)] {
            if (onDownload) {
                onDownload();
            }
        });
        download->setParent(this);
        download->setObjectName(QStringLiteral("AssetPackDownload"));
        download->setEnabled(!store.busy());
        m_download = download;
        row->addWidget(download, 0, Qt::AlignVCenter);
    }
}

QString AssetPackRow::statusLine(const AssetPack &pack, const AssetPackStore &store)
{
    const std::optional<AssetPack> current = store.current();
    if (store.busy() && current && current->id == pack.id) {
        const double progress = store.progress();
        if (progress > 0) {
            return QStringLiteral("Downloading\u2026 ") + QString::number(offlinePercent(progress)) + QLatin1Char('%');
        }
        return QStringLiteral("Downloading\u2026");
    }
    if (store.isBundled(pack.id)) {
        return QStringLiteral("Built into this version of the app");
    }
    const QString size = formatDownloadSize(pack.approxBytes);
    if (store.isInstalled(pack.id)) {
        return QStringLiteral("Available offline \u00b7 ") + size;
    }
    if (store.didFail(pack.id)) {
        return QStringLiteral("Couldn't finish the download \u00b7 tap to retry");
    }
    return QStringLiteral("Streams online \u00b7 download ") + size + QStringLiteral(" to use offline");
}

QString AssetPackRow::status() const
{
    return m_status->text();
}

void AssetPackRow::askToRemove()
{
    fireAndForget(
        [](QPointer<AssetPackRow> self, QString title, std::function<void()> remove) -> QCoro::Task<> {
            auto asking = confirmRemoveFromDevice(self, title);
            const bool yes = co_await asking;
            // The removal belongs to the page: it goes on even if this row was rebuilt.
            if (yes && remove) {
                remove();
            }
        }(QPointer<AssetPackRow>(this), m_pack.title, m_onRemove),
        QStringLiteral("[Library] remove asset pack"));
}

void AssetPackRow::paintEvent(QPaintEvent *)
{
    paintHomeKitBox(this, 0.6);
}

// ---- The two notes

LexiconOfflineNote::LexiconOfflineNote(const LexiconOfflineStatus &status, std::function<void()> onDownloadAll, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexiconOfflineNote"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    const QString message = status.allOffline()
        ? QStringLiteral("Everything word study and the Lexicon need is on this device. They work without a connection.")
        : QStringLiteral("Only dictionary entries stream while you are online. Download the data below to use word study and the "
                         "Lexicon without a connection.");
    m_message = plainTextLabel(message, fontPx(14), AppColors::text(), this, true);
    column->addWidget(m_message);
    if (status.downloading) {
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, 100);
        m_bar->setValue(offlinePercent(status.progress));
        m_bar->setTextVisible(false);
        m_bar->setFixedHeight(6);
        column->addWidget(m_bar);
        column->addWidget(plainTextLabel(assetPackPercentText(status.progress), fontPx(12), AppColors::textMuted(), this, true));
    } else if (status.loaded && !status.missingPacks.isEmpty()) {
        const QString label
            = (status.failed ? QStringLiteral("Try again \u00b7 ") : QStringLiteral("Download all \u00b7 ")) + status.missingSize();
        auto *button = new KitTextButton(label, QStringLiteral("download_for_offline"), 18, [onDownloadAll = std::move(onDownloadAll)] {
            if (onDownloadAll) {
                onDownloadAll();
            }
        });
        button->setParent(this);
        button->setObjectName(QStringLiteral("LexiconDownloadAll"));
        m_button = button;
        column->addWidget(button, 0, Qt::AlignLeft);
    }
}

QString LexiconOfflineNote::message() const
{
    return m_message->text();
}

QString LexiconOfflineNote::buttonLabel() const
{
    return m_button ? m_button->text() : QString();
}

void LexiconOfflineNote::paintEvent(QPaintEvent *)
{
    paintHomeKitBox(this);
}

IllustrationsNote::IllustrationsNote(const IllustrationsOfflineStatus &status, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IllustrationsNote"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    const QString message = status.ready
        ? QStringLiteral("The artwork and historical maps are on this device and open without a connection.")
        : QStringLiteral("Artwork and historical maps for passages in every book stream while you are online. Download them to keep "
                         "them on this device.");
    m_message = plainTextLabel(message, fontPx(14), AppColors::text(), this, true);
    column->addWidget(m_message);
}

QString IllustrationsNote::message() const
{
    return m_message->text();
}

void IllustrationsNote::paintEvent(QPaintEvent *)
{
    paintHomeKitBox(this);
}

// ---- LibraryBrowseCard

LibraryBrowseCard::LibraryBrowseCard(LibraryBrowseCardSpec spec, std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("LibraryBrowseCard"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_spec.title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new MaterialGlyph(m_spec.icon, AppColors::primary(), 24, this), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(plainTextLabel(m_spec.title, fontPx(17, QFont::Bold), AppColors::text(), this, true));
    QLabel *count = plainTextLabel(m_spec.countLine, fontPx(13), AppColors::textSecondary(), this, true);
    count->setObjectName(QStringLiteral("LibraryBrowseCount"));
    titles->addWidget(count);
    head->addLayout(titles, 1);
    column->addLayout(head);
    column->addWidget(plainTextLabel(m_spec.description, fontPx(13), AppColors::textMuted(), this, true));
    const QStringList chips = shownChips();
    if (!chips.isEmpty()) {
        auto *row = new WrapRow(6, 6, this);
        for (const QString &chip : chips) {
            row->add(new LabeledPill(QString(), chip, {}));
        }
        column->addWidget(row);
    }
    column->addStretch(1);
    column->addWidget(new CatalogOpenAction(m_spec.actionLabel, this));
}

QStringList LibraryBrowseCard::shownChips() const
{
    return m_spec.chips.mid(0, kShownChips);
}

void LibraryBrowseCard::open()
{
    if (m_onOpen) {
        m_onOpen();
    }
}

void LibraryBrowseCard::paintEvent(QPaintEvent *)
{
    paintHomeKitBox(this);
}

void LibraryBrowseCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        open();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- LibraryShelfGrid

LibraryShelfGrid::LibraryShelfGrid(LibraryShelfGridInput input, QWidget *parent)
    : QWidget(parent)
    , m_input(std::move(input))
{
    setObjectName(QStringLiteral("LibraryShelfGrid"));
    const LibraryShelfCounts &counts = m_input.counts;
    const auto restorable = [this](const char *type) { return m_input.restorable.value(QString::fromLatin1(type), 0); };
    m_tiles = {
        homeKitShelfTile(this, QStringLiteral("Commentaries"), counts.commentaries, restorable("commentary"), m_input.commentaryFaces,
            m_input.openCommentaries),
        homeKitShelfTile(
            this, QStringLiteral("Letters"), counts.letterCollections, restorable("letter"), m_input.letterFaces, m_input.openLetters),
        homeKitShelfTile(this, QStringLiteral("Hymns"), counts.hymnals, restorable("hymn"), {}, m_input.openHymns),
        homeKitShelfTile(this, QStringLiteral("Creeds"), counts.confessions, restorable("confession"), {}, m_input.openConfessions),
        homeKitStatusTile(this, QStringLiteral("Lexicon"), m_input.lexicon),
    };
    m_chips = {
        homeKitShelfChip(this, QStringLiteral("Translations"),
            QString::number(counts.translations) + QStringLiteral(" offline on this device"), m_input.openTranslations),
        homeKitShelfChip(this, QStringLiteral("Bible Audio"),
            QString::number(counts.bibleAudio) + QStringLiteral(" narrations on this device"), m_input.openBibleAudio),
        homeKitShelfChip(this, QStringLiteral("Illustrations"),
            m_input.illustrations.value + QStringLiteral(" \u00b7 ") + m_input.illustrations.subtitle, m_input.illustrations.onOpen),
    };
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString LibraryShelfGrid::textOf(const QWidget *tileOrChip)
{
    QStringList lines;
    for (const QLabel *label : tileOrChip->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        lines.append(label->text());
    }
    return lines.join(QLatin1Char('\n'));
}

int LibraryShelfGrid::place(int width, bool apply) const
{
    const int w = std::max(width, 1);
    // Boxes of a row share the height of the tallest one's lines, at least the usual one.
    const auto rowHeight = [](const QList<QWidget *> &boxes, const QList<int> &widths, int least) {
        int height = least;
        for (int i = 0; i < boxes.size(); ++i) {
            height = std::max(height, boxes[i]->heightForWidth(widths[i]));
        }
        return height;
    };
    int y = 0;
    if (w >= kOneRowWidth) {
        const int tileWidth = (w - 4 * kHomeKitShelfGap) / 5;
        const int height = rowHeight(m_tiles, QList<int>(m_tiles.size(), tileWidth), kHomeKitTileHeight);
        if (apply) {
            for (int i = 0; i < m_tiles.size(); ++i) {
                m_tiles[i]->setGeometry(i * (tileWidth + kHomeKitShelfGap), 0, tileWidth, height);
            }
        }
        y = height + kHomeKitShelfGap;
    } else {
        const int half = (w - kHomeKitShelfGap) / 2;
        const int first = rowHeight({m_tiles[0]}, {w}, kHomeKitTileHeight);
        if (apply) {
            m_tiles[0]->setGeometry(0, 0, w, first);
        }
        y = first + kHomeKitShelfGap;
        for (int i = 1; i + 1 < m_tiles.size(); i += 2) {
            const int height = rowHeight({m_tiles[i], m_tiles[i + 1]}, {half, w - half - kHomeKitShelfGap}, kHomeKitTileHeight);
            if (apply) {
                m_tiles[i]->setGeometry(0, y, half, height);
                m_tiles[i + 1]->setGeometry(half + kHomeKitShelfGap, y, w - half - kHomeKitShelfGap, height);
            }
            y += height + kHomeKitShelfGap;
        }
    }
    const int chipWidth = (w - 2 * kHomeKitShelfGap) / 3;
    const int chipHeight = rowHeight(m_chips, QList<int>(m_chips.size(), chipWidth), kHomeKitChipHeight);
    if (apply) {
        for (int i = 0; i < m_chips.size(); ++i) {
            m_chips[i]->setGeometry(i * (chipWidth + kHomeKitShelfGap), y, chipWidth, chipHeight);
        }
    }
    return y + chipHeight;
}

int LibraryShelfGrid::heightForWidth(int width) const
{
    return place(width, false);
}

QSize LibraryShelfGrid::sizeHint() const
{
    return {kOneRowWidth, place(kOneRowWidth, false)};
}

void LibraryShelfGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(width(), true);
}

// ---- History views of the home

LibraryTimelineHeading::LibraryTimelineHeading(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LibraryTimelineHeading"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sectionTitleLabel(QStringLiteral("Through the centuries"), this), 1);
    auto *open = new KitTextButton(
        QStringLiteral("Timeline"), QStringLiteral("chevron_right"), 18, homeKitOpener(this, QStringLiteral("/library/timeline")));
    open->setParent(this);
    row->addWidget(open, 0, Qt::AlignVCenter);
}

LibraryCenturyStrip::LibraryCenturyStrip(const LibraryHistory &history, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LibraryCenturyStrip"));
    auto *row = new WrapRow(8, 8, this);
    for (const HistoryEra &era : historyEras()) {
        const qsizetype count = history.inEra(HistoryKind::person, era).size() + history.inEra(HistoryKind::creed, era).size()
            + history.inEra(HistoryKind::hymn, era).size();
        row->add(new LabeledPill(QString(), era.shortName + QStringLiteral(" \u00b7 ") + QString::number(count),
            homeKitOpener(this, QStringLiteral("/library/timeline?era=") + QString::fromUtf8(QUrl::toPercentEncoding(era.id)))));
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row);
}

LibraryCenturyList::LibraryCenturyList(const LibraryHistory &history, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LibraryCenturyList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(4);
    column->addWidget(sectionTitleLabel(QStringLiteral("Through the centuries"), this));
    for (const HistoryEra &era : historyEras()) {
        const qsizetype count = history.inEra(HistoryKind::person, era).size() + history.inEra(HistoryKind::creed, era).size()
            + history.inEra(HistoryKind::hymn, era).size();
        auto *row = new HomeKitShelfBox(
            homeKitOpener(this, QStringLiteral("/library/timeline?era=") + QString::fromUtf8(QUrl::toPercentEncoding(era.id))), this);
        row->column()->setContentsMargins(10, 6, 10, 6);
        row->addLine(era.name, fontPx(14, QFont::DemiBold), AppColors::text());
        row->addLine(era.span + QStringLiteral(" \u00b7 ") + QString::number(count), fontPx(12), AppColors::textMuted());
        column->addWidget(row);
    }
    auto *open = new KitTextButton(
        QStringLiteral("Open the timeline"), QStringLiteral("chevron_right"), 18, homeKitOpener(this, QStringLiteral("/library/timeline")));
    open->setParent(this);
    column->addWidget(open, 0, Qt::AlignLeft);
    column->addStretch(1);
}

void LibraryCenturyList::paintEvent(QPaintEvent *)
{
    paintHomeKitBox(this, 0.4);
}

LibraryFeaturedCard::LibraryFeaturedCard(HistoryEntry entry, bool wide, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_wide(wide)
{
    setObjectName(QStringLiteral("LibraryFeaturedCard"));
    setCursor(Qt::PointingHandCursor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(6);
    column->addWidget(plainTextLabel(QStringLiteral("FROM THE LIBRARY TODAY"), fontPx(11, QFont::Bold), AppColors::primary(), this));
    column->addWidget(plainTextLabel(m_entry.name, fontPx(m_wide ? 26 : 22, QFont::ExtraBold), AppColors::text(), this, true));
    const QString caption = m_entry.caption();
    if (!caption.isEmpty()) {
        column->addWidget(plainTextLabel(caption, fontPx(13), AppColors::textSecondary(), this, true));
    }
    if (!m_entry.summary.isEmpty()) {
        column->addWidget(plainTextLabel(m_entry.summary, fontPx(14), AppColors::text(), this, true));
    }
    column->addStretch(1);
}

void LibraryFeaturedCard::paintEvent(QPaintEvent *)
{
    paintHomeKitBox(this);
}

void LibraryFeaturedCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        pushLibraryRoute(this, m_entry.route());
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
