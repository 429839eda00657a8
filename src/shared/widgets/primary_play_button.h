#pragma once

#include <QAbstractButton>

// A round play or pause button: a disc of the primary colour with the icon in an ink
// legible on it; its name (and, when asked, its tooltip) is "Play" or "Pause".
class PrimaryPlayButton : public QAbstractButton
{
    Q_OBJECT

public:
    PrimaryPlayButton(int diameter, int iconSize, bool withTooltip, QWidget *parent = nullptr);
    void setPlaying(bool playing);
    bool playing() const { return m_playing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_iconSize;
    bool m_withTooltip;
    bool m_playing = false;
};
