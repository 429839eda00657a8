/*
 * Shows the downloaded hymns in two places: a summary card that hides itself when there are none,
 * and the sheet that its tap opens. Both read the same downloads store and redraw on its change
 * signal. The sheet also loads the catalogue in the background and compares versions to find hymns
 * with an update. Its actions are coroutines started from clicks, which hold a guarded pointer
 * where they touch the sheet after a wait, since it may be closed by then. Each rebuild makes the
 * header and the body anew from the store, the catalogue versions and the set of hymns being
 * updated.
 */
#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"

#include "features/hymns/presentation/hymn_playback_actions.h"
#include "models/hymns/hymn_library.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_download_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/downloads_card.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_glyph_button.h"
#include "shared/widgets/hymn_leading_thumb.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// "Update all (N)": a primary pill with the sync icon, in the background colour.
class HymnUpdateAllButton : public QAbstractButton
{
public:
    // The size is fixed from the label once, here; the sheet makes a new button when the number
    // changes.
    HymnUpdateAllButton(const QString &label, QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("HymnUpdateAllButton"));
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(fontPx(12.5, QFont::Bold));
        // Adds up the left padding, icon, gap, text and right padding. A text 90.2 wide gives 12 +
        // 15 + 6 + 90.2 + 12 = 135.2, rounded up to 136.
        return QSize(int(std::ceil(12 + 15 + 6 + metrics.horizontalAdvance(text()) + 12)), 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF pill(rect());
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        const QColor ink = toQColor(AppColors::background());
        MaterialIcons::paint(painter, QRectF(12, 0, 15, height()), QStringLiteral("sync"), ink, 15);
        painter.setFont(fontPx(12.5, QFont::Bold));
        painter.setPen(ink);
        // The text starts at 33, which is 12 + 15 + 6 from sizeHint(). Change the numbers in both
        // places together, or the text will be cut or sit off its place.
        painter.drawText(QRectF(33, 0, width() - 33 - 12, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

DownloadedHymnsStore &hymnDownloadsStoreOf(const HymnDownloadsDeps &deps)
{
    return deps.downloads ? *deps.downloads : AppStores::instance().downloadedHymns();
}

} // namespace

// --- HymnsDownloadsCard ------------------------------------------------------------

HymnsDownloadsCard::HymnsDownloadsCard(HymnDownloadsDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_downloads(&hymnDownloadsStoreOf(deps))
{
    setObjectName(QStringLiteral("HymnsDownloadsCard"));
    // The tap may come from a card that outlives this widget's last use, so it checks the pointer
    // and then passes the same dependencies on; card and sheet thereby read one store.
    QPointer<HymnsDownloadsCard> self(this);
    m_card = new DownloadsSummaryCard(
        22, false,
        [self] {
            if (self) {
                fireAndForget(showHymnDownloadsSheet(self, self->m_deps), QStringLiteral("HymnsDownloadsCard"));
            }
        },
        this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
    connect(m_downloads, &DownloadedRecordsStore::changed, this, &HymnsDownloadsCard::refresh);
    // The signal reports later changes, so the first state has to be read here.
    refresh();
}

QString HymnsDownloadsCard::line() const
{
    return m_card->line();
}

QSize HymnsDownloadsCard::sizeHint() const
{
    return m_card->sizeHint();
}

// An empty line stands for no downloads, and the widget's visibility follows from it. The card
// thus appears with the first download and goes with the last one removed.
void HymnsDownloadsCard::refresh()
{
    const int count = int(m_downloads->all().size());
    m_card->setLine(count == 0 ? QString() : hymnDownloadsCardLine(count, m_downloads->totalSizeBytes()));
    setVisible(!m_card->line().isEmpty());
    // sizeHint() is taken from the inner card, so the layout must be told to ask again after the
    // line changes.
    updateGeometry();
}

// --- HymnDownloadsSheet ------------------------------------------------------------

HymnDownloadsSheet::HymnDownloadsSheet(HymnDownloadsDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_downloads(&hymnDownloadsStoreOf(deps))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("HymnDownloadsSheet"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    connect(m_downloads, &DownloadedRecordsStore::changed, this, &HymnDownloadsSheet::rebuild);
    // The list is built from the store straight away. Versions arrive later through
    // loadVersions(), which rebuilds once more to add the update marks.
    rebuild();
    fireAndForget(loadVersions(), QStringLiteral("HymnDownloadsSheet"));
}

// False until the catalogue has been read, and for a hymn that it does not list. A stored version
// 2 against 3 in the catalogue is an update; equal or newer stored versions are not.
bool HymnDownloadsSheet::hasUpdate(const DownloadedHymn &entry) const
{
    const auto version = m_catalogVersions.constFind(entry.id);
    return version != m_catalogVersions.cend() && entry.version < *version;
}

Task<> HymnDownloadsSheet::loadVersions()
{
    QPointer<HymnDownloadsSheet> self(this);
    HymnDataService &hymns = m_deps.hymns ? *m_deps.hymns : HymnDataService::instance();
    auto loading = hymns.loadCatalog();
    const HymnLibrary catalog = co_await loading;
    // The sheet can be closed while the catalogue loads. From here on members are reached through
    // the guarded pointer, after this check.
    if (!self) {
        co_return;
    }
    for (const Hymn &hymn : catalog.hymns) {
        self->m_catalogVersions.insert(hymn.id, hymn.version);
    }
    self->m_versionsLoaded = true;
    self->rebuild();
}

QString HymnDownloadsSheet::headerLine() const
{
    return m_headerLine;
}

QString HymnDownloadsSheet::updateAllLabel() const
{
    return m_updateAllLabel;
}

QStringList HymnDownloadsSheet::rowTitles() const
{
    return m_rowTitles;
}

bool HymnDownloadsSheet::showsEmptyText() const
{
    return m_rowTitles.isEmpty();
}

// Throws away the header and body and makes them again, while m_column stays. The header line, the
// button label and the row titles are also kept as plain values, which the getters return without
// looking into the widgets.
void HymnDownloadsSheet::rebuild()
{
    // A click on a row's sync button leads through update() back here, so the old widgets are
    // hidden now and deleted later, not while their own signal may still be running. Both pointers
    // are null on the first run.
    for (QWidget *old : {m_header, m_body}) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    // takeAt() hands over the layout item, which must be deleted here. That does not delete the
    // widget inside it.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item;
    }
    const QList<DownloadedHymn> entries = m_downloads->all();
    QList<DownloadedHymn> updatable;
    for (const DownloadedHymn &entry : entries) {
        if (hasUpdate(entry)) {
            updatable.append(entry);
        }
    }
    m_headerLine = hymnCountText(int(entries.size())) + QStringLiteral(" · ") + formatHymnBytes(m_downloads->totalSizeBytes());
    m_updateAllLabel = updatable.isEmpty() ? QString() : QStringLiteral("Update all (%1)").arg(updatable.size());
    // Refilled row by row below. With no entries it stays empty, and showsEmptyText() relies on
    // that.
    m_rowTitles.clear();
    QPointer<HymnDownloadsSheet> self(this);

    // The header.
    m_header = new QWidget(this);
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(20, 16, 16, 14);
    header->setSpacing(10);
    header->addWidget(new DownloadsGlyph(QStringLiteral("download_done"), 22, 0, false, m_header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(plainTextLabel(QStringLiteral("Downloads"), fontPx(17, QFont::ExtraBold), AppColors::text(), m_header));
    titles->addWidget(plainTextLabel(m_headerLine, fontPx(12), AppColors::textMuted(), m_header));
    header->addLayout(titles, 1);
    // The button exists only while something can be updated, so updateAll() is not offered for an
    // empty set.
    if (!updatable.isEmpty()) {
        auto *all = new HymnUpdateAllButton(m_updateAllLabel, m_header);
        connect(all, &QAbstractButton::clicked, this, [self] {
            if (self) {
                fireAndForget(self->updateAll(), QStringLiteral("HymnDownloadsSheet"));
            }
        });
        header->addWidget(all, 0, Qt::AlignVCenter);
    }
    m_column->addWidget(m_header);
    // Made under the header, but adding it to the body's layout below moves it to the body, on
    // both the empty and the filled path.
    auto *divider = new QWidget(m_header);
    divider->setFixedHeight(1);
    fillBackground(divider, AppColors::border());

    // The body.
    if (entries.isEmpty()) {
        m_body = new QWidget(this);
        auto *emptyColumn = new QVBoxLayout(m_body);
        emptyColumn->setContentsMargins(0, 0, 0, 0);
        emptyColumn->addWidget(divider);
        QLabel *empty = plainTextLabel(kEmptyText, fontPx(14), AppColors::textMuted(), m_body, true);
        empty->setObjectName(QStringLiteral("HymnDownloadsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(24, 32, 24, 32);
        emptyColumn->addWidget(empty);
        m_column->addWidget(m_body);
        // Sent on this early return as well as at the end, so a listener hears of every finished
        // rebuild.
        Q_EMIT rebuilt();
        return;
    }
    m_body = new QWidget(this);
    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(divider);
    auto *scroll = plainScrollArea(m_body);
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 8, 16, 24);
    rows->setSpacing(8);
    for (const DownloadedHymn &entry : entries) {
        m_rowTitles.append(entry.title);
        const bool outdated = hasUpdate(entry);
        const bool updating = m_updating.contains(entry.id);

        auto *surface = new DownloadsSurface(12);
        auto *row = new QHBoxLayout(surface);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(10);
        row->addWidget(new HymnLeadingThumb(entry.author.value_or(QString()), entry.traditions, 40, surface), 0, Qt::AlignVCenter);
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        auto *title = new ElidedTextLabel(entry.title, fontPx(14, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, surface);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->addWidget(title);
        QStringList subtitle;
        // The parts are joined with a dot, so a hymn without an author shows its size alone, with
        // no dot in front. The update note comes last and turns the line to the primary colour.
        if (entry.author && !entry.author->isEmpty()) {
            subtitle.append(*entry.author);
        }
        subtitle.append(formatHymnBytes(entry.sizeBytes));
        QString line = subtitle.join(QStringLiteral(" · "));
        if (outdated) {
            line += QStringLiteral(" · Update available");
        }
        auto *sub
            = new ElidedTextLabel(line, fontPx(12), toQColor(outdated ? AppColors::primary() : AppColors::textMuted()), 1, 1.2, surface);
        sub->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->addWidget(sub);
        row->addLayout(text, 1);
        // Asked before outdated, because a hymn being updated can still have its old version in
        // the store. The spinner then stands where the sync button was, and both are 40 × 40, so
        // the row does not shift.
        if (updating) {
            auto *box = new QWidget(surface);
            box->setObjectName(QStringLiteral("HymnDownloadUpdating"));
            box->setFixedSize(40, 40);
            auto *spinner = new CircularProgress(18, 2.4, box);
            // Centres the 18 px ring in the 40 px box: (40 - 18) / 2 = 11.
            spinner->move(11, 11);
            row->addWidget(box);
        } else if (outdated) {
            auto *sync = new HymnGlyphButton(
                QStringLiteral("sync"), 22, [] { return AppColors::primary(); }, QStringLiteral("Update"), QSize(40, 40), surface);
            // The entry is captured by value, since the list it comes from ends with this rebuild.
            connect(sync, &QAbstractButton::clicked, this, [self, entry] {
                if (self) {
                    fireAndForget(self->update(entry), QStringLiteral("HymnDownloadsSheet"));
                }
            });
            row->addWidget(sync);
        }
        auto *remove = new HymnGlyphButton(
            QStringLiteral("delete_outline"), 22, [] { return AppColors::textMuted(); }, QStringLiteral("Remove download"), QSize(40, 40),
            surface);
        connect(remove, &QAbstractButton::clicked, this, [self, id = entry.id] {
            if (self) {
                fireAndForget(self->remove(id), QStringLiteral("HymnDownloadsSheet"));
            }
        });
        row->addWidget(remove);
        // A tap on the row plays the hymn. The labels let the mouse through for this, while the
        // sync and remove buttons handle their own clicks.
        auto *card = new InteractiveCard(
            surface,
            [self, entry] {
                if (self) {
                    self->play(entry);
                }
            },
            12, list);
        card->setAccessibleName(entry.title);
        rows->addWidget(card);
    }
    // Keeps a short list at the top instead of spreading its cards over the height.
    rows->addStretch(1);
    scroll->setWidget(list);
    bodyColumn->addWidget(scroll);
    m_column->addWidget(m_body);
    Q_EMIT rebuilt();
}

// Marks the hymn as updating, downloads it again and clears the mark. The entry is taken by value
// because the coroutine still needs it after the rebuild has replaced the row that started it.
Task<> HymnDownloadsSheet::update(DownloadedHymn entry)
{
    QPointer<HymnDownloadsSheet> self(this);
    HymnDownloadService &service = m_deps.service ? *m_deps.service : HymnDownloadService::instance();
    // Marked before the rebuild, so the row already shows the spinner when the download starts.
    m_updating.insert(entry.id);
    rebuild();
    // Used on success and on failure alike, so a mark does not outlast its download. It does
    // nothing if the sheet has been closed meanwhile.
    const auto finish = [self, id = entry.id] {
        if (self) {
            self->m_updating.remove(id);
            self->rebuild();
        }
    };
    try {
        auto downloading = service.download(entry.id, Clock::system().nowMs(), entry.traditions);
        co_await downloading;
    } catch (...) {
        // After a failure the mark is cleared first, then the error goes on to the caller. If the
        // stored version is still the old one, the rebuilt row offers the sync button again.
        finish();
        throw;
    }
    finish();
}

Task<> HymnDownloadsSheet::updateAll()
{
    // The hymns are collected before the first download, so changes to the store during the waits
    // do not disturb the loop.
    QList<DownloadedHymn> updatable;
    for (const DownloadedHymn &entry : m_downloads->all()) {
        if (hasUpdate(entry)) {
            updatable.append(entry);
        }
    }
    QPointer<HymnDownloadsSheet> self(this);
    for (const DownloadedHymn &entry : updatable) {
        // Asked before each hymn: closing the sheet lets the current download go on but starts no
        // further one.
        if (!self) {
            co_return;
        }
        // A failure leaves this loop, so the hymns after it are not tried.
        auto updating = self->update(entry);
        co_await updating;
    }
}

// Does not rebuild by itself; the row goes when the store sends its change signal, which the
// constructor connected. The id is taken by value, so it stays valid while the coroutine waits.
Task<> HymnDownloadsSheet::remove(QString hymnId)
{
    HymnDownloadService &service = m_deps.service ? *m_deps.service : HymnDownloadService::instance();
    auto removing = service.remove(hymnId);
    co_await removing;
}

// Turns the stored entry back into a hymn and plays or pauses it with the traditions saved beside
// it, so no catalogue is needed here.
void HymnDownloadsSheet::play(const DownloadedHymn &entry)
{
    HymnAudioPlaybackStore *store = m_deps.playback ? m_deps.playback : &AppStores::instance().audio();
    fireAndForget(playOrToggleHymn(this, hymnFromDownload(entry), store, entry.traditions), QStringLiteral("HymnDownloadsSheet"));
}

// Finishes when the sheet's showing ends. The sheet is made without a parent and handed to the
// host; the result of the showing is not used.
Task<> showHymnDownloadsSheet(QWidget *context, HymnDownloadsDeps deps)
{
    auto *sheet = new HymnDownloadsSheet(deps);
    SheetShape shape;
    shape.maxHeightFraction = SheetRoute::kMaxHeightFraction;
    shape.fill = AppColors::scaffold();
    auto showing = SheetHost::show<int>(context, sheet, SheetHost::defaultOptions(), shape);
    co_await showing;
}
