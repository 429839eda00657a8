#include "features/library/presentation/widgets/library_catalog_rows.h"

#include "constants/bible_translations.h"
#include "features/bible/application/bible_download_store.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/swipe_to_delete.h"
#include "shared/widgets/widget_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kCatalogRowMargin = 20;

QPushButton *translationRowAction(const QString &label, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setObjectName(label);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(13, QFont::DemiBold));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
    button->setPalette(palette);
    return button;
}

QCoro::Task<> removeOfflineCopy(BibleDownloadStore *store, QString translationId)
{
    try {
        co_await store->removeDownload(translationId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleTranslationRow] removing %1 failed: %2").arg(translationId, errorMessage(error)));
    }
}

} // namespace

CatalogNote::CatalogNote(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CatalogNote"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(kCatalogRowMargin, 0, kCatalogRowMargin, 12);
    auto *panel = new OutlinedPanel([] { return AppColors::surface(); }, 12, this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto *mark = new QLabel(panel);
    mark->setPixmap(MaterialIcons::icon(QStringLiteral("info"), toQColor(AppColors::primary()), 18).pixmap(18, 18));
    row->addWidget(mark, 0, Qt::AlignTop);
    m_label = plainTextLabel(text, fontPx(13), AppColors::textSecondary(), panel, true);
    m_label->setObjectName(QStringLiteral("CatalogNoteText"));
    row->addWidget(m_label, 1);
    outer->addWidget(panel);
}

QString CatalogNote::text() const
{
    return m_label->text();
}

CatalogNote *translationOfflineNote(QWidget *parent)
{
    return new CatalogNote(QStringLiteral("Text packs are small and download in seconds. Narrated audio is a separate (much larger) "
                                          "download — see Library → Bible Audio."),
        parent);
}

CatalogNote *bibleAudioInternetNote(QWidget *parent)
{
    return new CatalogNote(QStringLiteral("Audio files are large — you need an internet connection to download, and Wi-Fi is "
                                          "recommended. Once downloaded, Listen works offline."),
        parent);
}

BibleTranslationRow::BibleTranslationRow(const BibleTranslation &translation, BibleDownloadStore &store, std::function<void()> onDownload,
    TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_id(translation.id)
    , m_store(store)
    , m_onDownload(std::move(onDownload))
{
    setObjectName(QStringLiteral("BibleTranslationRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kCatalogRowMargin, 8, kCatalogRowMargin, 8);
    row->setSpacing(12);
    auto *abbreviation = plainTextLabel(translation.label(), fontPx(14, QFont::Bold), AppColors::primary(), this);
    abbreviation->setMinimumWidth(56);
    row->addWidget(abbreviation, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(plainTextLabel(translation.name, fontPx(15, QFont::DemiBold), AppColors::text(), this, true));
    m_status = plainTextLabel(QString(), fontPx(13), AppColors::textMuted(), this, true);
    m_status->setObjectName(QStringLiteral("TranslationStatus"));
    column->addWidget(m_status);
    row->addLayout(column, 1);
    m_ring = new CircularProgress(24, 2.5, this, ticker);
    m_download = translationRowAction(QStringLiteral("Download for offline"), this);
    m_remove = translationRowAction(QStringLiteral("Remove offline copy"), this);
    for (QWidget *control : {static_cast<QWidget *>(m_ring), static_cast<QWidget *>(m_download), static_cast<QWidget *>(m_remove)}) {
        row->addWidget(control, 0, Qt::AlignVCenter);
    }
    connect(m_download, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (m_onDownload) {
                m_onDownload();
            }
        });
    });
    connect(m_remove, &QPushButton::clicked, this,
        [this] { fireAndForget(removeOfflineCopy(&m_store, m_id), QStringLiteral("[BibleTranslationRow] remove")); });
    connect(&m_store, &BibleDownloadStore::changed, this, [this] { runGuarded([this] { refresh(); }); });
    refresh();
}

QString BibleTranslationRow::statusFor(const BibleDownloadStore &store, const QString &translationId)
{
    if (const std::optional<double> progress = store.progressFor(translationId)) {
        return QStringLiteral("Downloading… ") + QString::number(int(std::lround(*progress * 100))) + QStringLiteral("%");
    }
    if (const std::optional<QString> error = store.errorFor(translationId)) {
        return *error + QStringLiteral(" Tap to retry.");
    }
    if (store.isDownloaded(translationId)) {
        return QStringLiteral("Available offline");
    }
    return QStringLiteral("Streams online · download to read offline");
}

QString BibleTranslationRow::statusText() const
{
    return m_status->text();
}

QPushButton *BibleTranslationRow::control() const
{
    if (!m_download->isHidden()) {
        return m_download;
    }
    return m_remove->isHidden() ? nullptr : m_remove;
}

void BibleTranslationRow::refresh()
{
    const std::optional<double> progress = m_store.progressFor(m_id);
    const bool failed = !progress && m_store.errorFor(m_id);
    m_status->setText(statusFor(m_store, m_id));
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, toQColor(failed ? kSwipeDeleteRed : AppColors::textMuted()));
    m_status->setPalette(palette);
    m_ring->setVisible(progress.has_value());
    m_ring->setFraction(progress && *progress > 0 ? progress : std::nullopt);
    const bool kept = !progress && m_store.isDownloaded(m_id);
    m_remove->setVisible(kept);
    m_download->setVisible(!progress && !kept);
}

RingIconButton::RingIconButton(
    const QString &icon, const QString &tooltip, std::optional<double> fraction, TickerProvider *ticker, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_ring(new CircularProgress(30, 2.5, this, ticker))
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setObjectName(tooltip);
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->setGeometry(rect());
    m_ring->setFraction(fraction && *fraction > 0 ? fraction : std::nullopt);
}

void RingIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = 16;
    MaterialIcons::paint(
        painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon, toQColor(AppColors::primary()), side);
}

BibleAudioCatalogList::BibleAudioCatalogList(
    BibleAudioCatalogListActions actions, BibleAudioStorageService *storage, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_storage(storage ? *storage : BibleAudioStorageService::instance())
    , m_ticker(ticker)
    , m_view(new ReaderScrollView(this))
{
    setObjectName(QStringLiteral("BibleAudioCatalogList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("BibleAudioCatalogRows"));
    if (ticker) {
        m_view->setTickerProvider(ticker);
    }
    m_source = std::make_unique<FunctionRowSource>([this] { return int(m_rows.size()); },
        [this](int index) -> std::unique_ptr<ReaderRow> {
            const Row &row = m_rows.at(index);
            return std::make_unique<WidgetRow>(row.bookId.isEmpty() ? buildHeader(row.entry) : buildBook(row));
        });
    m_view->setSources(nullptr, m_source.get());
}

BibleAudioCatalogList::~BibleAudioCatalogList()
{
    m_view->setSources(nullptr, nullptr);
}

void BibleAudioCatalogList::setData(BibleAudioCatalogListData data)
{
    m_data = std::move(data);
    m_rows.clear();
    m_books.clear();
    m_installed.clear();
    for (int i = 0; i < m_data.entries.size(); ++i) {
        const QString &translation = m_data.entries.at(i).translation;
        QList<BibleBookMeta> books = m_data.booksFor ? m_data.booksFor(translation) : QList<BibleBookMeta>();
        int installed = 0;
        for (const BibleBookMeta &book : books) {
            installed += m_storage.isBookInstalled(translation, book.id) ? 1 : 0;
        }
        m_rows.append(Row{i, QString(), {}});
        if (m_data.expanded.contains(translation)) {
            for (const BibleBookMeta &book : books) {
                m_rows.append(Row{i, book.id, book});
            }
        }
        m_books.append(std::move(books));
        m_installed.append(installed);
    }
    m_view->rowsChanged(RowList::centre, 0);
}

QWidget *BibleAudioCatalogList::buildHeader(int entryIndex) const
{
    const BibleAudioCatalogEntry entry = m_data.entries.at(entryIndex);
    const int total = int(m_books.at(entryIndex).size());
    const int installed = m_installed.at(entryIndex);
    const bool expanded = m_data.expanded.contains(entry.translation);
    auto *header = new QWidget(m_view->viewport());
    header->setObjectName(QStringLiteral("BibleAudioTranslationHeader"));
    header->setProperty("translation", entry.translation);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(kCatalogRowMargin, 14, kCatalogRowMargin - 6, 8);
    row->setSpacing(8);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(plainTextLabel(entry.name, fontPx(16, QFont::Bold), AppColors::text(), header, true));
    QStringList credit;
    if (entry.reader && !entry.reader->isEmpty()) {
        credit.append(*entry.reader);
    }
    credit.append(entry.license);
    column->addWidget(plainTextLabel(credit.join(QStringLiteral(" · ")), fontPx(13), AppColors::textSecondary(), header, true));
    auto *count
        = plainTextLabel(QStringLiteral("%1 of %2 books installed").arg(installed).arg(total), fontPx(12), AppColors::textMuted(), header);
    count->setObjectName(QStringLiteral("BooksInstalled"));
    column->addWidget(count);
    row->addLayout(column, 1);

    const BibleAudioCatalogListActions actions = m_actions;
    if (const auto running = m_data.editionProgress.constFind(entry.translation); running != m_data.editionProgress.constEnd()) {
        auto *stop = new RingIconButton(QStringLiteral("stop"), QStringLiteral("Stop downloading"), *running, m_ticker, header);
        QObject::connect(stop, &QAbstractButton::clicked, stop, [actions, entry] { runGuarded([&] { actions.downloadAll(entry); }); });
        row->addWidget(stop, 0, Qt::AlignVCenter);
    } else if (installed < total) {
        auto *all = new RoundIconButton(
            QStringLiteral("download_for_offline"), QStringLiteral("Download all books"), 22, AppColors::primary(),
            [actions, entry] { actions.downloadAll(entry); }, header);
        all->setObjectName(QStringLiteral("Download all books"));
        row->addWidget(all, 0, Qt::AlignVCenter);
    }
    auto *toggle = new RoundIconButton(
        expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
        expanded ? QStringLiteral("Hide books") : QStringLiteral("Show books"), 22, AppColors::textSecondary(),
        [actions, id = entry.translation] { actions.toggle(id); }, header);
    toggle->setObjectName(QStringLiteral("ToggleBooks"));
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    return header;
}

QWidget *BibleAudioCatalogList::buildBook(const Row &row) const
{
    const BibleAudioCatalogEntry entry = m_data.entries.at(row.entry);
    const QString audioId = BibleAudioStorageService::idFor(entry.translation, row.bookId);
    auto *view = new QWidget(m_view->viewport());
    view->setObjectName(QStringLiteral("BibleAudioBookRow"));
    view->setProperty("audioId", audioId);
    auto *line = new QHBoxLayout(view);
    line->setContentsMargins(kCatalogRowMargin + 12, 4, kCatalogRowMargin - 6, 4);
    line->setSpacing(8);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(plainTextLabel(row.book.name, fontPx(14, QFont::DemiBold), AppColors::text(), view));
    column->addWidget(
        plainTextLabel(row.book.chapterCount == 1 ? QStringLiteral("1 chapter") : QStringLiteral("%1 chapters").arg(row.book.chapterCount),
            fontPx(12), AppColors::textMuted(), view));
    line->addLayout(column, 1);
    const BibleAudioCatalogListActions actions = m_actions;
    if (const auto progress = m_data.bookProgress.constFind(audioId); progress != m_data.bookProgress.constEnd()) {
        auto *ring = new CircularProgress(22, 2.5, view, m_ticker);
        ring->setObjectName(QStringLiteral("BookProgress"));
        // Indeterminate until the first share arrives.
        ring->setFraction(*progress > 0 ? std::optional<double>(*progress) : std::nullopt);
        ring->setFixedSize(36, 36);
        line->addWidget(ring, 0, Qt::AlignVCenter);
    } else if (m_storage.isBookInstalled(entry.translation, row.bookId)) {
        auto *remove = new RoundIconButton(
            QStringLiteral("check_circle"), QStringLiteral("Remove download"), 20, AppColors::primary(),
            [actions, entry, id = row.bookId] { actions.remove(entry, id); }, view);
        remove->setObjectName(QStringLiteral("Remove download"));
        line->addWidget(remove, 0, Qt::AlignVCenter);
    } else {
        auto *download = new RoundIconButton(
            QStringLiteral("download"), QStringLiteral("Download"), 20, AppColors::textSecondary(),
            [actions, entry, id = row.bookId] { actions.download(entry, id); }, view);
        download->setObjectName(QStringLiteral("Download"));
        line->addWidget(download, 0, Qt::AlignVCenter);
    }
    return view;
}
