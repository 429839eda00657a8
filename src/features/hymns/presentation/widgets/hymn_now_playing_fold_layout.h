#pragma once

#include "shared/widgets/duo_fold_split.h"

#include <QWidget>

#include <functional>

// The now-playing page around a horizontal fold: the single page, or the top bar over
// the sheet above the fold and, below it, the meta bar and the full transport in a
// scroll. The two panes are made only where folds can be reported (given a band query);
// on a Linux window there is none and the single page shows alone.
class HymnNowPlayingFoldLayout : public QWidget
{
    Q_OBJECT

public:
    struct Panes
    {
        std::function<QWidget *()> upper;
        std::function<QWidget *()> lower;
    };

    HymnNowPlayingFoldLayout(QWidget *singlePage, Panes panes = {}, DuoFoldSplit::BandQuery bandQuery = {}, QWidget *parent = nullptr);

    DuoFoldSplit *split() const { return m_split; }

private:
    DuoFoldSplit *m_split;
};
