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
#include <QPointer>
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
    mark->setPixmap(MaterialIcons::icon(QStringLiteral("info_outline"), toQColor(AppColors::primary()), 18).pixmap(18, 18));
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
    , m_ticker(ticker)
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
    m_control = translationRowAction(QStringLiteral("Download for offline"), this);
    row->addWidget(m_control, 0, Qt::AlignVCenter);
    connect(m_control, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (m_store.progressFor(m_id)) {
                return;
            }
            if (m_store.isDownloaded(m_id)) {
                fireAndForget(removeOfflineCopy(&m_store, m_id), QStringLiteral("[BibleTranslationRow] remove"));
            } else if (m_onDownload) {
                m_onDownload();
            }
        });
    });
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
    return m_control->isHidden() ? nullptr : m_control;
}

void BibleTranslationRow::refresh()
{
    const std::optional<double> progress = m_store.progressFor(m_id);
    const bool failed = !progress && m_store.errorFor(m_id);
    m_status->setText(statusFor(m_store, m_id));
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, toQColor(failed ? kSwipeDeleteRed : AppColors::textMuted()));
    m_status->setPalette(palette);
    if (progress && !m_ring) {
        // Made on the first download: most rows never show one.
        m_ring = new CircularProgress(24, 2.5, this, m_ticker);
        static_cast<QHBoxLayout *>(layout())->insertWidget(layout()->count() - 1, m_ring, 0, Qt::AlignVCenter);
    }
    if (m_ring) {
        m_ring->setVisible(progress.has_value());
        m_ring->setFraction(progress && *progress > 0 ? progress : std::nullopt);
    }
    const QString label = m_store.isDownloaded(m_id) ? QStringLiteral("Remove offline copy") : QStringLiteral("Download for offline");
    m_control->setText(label);
    m_control->setObjectName(label);
    m_control->setVisible(!progress);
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

namespace {

// A row's trailing control, replaced only when its kind changes: a progress tick only
// moves the ring.
class CatalogTrailingSlot
{
public:
    enum class Kind { none, ring, primary, secondary };

    explicit CatalogTrailingSlot(QHBoxLayout *row)
        : m_row(row)
    { }

    // Shows `kind`, made by `make` when it is not shown already; answers the widget shown.
    QWidget *show(Kind kind, const std::function<QWidget *()> &make)
    {
        if (kind == m_kind && m_widget) {
            return m_widget;
        }
        delete m_widget;
        m_widget = nullptr;
        m_kind = kind;
        if (kind != Kind::none) {
            m_widget = make();
            m_row->insertWidget(m_row->count() - m_after, m_widget, 0, Qt::AlignVCenter);
            // A control made while its row shows is not shown with it.
            m_widget->show();
        }
        return m_widget;
    }
    // Controls after this slot in the row (the expand toggle).
    void setAfter(int count) { m_after = count; }

private:
    QHBoxLayout *m_row;
    Kind m_kind = Kind::none;
    QPointer<QWidget> m_widget;
    int m_after = 0;
};

class AudioBookRowView : public QWidget
{
public:
    AudioBookRowView(const BibleAudioCatalogEntry &entry, const BibleBookMeta &book, const BibleAudioCatalogListActions &actions,
        TickerProvider *ticker, QWidget *parent)
        : QWidget(parent)
        , m_entry(entry)
        , m_bookId(book.id)
        , m_actions(actions)
        , m_ticker(ticker)
    {
        setObjectName(QStringLiteral("BibleAudioBookRow"));
        setProperty("audioId", BibleAudioStorageService::idFor(entry.translation, book.id));
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(kCatalogRowMargin + 12, 4, kCatalogRowMargin - 6, 4);
        line->setSpacing(8);
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        column->addWidget(plainTextLabel(book.name, fontPx(14, QFont::DemiBold), AppColors::text(), this));
        column->addWidget(
            plainTextLabel(book.chapterCount == 1 ? QStringLiteral("1 chapter") : QStringLiteral("%1 chapters").arg(book.chapterCount),
                fontPx(12), AppColors::textMuted(), this));
        line->addLayout(column, 1);
        m_trailing = std::make_unique<CatalogTrailingSlot>(line);
    }

    void apply(std::optional<double> progress, bool installed)
    {
        using Kind = CatalogTrailingSlot::Kind;
        if (progress) {
            auto *ring = static_cast<CircularProgress *>(m_trailing->show(Kind::ring, [this] {
                auto *made = new CircularProgress(22, 2.5, this, m_ticker);
                made->setObjectName(QStringLiteral("BookProgress"));
                made->setFixedSize(36, 36);
                return made;
            }));
            // Indeterminate until the first share arrives.
            ring->setFraction(*progress > 0 ? progress : std::nullopt);
            return;
        }
        const BibleAudioCatalogListActions actions = m_actions;
        const BibleAudioCatalogEntry entry = m_entry;
        const QString id = m_bookId;
        if (installed) {
            m_trailing->show(Kind::primary, [&] {
                auto *remove = new RoundIconButton(
                    QStringLiteral("check_circle"), QStringLiteral("Remove download"), 20, AppColors::primary(),
                    [actions, entry, id] { actions.remove(entry, id); }, this);
                remove->setObjectName(QStringLiteral("Remove download"));
                return remove;
            });
            return;
        }
        m_trailing->show(Kind::secondary, [&] {
            auto *download = new RoundIconButton(
                QStringLiteral("file_download"), QStringLiteral("Download"), 20, AppColors::textSecondary(),
                [actions, entry, id] { actions.download(entry, id); }, this);
            download->setObjectName(QStringLiteral("Download"));
            return download;
        });
    }

private:
    BibleAudioCatalogEntry m_entry;
    QString m_bookId;
    BibleAudioCatalogListActions m_actions;
    TickerProvider *m_ticker;
    std::unique_ptr<CatalogTrailingSlot> m_trailing;
};

class AudioEditionHeaderView : public QWidget
{
public:
    AudioEditionHeaderView(const BibleAudioCatalogEntry &entry, bool expanded, const BibleAudioCatalogListActions &actions,
        TickerProvider *ticker, QWidget *parent)
        : QWidget(parent)
        , m_entry(entry)
        , m_actions(actions)
        , m_ticker(ticker)
    {
        setObjectName(QStringLiteral("BibleAudioTranslationHeader"));
        setProperty("translation", entry.translation);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(kCatalogRowMargin, 14, kCatalogRowMargin - 6, 8);
        row->setSpacing(8);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(plainTextLabel(entry.name, fontPx(16, QFont::Bold), AppColors::text(), this, true));
        QStringList credit;
        if (entry.reader && !entry.reader->isEmpty()) {
            credit.append(*entry.reader);
        }
        credit.append(entry.license);
        column->addWidget(plainTextLabel(credit.join(QStringLiteral(" · ")), fontPx(13), AppColors::textSecondary(), this, true));
        m_count = plainTextLabel(QString(), fontPx(12), AppColors::textMuted(), this);
        m_count->setObjectName(QStringLiteral("BooksInstalled"));
        column->addWidget(m_count);
        row->addLayout(column, 1);
        auto *toggle = new RoundIconButton(
            expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
            expanded ? QStringLiteral("Hide books") : QStringLiteral("Show books"), 22, AppColors::textSecondary(),
            [actions, id = entry.translation] { actions.toggle(id); }, this);
        toggle->setObjectName(QStringLiteral("ToggleBooks"));
        row->addWidget(toggle, 0, Qt::AlignVCenter);
        m_trailing = std::make_unique<CatalogTrailingSlot>(row);
        m_trailing->setAfter(1);
    }

    void apply(int installed, int total, std::optional<double> editionProgress)
    {
        using Kind = CatalogTrailingSlot::Kind;
        m_count->setText(QStringLiteral("%1 of %2 books installed").arg(installed).arg(total));
        const BibleAudioCatalogListActions actions = m_actions;
        const BibleAudioCatalogEntry entry = m_entry;
        if (editionProgress) {
            auto *stop = static_cast<RingIconButton *>(m_trailing->show(Kind::ring, [&] {
                auto *made
                    = new RingIconButton(QStringLiteral("stop"), QStringLiteral("Stop downloading"), editionProgress, m_ticker, this);
                QObject::connect(
                    made, &QAbstractButton::clicked, made, [actions, entry] { runGuarded([&] { actions.downloadAll(entry); }); });
                return made;
            }));
            stop->ring()->setFraction(*editionProgress > 0 ? editionProgress : std::nullopt);
            return;
        }
        if (installed < total) {
            m_trailing->show(Kind::primary, [&] {
                auto *all = new RoundIconButton(
                    QStringLiteral("download_for_offline"), QStringLiteral("Download all books"), 22, AppColors::primary(),
                    [actions, entry] { actions.downloadAll(entry); }, this);
                all->setObjectName(QStringLiteral("Download all books"));
                return all;
            });
            return;
        }
        m_trailing->show(Kind::none, {});
    }

private:
    BibleAudioCatalogEntry m_entry;
    BibleAudioCatalogListActions m_actions;
    TickerProvider *m_ticker;
    QLabel *m_count;
    std::unique_ptr<CatalogTrailingSlot> m_trailing;
};

} // namespace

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
            QWidget *view = buildRow(index);
            m_views.insert(index, view);
            return std::make_unique<WidgetRow>(view);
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
    QList<Row> rows;
    m_books.clear();
    m_installed.clear();
    for (int i = 0; i < m_data.entries.size(); ++i) {
        const QString &translation = m_data.entries.at(i).translation;
        QList<BibleBookMeta> books = m_data.booksFor ? m_data.booksFor(translation) : QList<BibleBookMeta>();
        int installed = 0;
        for (const BibleBookMeta &book : books) {
            installed += m_storage.isBookInstalled(translation, book.id) ? 1 : 0;
        }
        rows.append(Row{i, QString(), {}});
        if (m_data.expanded.contains(translation)) {
            for (const BibleBookMeta &book : books) {
                rows.append(Row{i, book.id, book});
            }
        }
        m_books.append(std::move(books));
        m_installed.append(installed);
    }
    const bool sameRows = m_built && rows.size() == m_rows.size() && m_entryIds == entryIds()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(),
            [](const Row &a, const Row &b) { return a.entry == b.entry && a.bookId == b.bookId; });
    m_rows = std::move(rows);
    m_entryIds = entryIds();
    if (sameRows) {
        // Only states changed (a progress tick, an install): the rows built or kept aside
        // take them in place.
        for (auto it = m_views.cbegin(); it != m_views.cend(); ++it) {
            if (it.value()) {
                applyRow(it.key(), it.value());
            }
        }
        return;
    }
    m_built = true;
    m_views.clear();
    m_view->rowsChanged(RowList::centre, 0);
}

QStringList BibleAudioCatalogList::entryIds() const
{
    QStringList ids;
    for (const BibleAudioCatalogEntry &entry : m_data.entries) {
        ids.append(entry.id + QLatin1Char('/') + entry.translation + (m_data.expanded.contains(entry.translation) ? "+" : "-"));
    }
    return ids;
}

QWidget *BibleAudioCatalogList::buildRow(int index) const
{
    const Row &row = m_rows.at(index);
    const BibleAudioCatalogEntry &entry = m_data.entries.at(row.entry);
    QWidget *view = row.bookId.isEmpty()
        ? static_cast<QWidget *>(
            new AudioEditionHeaderView(entry, m_data.expanded.contains(entry.translation), m_actions, m_ticker, m_view->viewport()))
        : static_cast<QWidget *>(new AudioBookRowView(entry, row.book, m_actions, m_ticker, m_view->viewport()));
    applyRow(index, view);
    return view;
}

void BibleAudioCatalogList::applyRow(int index, QWidget *view) const
{
    const Row &row = m_rows.at(index);
    const QString &translation = m_data.entries.at(row.entry).translation;
    if (row.bookId.isEmpty()) {
        const auto running = m_data.editionProgress.constFind(translation);
        static_cast<AudioEditionHeaderView *>(view)->apply(m_installed.at(row.entry), int(m_books.at(row.entry).size()),
            running != m_data.editionProgress.constEnd() ? std::optional<double>(*running) : std::nullopt);
        return;
    }
    const auto progress = m_data.bookProgress.constFind(BibleAudioStorageService::idFor(translation, row.bookId));
    static_cast<AudioBookRowView *>(view)->apply(
        progress != m_data.bookProgress.constEnd() ? std::optional<double>(*progress) : std::nullopt,
        m_storage.isBookInstalled(translation, row.bookId));
}
