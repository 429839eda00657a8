#pragma once

#include <QWidget>

// A widget whose height follows its width (wrapped or laid-out text, a grid of cards): its
// size hint is its height for its width (`defaultWidth` before it has one), and a resize to
// a width that wants another height asks the layout again, since the layout read the
// height for the previous width. A subclass answers heightForWidth; one that places
// children on a resize does so and then calls this class's resizeEvent.
class HeightForWidthWidget : public QWidget
{
    Q_OBJECT

public:
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    explicit HeightForWidthWidget(int defaultWidth, QWidget *parent = nullptr);

    void resizeEvent(QResizeEvent *event) override;

private:
    int m_defaultWidth;
};
