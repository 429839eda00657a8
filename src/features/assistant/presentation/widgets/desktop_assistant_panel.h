#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// The desktop shell's assistant column. Stands in for the study assistant's panel: 380 px
// wide, framed as that panel is, with its close action and no chat yet.
class DesktopAssistantPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 380;

    explicit DesktopAssistantPanel(std::function<void()> onClose, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(kWidth, 400); }
    QToolButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_close;
};
