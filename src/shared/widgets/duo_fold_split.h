#pragma once

#include <QWidget>

#include <functional>
#include <optional>

// A horizontal band across the window where the display folds, in window coordinates.
struct FoldBand
{
    double top = 0;
    double bottom = 0;
};

// Splits a view around a horizontal fold: the top view above the band, an empty gap the
// band's height, the bottom view below; when there is no band, or less than 160 px would
// remain on either side, it shows `child` alone. A Linux window has no band.
class DuoFoldSplit : public QWidget
{
    Q_OBJECT

public:
    using BandQuery = std::function<std::optional<FoldBand>()>;

    // Takes ownership of the three views; `bandQuery` defaults to "no band".
    DuoFoldSplit(QWidget *child, QWidget *topView, QWidget *bottomView, QWidget *parent = nullptr, BandQuery bandQuery = {});

    bool isSplit() const { return m_split; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();

    QWidget *m_child;
    QWidget *m_top;
    QWidget *m_bottom;
    BandQuery m_bandQuery;
    bool m_split = false;
};
