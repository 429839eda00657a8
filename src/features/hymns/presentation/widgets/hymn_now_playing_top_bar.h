#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

// The now-playing screen's top row: "Collapse" (a downward chevron) and the centred
// title "Now Playing".
class HymnNowPlayingTopBar : public QWidget
{
    Q_OBJECT

public:
    explicit HymnNowPlayingTopBar(std::function<void()> onCollapse, QWidget *parent = nullptr);

    QAbstractButton *collapseButton() const { return m_collapse; }

private:
    QAbstractButton *m_collapse;
};
