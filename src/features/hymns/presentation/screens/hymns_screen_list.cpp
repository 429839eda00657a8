// The hymns home's list: the passing hymns by title, 25 at a time with the loading row,
// one column of cards on a narrow window and a grid of tiles on the desktop shell.

#include "features/hymns/presentation/screens/hymns_screen.h"

#include "shared/widgets/circular_progress.h"
#include "shared/widgets/hymn_list_card.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/shell_window.h"

#include <QMargins>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kGridCellWidth = 480;
constexpr int kGridCellHeight = 168;
constexpr int kHymnGridGap = 12;
constexpr int kRowEstimate = 150;

QMargins roundedMargins(const QMarginsF &margins)
{
    return QMargins(qRound(margins.left()), qRound(margins.top()), qRound(margins.right()), qRound(margins.bottom()));
}

} // namespace

// Compares what the state wants shown with what was last set, and touches the scroll view when
// they differ. Builds that change nothing here cost one pass over the ids and make no widgets.
void HymnsScreen::showList()
{
    const QList<Hymn> &passing = m_state->passing();
    const int rows = int(passing.size());
    const int shown = m_state->paging().shownRows(rows);
    const bool loadingRow = m_state->paging().showsSpinner(rows);
    const bool desktop = useDesktopShell(this);
    QStringList ids;
    ids.reserve(rows);
    for (const Hymn &hymn : passing) {
        ids.append(hymn.id);
    }
    // The list counts as the same while the ids, their order and the form match. Going from cards
    // to tiles makes it a new list, because makeHymnRow() wraps its rows differently for each.
    const bool sameList = m_showsList && ids == m_listIds && desktop == m_listDesktop;
    if (sameList && shown == m_listShown && loadingRow == m_listLoadingRow) {
        return;
    }
    if (!m_showsList) {
        // The band goes with the header slot; the list takes the scroll view.
        m_scroll->setHeader(nullptr);
        m_band = nullptr;
        m_scroll->verticalScrollBar()->setValue(0);
    }
    ++m_listBuilds;
    // When paging grows the same list from 25 to 50 rows, keep is min(25, 50) = 25, so the rows
    // already made can stay. For another list it is 0 and all rows are made anew.
    const int keep = sameList ? std::min(m_listShown, shown) : 0;
    // The record is written before the rows are set, because makeHymnRow() reads m_listDesktop to
    // choose the form of a row.
    m_listIds = ids;
    m_listDesktop = desktop;
    m_listShown = shown;
    m_listLoadingRow = loadingRow;
    m_showsList = true;

    m_scroll->setContentMargins(roundedMargins(shellContentPadding(this, 20, 4, 20, 12)));
    if (desktop) {
        m_scroll->setGrid(kGridCellWidth, kGridCellHeight, kHymnGridGap);
    } else {
        m_scroll->setGrid(0, 0, 0);
    }
    const int spacing = desktop ? kHymnGridGap : 0;
    QPointer<HymnsScreen> self(this);
    m_scroll->setRowsKeeping(
        keep, shown, [self](int index) { return self ? self->makeHymnRow(index) : nullptr; }, kRowEstimate, spacing);
    m_scroll->setFooter(loadingRow ? makeLoadingRow() : nullptr);
}

QWidget *HymnsScreen::makeHymnRow(int index)
{
    // Rows are made on demand from the state's present list, which may have become shorter since
    // the count was set. An index outside it gives a blank widget in place of a read past the end.
    const QList<Hymn> &passing = m_state->passing();
    if (index < 0 || index >= passing.size()) {
        return new QWidget;
    }
    // A copy, so that the tap below still has its hymn after the passing list changes.
    const Hymn hymn = passing.at(index);
    HymnListCard::Deps cardDeps;
    cardDeps.playback = m_deps.playback;
    auto *card = new HymnListCard(hymn, m_state->traditionsFor(hymn), m_state->topicIdsFor(hymn), cardDeps);
    QPointer<HymnsScreen> self(this);
    auto *pressable = new InteractiveCard(
        card,
        [self, hymn] {
            if (self) {
                self->playHymn(hymn);
            }
        },
        12, nullptr, m_deps.ticker);
    pressable->setObjectName(QStringLiteral("HymnsListRow"));
    pressable->setAccessibleName(hymn.title);
    // Tiles get their gap from the grid. Cards on a narrow window have a spacing of 0 and carry 10
    // px above and below instead, so two neighbours stand 20 px apart.
    if (m_listDesktop) {
        return pressable;
    }
    auto *slot = new QWidget;
    auto *column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 10, 0, 10);
    column->addWidget(pressable);
    return slot;
}

QWidget *HymnsScreen::makeLoadingRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("HymnsLoadingRow"));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 16, 0, 16);
    auto *ring = new CircularProgress(22, 2.2, row, m_deps.ticker);
    ring->setFixedSize(22, 22);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    return row;
}

QStringList HymnsScreen::shownTitles() const
{
    QStringList titles;
    if (!m_showsList || !showsHeader()) {
        return titles;
    }
    const QList<Hymn> &passing = m_state->passing();
    // The smaller of the two counts is the bound, since the state's list can shrink before the
    // next showList() updates m_listShown.
    for (int i = 0; i < std::min<int>(m_listShown, int(passing.size())); ++i) {
        titles.append(passing.at(i).title);
    }
    return titles;
}

bool HymnsScreen::showsLoadingRow() const
{
    // While the list shows, the footer slot holds the loading row or nothing, so a footer is proof
    // enough.
    return m_showsList && showsHeader() && m_scroll->footer() != nullptr;
}
