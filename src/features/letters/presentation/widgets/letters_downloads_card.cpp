/*
 * Shows what letters are kept for offline reading, as a summary card and as a sheet that lists
 * them. Both widgets read the same store and listen to its change signal: the card rewrites its
 * line, the sheet rebuilds its content. Deleting goes through the download service, and the list
 * follows when the store reports the change. Opening a letter goes through a callback that notes
 * the id and closes the sheet; the coroutine that showed the sheet then pushes the reader.
 */
#include "features/letters/presentation/widgets/letters_downloads_card.h"

#include "features/letters/application/letter_download_service.h"
#include "features/letters/domain/letter_download_texts.h"
#include "services/letters/downloaded_letters_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/downloads_card.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_glyph_button.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A store passed in `deps` must outlive the widgets, which keep a plain pointer to it.
DownloadedLettersStore &lettersDownloadsStoreOf(const LettersDownloadsDeps &deps)
{
    return deps.downloads ? *deps.downloads : AppStores::instance().downloadedLetters();
}

QString lettersDownloadsSummary(const DownloadedLettersStore &store)
{
    return LetterDownloadTexts::letterCountText(store.count()) + QStringLiteral(" · ")
        + LetterDownloadTexts::_fmtBytes(store.totalSizeBytes());
}

} // namespace

// --- LettersDownloadsCard ----------------------------------------------------------

LettersDownloadsCard::LettersDownloadsCard(LettersDownloadsDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_downloads(&lettersDownloadsStoreOf(deps))
{
    setObjectName(QStringLiteral("LettersDownloadsCard"));
    // The callback holds a guarded pointer, so a tap that arrives after the card is gone does
    // nothing.
    QPointer<LettersDownloadsCard> self(this);
    m_card = new DownloadsSummaryCard(
        20, true,
        [self] {
            if (self) {
                fireAndForget(showLettersDownloadsSheet(self, self->m_deps), QStringLiteral("LettersDownloadsCard"));
            }
        },
        this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
    connect(m_downloads, &DownloadedRecordsStore::changed, this, &LettersDownloadsCard::refresh);
    // The signal tells of later changes only, so the first state is read here.
    refresh();
}

QString LettersDownloadsCard::line() const
{
    return m_card->line();
}

QSize LettersDownloadsCard::sizeHint() const
{
    return m_card->sizeHint();
}

void LettersDownloadsCard::refresh()
{
    const int count = m_downloads->count();
    // The empty line doubles as the sign for hiding: with no letters kept the card is invisible
    // and takes no room in its parent's layout.
    m_card->setLine(count == 0 ? QString() : lettersDownloadsSummary(*m_downloads) + QStringLiteral(" · available offline"));
    setVisible(!m_card->line().isEmpty());
    updateGeometry();
}

// --- _LettersDownloadsSheet --------------------------------------------------------

_LettersDownloadsSheet::_LettersDownloadsSheet(LettersDownloadsDeps deps, std::function<void(QString)> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
    , m_downloads(&lettersDownloadsStoreOf(deps))
    , m_onOpen(std::move(onOpen))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("LettersDownloadsSheet"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    connect(m_downloads, &DownloadedRecordsStore::changed, this, &_LettersDownloadsSheet::rebuild);
    // Runs before anyone can connect to rebuilt(), so the first build is not heard outside.
    rebuild();
}

// Replaces the whole content with one built from the store's present entries. It runs at
// construction and on each store change, and ends with rebuilt() whether the list or the empty
// text was made.
void _LettersDownloadsSheet::rebuild()
{
    if (m_content) {
        // The change may come from a button inside this very content, so it is deleted later, from
        // the event loop; hiding it at once keeps old and new from showing together.
        m_content->hide();
        m_content->deleteLater();
    }
    // Deletes the layout items only; the widget they refer to is left to deleteLater() above.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item;
    }
    const QList<DownloadedLetter> entries = m_downloads->all();
    m_entries = entries;
    // The old list goes with the old content. Without this reset, heightForWidth() would read a
    // deleted list once the empty text has taken its place.
    m_list = nullptr;
    m_headerLine = lettersDownloadsSummary(*m_downloads);

    m_content = new QWidget(this);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);

    auto *header = new QWidget(m_content);
    m_header = header;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 16, 16, 14);
    headerRow->setSpacing(10);
    headerRow->addWidget(new DownloadsGlyph(QStringLiteral("download_done"), 22, 0, false, header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(plainTextLabel(QStringLiteral("Downloads"), fontPx(17, QFont::ExtraBold), AppColors::text(), header));
    titles->addWidget(plainTextLabel(m_headerLine, fontPx(12), AppColors::textMuted(), header));
    headerRow->addLayout(titles, 1);
    content->addWidget(header);
    auto *divider = new QWidget(m_content);
    divider->setFixedHeight(1);
    fillBackground(divider, AppColors::border());
    content->addWidget(divider);

    if (entries.isEmpty()) {
        QLabel *empty = plainTextLabel(kEmptyText, fontPx(14), AppColors::textMuted(), m_content, true);
        empty->setObjectName(QStringLiteral("LettersDownloadsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(28, 28, 28, 28);
        content->addWidget(empty);
        m_column->addWidget(m_content);
        Q_EMIT rebuilt();
        return;
    }

    // Only the cards that come into view are made: a long list opens as fast as a short one.
    auto *scroll = new LazyRowList(m_content);
    scroll->setObjectName(QStringLiteral("LettersDownloadsList"));
    scroll->setAlwaysScrolls(false);
    scroll->viewport()->setAutoFillBackground(false);
    // 6 above and below each card: 8 + 6 at the top, 24 + 6 at the bottom.
    scroll->setContentMargins(QMargins(16, 2, 16, 18));
    QPointer<_LettersDownloadsSheet> owner(this);
    // The closure keeps its own copy of the entries, so an index asked for later still means the
    // row it meant in this build, whatever the store holds by then.
    const auto build = [owner, entries](int index) -> QWidget * { return owner ? owner->makeRow(entries.at(index)) : nullptr; };
    const int estimate = rowEstimate();
    scroll->setRows(int(entries.size()), build, estimate, kRowSpacing);
    // Transparent over the scaffold colour, and as tall as its cards until the sheet's cap
    // (85 % of the window) makes the list scroll.
    QPalette clear = scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    // The scroll area, its viewport and the inner widget each get the palette, so that none of the
    // three layers covers the sheet's fill.
    scroll->setPalette(clear);
    scroll->viewport()->setPalette(clear);
    scroll->widget()->setPalette(clear);
    m_list = scroll;
    content->addWidget(scroll, 1);
    m_column->addWidget(m_content);
    Q_EMIT rebuilt();
}

// With line heights of 17 and 14 the title counts 2 * 17 * 1.2 = 40.8, so 41, and the line below
// it 16.8, so 17; with padding and the gap that is 12 + 41 + 2 + 17 + 12 = 84. These figures
// mirror the margins, spacing and fonts in makeRow() and must change with them.
int _LettersDownloadsSheet::rowEstimate() const
{
    // A card with a two-line title: the most a card is tall.
    const int title = int(std::ceil(2 * QFontMetricsF(fontPx(14, QFont::Bold)).height() * 1.2));
    const int sub = int(std::ceil(QFontMetricsF(fontPx(12)).height() * 1.2));
    return 12 + title + 2 + sub + 12;
}

int _LettersDownloadsSheet::heightForWidth(int width) const
{
    // Without a list the empty text is showing, and the layout can work out that height by itself.
    if (!m_list || !m_header) {
        return layout()->totalHeightForWidth(width);
    }
    // The cards made so far count at their height, the others at the estimate: the sheet
    // is as tall as its cards, which the sheet's cap (85 % of the window) stops.
    int list = 2 + 18;
    const int estimate = rowEstimate();
    const int rowWidth = std::max(0, width - 32);
    for (int i = 0; i < m_list->rowCount(); ++i) {
        const QWidget *row = m_list->rowAt(i);
        // A null row is one that has not been made yet. A made one is asked at its real width,
        // since its title may wrap there.
        const int height = !row ? estimate : row->hasHeightForWidth() ? row->heightForWidth(rowWidth) : row->sizeHint().height();
        list += height + (i > 0 ? kRowSpacing : 0);
    }
    return m_header->sizeHint().height() + 1 + list;
}

QStringList _LettersDownloadsSheet::rowTitles() const
{
    QStringList titles;
    for (const DownloadedLetter &entry : m_entries) {
        titles.append(titleOf(entry).first);
    }
    return titles;
}

// Gives title and author. Reading the letter can throw, and this is called while rows are built
// and titles listed, so the failure is caught here and costs one entry its title, not the whole
// list.
std::pair<QString, QString> _LettersDownloadsSheet::titleOf(const DownloadedLetter &entry)
{
    try {
        const Letter letter = entry.letter();
        return {letter.title, letter.author};
    } catch (const std::exception &error) {
        // A kept letter whose object no longer reads still shows, by its id, so that it can be removed.
        debugPrint(QStringLiteral("[LettersDownloadsSheet] %1: %2").arg(entry.id(), QString::fromUtf8(error.what())));
        return {entry.id(), QString()};
    }
}

QWidget *_LettersDownloadsSheet::makeRow(const DownloadedLetter &entry)
{
    const auto [title, author] = titleOf(entry);
    QPointer<_LettersDownloadsSheet> self(this);
    auto *surface = new DownloadsSurface(12);
    auto *row = new QHBoxLayout(surface);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    auto *titleLabel = new ElidedTextLabel(title, fontPx(14, QFont::Bold), toQColor(AppColors::text()), 2, 1.2, surface);
    // Both labels let the pointer through, so that a tap on the text reaches the card around them.
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->addWidget(titleLabel);
    auto *sub = new ElidedTextLabel(author + QStringLiteral(" · ") + LetterDownloadTexts::_fmtBytes(entry.sizeBytes), fontPx(12),
        toQColor(AppColors::textMuted()), 1, 1.2, surface);
    sub->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->addWidget(sub);
    row->addLayout(text, 1);
    auto *remove = new HymnGlyphButton(
        QStringLiteral("delete_outline"), 22, [] { return AppColors::textMuted(); }, QStringLiteral("Remove download"), QSize(40, 40),
        surface);
    remove->setObjectName(QStringLiteral("LettersDownloadsRemove"));
    remove->setToolTip(QStringLiteral("Remove download"));
    // The id is copied into the closure, because `entry` is a reference that need not last until
    // the click.
    connect(remove, &QAbstractButton::clicked, this, [self, id = entry.id()] {
        if (self) {
            fireAndForget(self->remove(id), QStringLiteral("LettersDownloadsSheet"));
        }
    });
    row->addWidget(remove, 0, Qt::AlignVCenter);
    auto *card = new InteractiveCard(
        surface,
        [self, id = entry.id()] {
            if (self) {
                self->open(id);
            }
        },
        12);
    card->setAccessibleName(title);
    return card;
}

// The id is taken by value, so the coroutine owns it across the wait. No member is touched after
// the wait, as the sheet may have been closed by then.
Task<> _LettersDownloadsSheet::remove(QString letterId)
{
    LetterDownloadService &service = m_deps.service ? *m_deps.service : LetterDownloadService::instance();
    auto removing = service.deleteDownload(letterId);
    co_await removing;
}

void _LettersDownloadsSheet::open(const QString &letterId)
{
    if (m_onOpen) {
        m_onOpen(letterId);
    }
}

// Runs in two parts around the wait: the tap stores the id and pops the sheet, and the code after
// the wait acts on it. An id left empty means that the sheet was closed without a choice.
Task<> showLettersDownloadsSheet(QWidget *context, LettersDownloadsDeps deps)
{
    QPointer<QWidget> owner(context);
    auto chosen = std::make_shared<QString>();
    // The callback needs the sheet, which does not exist until the callback has been passed to its
    // constructor; this shared slot is filled right after.
    auto sheetRef = std::make_shared<QPointer<QWidget>>();
    auto *sheet = new _LettersDownloadsSheet(deps, [chosen, sheetRef](const QString &letterId) {
        // Only the first tap counts: a second one while the sheet is closing would pop another
        // route.
        if (*sheetRef && chosen->isEmpty()) {
            *chosen = letterId;
            Route::popCurrentOf(*sheetRef);
        }
    });
    *sheetRef = sheet;
    SheetShape shape;
    shape.maxHeightFraction = SheetRoute::kMaxHeightFraction;
    shape.fill = AppColors::scaffold();
    auto showing = SheetHost::show<int>(context, sheet, SheetHost::defaultOptions(), shape);
    co_await showing;
    // The sheet has closed; the reader goes above the letters room.
    if (!chosen->isEmpty() && owner) {
        // The widget that opened the sheet may have gone during the wait, so it is checked through
        // its guarded pointer, and the router is looked up only now.
        if (AppRouter *router = routerOf(owner)) {
            router->push(QStringLiteral("/letters/") + *chosen);
        }
    }
}
