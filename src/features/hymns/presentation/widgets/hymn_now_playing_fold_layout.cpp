/*
 * Hands the now-playing page to a DuoFoldSplit that fills this widget, with two more panes when
 * there is a band query. The pane factories run during construction; without a band query they are
 * not called and the split gets null panes.
 */
#include "features/hymns/presentation/widgets/hymn_now_playing_fold_layout.h"

#include "shared/widgets/plain_scroll_area.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The lower pane: the given view centred in a vertical scroll, 20 px at the sides, 8
// above and 16 below.
QWidget *foldLowerPane(QWidget *content)
{
    auto *area = plainScrollArea(nullptr);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(20, 8, 20, 16);
    // The stretches above and below share the spare height, which centres short content; taller
    // content leaves them none.
    column->addStretch();
    column->addWidget(content);
    column->addStretch();
    setPlainScrollContent(area, holder);
    return area;
}

} // namespace

HymnNowPlayingFoldLayout::HymnNowPlayingFoldLayout(QWidget *singlePage, Panes panes, DuoFoldSplit::BandQuery bandQuery, QWidget *parent)
    : QWidget(parent)
{
    QWidget *upper = nullptr;
    QWidget *lower = nullptr;
    if (bandQuery) {
        upper = panes.upper ? panes.upper() : nullptr;
        lower = panes.lower ? foldLowerPane(panes.lower()) : nullptr;
    }
    m_split = new DuoFoldSplit(singlePage, upper, lower, this, std::move(bandQuery));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_split);
}
