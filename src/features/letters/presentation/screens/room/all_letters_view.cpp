/*
 * Feeds letters to a LazyRowList, either as grid cells or as a padded column, with a loading row
 * at the end while more letters remain. setRows stores the data and resizeEvent watches the window
 * width; both go through fill, which tells the list how many rows there are and how many of those
 * already made it may keep. applyLayout has to run before fill, because fill and the rows read the
 * mode it sets.
 */
#include "features/letters/presentation/screens/room/all_letters_view.h"

#include "features/letters/presentation/screens/room/letter_article_row.h"
#include "features/letters/presentation/widgets/letters_view_kit.h"
#include "shared/state/app_colors.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/lazy_row_list.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A narrow row's card stands inside 20 px at the sides and 6 px below.
QWidget *paddedLetterRow(QWidget *row)
{
    auto *frame = new QWidget;
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 0, 20, 6);
    layout->addWidget(row);
    return frame;
}

// The order counts too: the same letters sorted another way are a different page.
bool sameLetterIds(const QList<Letter> &a, const QList<Letter> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const Letter &x, const Letter &y) { return x.id == y.id; });
}

} // namespace

AllLettersView::AllLettersView(std::function<void(double, double)> onScroll, QWidget *parent)
    : QWidget(parent)
    , m_list(new LazyRowList(this))
{
    setObjectName(QStringLiteral("AllLettersView"));
    m_list->setObjectName(QStringLiteral("AllLettersList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    QScrollBar *bar = m_list->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [bar, onScroll = std::move(onScroll)](int value) {
        // An empty callback is allowed; scroll moves then go unheard.
        if (onScroll) {
            onScroll(double(value), double(bar->maximum()));
        }
    });
}

int AllLettersView::itemCount() const
{
    return m_list->rowCount();
}

bool AllLettersView::hasLoadingRow() const
{
    return m_rows.visibleCount < m_rows.letters.size();
}

void AllLettersView::setRows(Rows rows)
{
    // Compared before `rows` replaces m_rows below. Going from 30 to 60 visible letters of the
    // same 100 keeps rows 0 to 29; row 30, until now the loading row, is made anew as a letter.
    const bool samePage = m_layoutKnown && sameLetterIds(rows.letters, m_rows.letters);
    // The rows before the old loading row show the same letters still.
    const int keep = samePage ? std::min(m_rows.visibleCount, rows.visibleCount) : 0;
    m_rows = std::move(rows);
    if (!m_layoutKnown) {
        applyLayout();
    }
    fill(keep);
}

void AllLettersView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool grid = useDesktopShell(window()->width());
    // A resize within the same mode keeps the rows. Crossing over keeps none, since a column row
    // sits in a padded frame and a grid cell does not.
    if (grid != m_grid || !m_layoutKnown) {
        applyLayout();
        fill(0);
    }
}

void AllLettersView::applyLayout()
{
    m_layoutKnown = true;
    m_grid = useDesktopShell(window()->width());
    const QMarginsF padding
        = m_grid ? shellContentPadding(window()->width(), 0, 20, 12, 20, 12) : shellContentPadding(window()->width(), 0, 0, 12, 0, 12);
    m_list->setContentMargins(padding.toMargins());
    m_list->setGrid(m_grid ? kMaxCellWidth : 0, kCellHeight, kCellGap);
}

void AllLettersView::fill(int keep)
{
    // With 30 of 100 letters visible there are 31 rows, and index 30 is the loading tile. With 100
    // of 100 there are 100 rows, so no index reaches the tile.
    const int count = m_rows.visibleCount + (hasLoadingRow() ? 1 : 0);
    m_list->setRowsKeeping(
        keep, count, [this](int index) { return index == m_rows.visibleCount ? loadingTile() : letterRow(index); },
        m_grid ? kCellHeight : 110, m_grid ? kCellGap : 0);
}

QWidget *AllLettersView::letterRow(int index) const
{
    if (index < 0 || index >= m_rows.letters.size()) {
        return nullptr;
    }
    const Letter &letter = m_rows.letters[index];
    // A letter without an entry passes nullopt, which keeps "no portrait" apart from an empty
    // string.
    const auto portrait = m_rows.portraitsByLetter.constFind(letter.id);
    auto *row
        = new LetterArticleRow(letter, portrait == m_rows.portraitsByLetter.constEnd() ? std::nullopt : std::optional<QString>(*portrait),
            m_rows.topicsByLetter.value(letter.id));
    return m_grid ? static_cast<QWidget *>(row) : paddedLetterRow(row);
}

QWidget *AllLettersView::loadingTile() const
{
    QWidget *tile = lettersLoadingRow();
    tile->setObjectName(QStringLiteral("AllLettersLoadingRow"));
    return tile;
}
