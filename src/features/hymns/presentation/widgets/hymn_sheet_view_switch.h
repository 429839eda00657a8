#pragma once

#include "features/hymns/application/hymn_sheet_view.h"

#include <QList>
#include <QWidget>

#include <functional>

class AnimationController;
class TickerProvider;

// The pill that switches a hymn sheet between its faces: equal segments with the faces'
// labels, a thumb in the accent behind the chosen one that slides over 220 ms when the
// choice changes (and stands still when first shown or offered other faces). A click on
// another segment calls `onSelect`. With no faces it shows nothing; one face still draws
// the pill and its thumb.
class HymnSheetViewSwitch : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPillHeight = 32;

    HymnSheetViewSwitch(QList<HymnSheetView> views, HymnSheetView selected, std::function<void(HymnSheetView)> onSelect,
        TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~HymnSheetViewSwitch() override;

    void setViews(QList<HymnSheetView> views, HymnSheetView selected);
    void setSelected(HymnSheetView selected);

    const QList<HymnSheetView> &views() const { return m_views; }
    HymnSheetView selected() const { return m_selected; }
    // The thumb's segment index now (a real while it slides).
    double thumbPosition() const;
    QRectF thumbRect() const;
    QRectF segmentRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int indexOf(HymnSheetView view) const;

    QList<HymnSheetView> m_views;
    HymnSheetView m_selected;
    std::function<void(HymnSheetView)> m_onSelect;
    AnimationController *m_thumb;
    double m_from = 0;
    double m_to = 0;
};
