/*
 * Runs a full page that lists what is installed and lets the user search it, with the contents
 * supplied by a subclass through fetch, refilter and makeCard. load awaits fetch, takes the result
 * in and calls rebuild; typing reaches refresh after a delay, and scrolling goes to m_paging,
 * whose callback is rebuild again. rebuild alone decides between spinner, message and list, from
 * m_loading, m_hasItems and the number of matches. The scheduler is held by reference and has to
 * outlive the page.
 */
#include "shared/widgets/installed_pick_page.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The search field's box: the surface colour, the border colour, corners of 12, and the
// search icon at its start.
class PickSearchBox : public QWidget
{
public:
    PickSearchBox(double iconSize, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_iconSize(iconSize)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface()), 12);
        MaterialIcons::paint(
            painter, QRectF(12, 0, m_iconSize, height()), QStringLiteral("search"), toQColor(AppColors::textMuted()), m_iconSize);
    }

private:
    double m_iconSize;
};

QLabel *pickMessage(QWidget *parent)
{
    QLabel *label = plainTextLabel(QString(), fontPx(14), AppColors::textMuted(), parent, true);
    label->setAlignment(Qt::AlignCenter);
    label->setContentsMargins(24, 24, 24, 24);
    return label;
}

} // namespace

InstalledPickPage::InstalledPickPage(Look look, QString caption, Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_look(std::move(look))
    , m_scheduler(scheduler)
    , m_search(new QLineEdit)
    , m_searchBox(new PickSearchBox(m_look.searchIconSize))
    , m_column(new QVBoxLayout(this))
    , m_captionLabel(nullptr)
    , m_empty(nullptr)
    , m_spinner(new CircularProgress(36, 3))
    , m_scroll(new QScrollArea)
    , m_rowsHost(new QWidget)
    , m_rows(new QVBoxLayout(m_rowsHost))
{
    // The look argument was moved into m_look in the initialiser list, so only m_look may be read
    // from here on.
    setObjectName(m_look.objectName);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::scaffold()));
    palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    setPalette(palette);
    m_paging = std::make_unique<ScrollPaging>(m_scheduler, m_look.paging, [this] { rebuild(); });

    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(new PageHeader(m_look.title, 20));

    auto *searchRow = new QHBoxLayout(m_searchBox);
    // The left margin clears the icon: painted from 12 at the default size of 20 it ends at 32, 8
    // pixels before the text. A larger searchIconSize eats into that gap.
    searchRow->setContentsMargins(40, 0, 4, 0);
    m_search->setObjectName(m_look.objectName + QStringLiteral("Search"));
    m_search->setPlaceholderText(m_look.searchHint);
    m_search->setFrame(false);
    m_search->setFont(fontPx(14));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(toQColor(AppColors::text()).name()));
    QPalette fieldPalette = m_search->palette();
    fieldPalette.setColor(QPalette::PlaceholderText, toQColor(AppColors::textMuted()));
    m_search->setPalette(fieldPalette);
    m_search->setMinimumHeight(44);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(new SearchClearButton(m_search, {}, 18));
    auto *searchMargin = new QVBoxLayout;
    searchMargin->setContentsMargins(20, 4, 20, 8);
    searchMargin->addWidget(m_searchBox);
    m_column->addLayout(searchMargin);

    m_captionLabel = plainTextLabel(caption, fontPx(12), AppColors::textMuted(), this, true);
    m_captionLabel->setContentsMargins(20, 4, 20, 0);
    m_column->addWidget(m_captionLabel);

    m_empty = pickMessage(this);
    // Message, spinner and list have the same stretch, and rebuild leaves just one of them
    // visible, so that one gets all the height left over.
    m_column->addWidget(m_empty, 1);
    m_column->addWidget(m_spinner, 1, Qt::AlignCenter);

    m_rows->setContentsMargins(20, 8, 20, 24);
    m_rows->setSpacing(0);
    // This stretch stays the last item: it pushes a short list to the top, clearRows stops in
    // front of it, and rebuild inserts rows before it.
    m_rows->addStretch(1);
    m_scroll->setWidget(m_rowsHost);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the background fill on. Without the fill the page's own
    // colour shows behind the cards.
    m_rowsHost->setAutoFillBackground(false);
    m_column->addWidget(m_scroll, 1);

    connect(m_search, &QLineEdit::textChanged, this, &InstalledPickPage::onSearchChanged);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &InstalledPickPage::onScroll);
    // New rows or a resize move the end of the list without moving the scroll value, so the range
    // is watched as well.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &InstalledPickPage::onScroll);
}

InstalledPickPage::~InstalledPickPage()
{
    m_scheduler.cancel(m_debounce);
}

void InstalledPickPage::setFilterRow(QWidget *row)
{
    if (m_filterRow) {
        m_filterRow->deleteLater();
        m_filterRow->hide();
    }
    m_filterRow = row;
    if (row) {
        // Under the search box, above the caption.
        m_column->insertWidget(m_column->indexOf(m_captionLabel), row);
        // Asked relative to the page, so the answer is right even while the page itself is not on
        // screen.
        row->setVisible(m_searchBox->isVisibleTo(this));
    }
}

// Kept out of the constructor because load calls the pure virtual fetch, which needs the finished
// subclass. m_loading starts true, so this first rebuild shows the spinner.
void InstalledPickPage::startLoading()
{
    rebuild();
    fireAndForget(load(), QStringLiteral("InstalledPickPage"));
}

// m_loading is not set again, so the spinner does not come back; the present rows stay until the
// new load ends in rebuild.
void InstalledPickPage::reload()
{
    m_paging->reset();
    fireAndForget(load(), QStringLiteral("InstalledPickPage"));
}

void InstalledPickPage::refresh()
{
    m_paging->reset();
    rebuild();
}

Task<> InstalledPickPage::load()
{
    QPointer<InstalledPickPage> self(this);
    // If load 1 is still running when reload starts load 2, the counter stands at 2. Load 1 then
    // finds 1 != 2 when it ends and leaves without calling its take, so its data is never stored.
    const int generation = ++m_loadGeneration;
    std::function<bool()> take;
    try {
        auto fetching = fetch();
        take = co_await fetching;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[%1] library unavailable: %2").arg(m_look.objectName, errorMessage(error)));
    }
    // Only the newest load may fill the page: an older one finishing late is stale.
    if (!self || generation != self->m_loadGeneration) {
        co_return;
    }
    // take is empty when fetch threw, and the page then counts as having nothing installed.
    // Storing happens inside take, so it has to run before rebuild asks for the matches.
    self->m_hasItems = take ? take() : false;
    self->m_loading = false;
    self->rebuild();
}

void InstalledPickPage::onSearchChanged()
{
    m_scheduler.cancel(m_debounce);
    QPointer<InstalledPickPage> self(this);
    // With a debounce of 350 ms, keystrokes at 0, 100 and 200 ms lead to a single refresh at about
    // 550 ms. m_debounce goes back to 0 once the timer has fired, which marks that none is
    // pending.
    m_debounce = m_scheduler.schedule(m_look.debounce, [self] {
        if (!self) {
            return;
        }
        self->m_debounce = 0;
        self->m_query = self->m_search->text().trimmed();
        self->refresh();
    });
}

void InstalledPickPage::onScroll()
{
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // The loading row exists only while more matches remain, so without it there is no further
    // page to ask for. A maximum of 0 means there is nothing to scroll.
    if (!m_loadingRow || bar->maximum() <= 0) {
        return;
    }
    m_paging->onScroll(ScrollPaging::ScrollPosition{double(bar->value()), double(bar->maximum())});
}

int InstalledPickPage::visibleCount() const
{
    return m_paging->visibleCount();
}

// Empties the list down to its closing stretch. Deletion is deferred because a rebuild may start
// from inside one of these widgets; hiding them takes them off the page in the meantime. The
// loading row is among them, so its pointer is cleared too.
void InstalledPickPage::clearRows()
{
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        if (QWidget *widget = item->widget()) {
            widget->deleteLater();
            widget->hide();
        }
        delete item;
    }
    m_loadingRow = nullptr;
}

void InstalledPickPage::rebuild()
{
    // Counted before the early returns, so passes that end in the spinner or a message count as
    // well.
    ++m_rebuilds;
    clearRows();
    m_spinner->setVisible(m_loading);
    const bool showsSearch = !m_loading && m_hasItems;
    m_searchBox->setVisible(showsSearch);
    m_captionLabel->setVisible(showsSearch);
    if (m_filterRow) {
        m_filterRow->setVisible(showsSearch);
    }
    if (m_loading) {
        m_empty->hide();
        m_scroll->hide();
        return;
    }
    // Has to run before makeCard, whose index refers to the matches worked out here. With nothing
    // installed the subclass is not asked at all.
    const int matches = m_hasItems ? refilter() : 0;
    if (!m_hasItems || matches == 0) {
        m_empty->setText(m_hasItems ? m_look.noneMatch : m_look.noneInstalled);
        m_empty->show();
        m_scroll->hide();
        return;
    }
    m_empty->hide();
    m_scroll->show();
    const int shown = m_paging->shownRows(matches);
    for (int i = 0; i < shown; ++i) {
        auto *slot = new QWidget(m_rowsHost);
        auto *slotLayout = new QVBoxLayout(slot);
        // The 8 pixels between cards come from this bottom margin, as the rows' layout has no
        // spacing. The last card has it too, on top of the list's own 24.
        slotLayout->setContentsMargins(0, 0, 0, 8);
        slotLayout->addWidget(makeCard(i, slot));
        m_rows->insertWidget(m_rows->count() - 1, slot);
    }
    if (m_paging->showsSpinner(matches)) {
        m_loadingRow = new QWidget(m_rowsHost);
        m_loadingRow->setObjectName(m_look.objectName + QStringLiteral("LoadingRow"));
        auto *spinnerRow = new QHBoxLayout(m_loadingRow);
        spinnerRow->setContentsMargins(0, 16, 0, 16);
        spinnerRow->addWidget(new CircularProgress(22, 2.2, m_loadingRow), 0, Qt::AlignCenter);
        m_rows->insertWidget(m_rows->count() - 1, m_loadingRow);
    }
}

QString InstalledPickPage::emptyText() const
{
    return m_empty->isVisibleTo(this) ? m_empty->text() : QString();
}
