#pragma once

#include <QWidget>

#include <functional>

class AiChatPanel;
class QAbstractButton;

// The desktop shell's assistant column: the study assistant's panel in a 380 px strip on
// the scaffold colour, framed as the shell's right-hand columns are (a floating card with
// a theme gradient, else a left border), no handle, no screen context. Its close runs
// `onClose`, which clears the shell's flag; the shell makes the panel when the flag is set
// and destroys it when it clears, so reopening shows the store's current conversation.
class DesktopAssistantPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 380;

    explicit DesktopAssistantPanel(std::function<void()> onClose, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(kWidth, 400); }
    AiChatPanel *panel() const { return m_panel; }
    QAbstractButton *closeButton() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AiChatPanel *m_panel;
};
