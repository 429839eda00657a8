#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

// Above the assistant's input while it holds a YouTube link: a play mark, "Summarize this
// video into your Journal?" over what the summary gives, a filled "Summarize" pill and a
// close button.
class AiChatYoutubeChip : public QWidget
{
    Q_OBJECT

public:
    AiChatYoutubeChip(std::function<void()> onSummarize, std::function<void()> onClose, QWidget *parent = nullptr);

    QString promptText() const;
    QAbstractButton *summarizeButton() const { return m_summarize; }
    QAbstractButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_prompt;
    QAbstractButton *m_summarize;
    QAbstractButton *m_close;
};
