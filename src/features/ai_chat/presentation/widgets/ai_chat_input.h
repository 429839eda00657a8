#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

// The question field inside the input pill: Enter calls the send action (only while
// enabled, and never after a line break was put in), Shift+Enter starts a new line; 1 to
// 4 lines high, a longer text scrolls inside.
class AiChatInputField : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int kMaxLines = 4;

    explicit AiChatInputField(std::function<void()> send, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> m_send;
};

// The bar under the conversation: the rounded text pill (or, listening, the "Listening…"
// pill with a primary border) and the round button beside its last line, which sends
// (at 40 % opacity and inert with blank text or while disabled) or, listening, stops.
class AiChatInput : public QWidget
{
    Q_OBJECT

public:
    AiChatInput(const QString &hint, std::function<void()> send, std::function<void()> stop, QWidget *parent = nullptr);

    AiChatInputField *field() const { return m_field; }
    QAbstractButton *button() const { return m_button; }
    QString text() const;
    // From the panel: replaces the text without a change notice loop.
    void setText(const QString &text);
    void setInputEnabled(bool enabled);
    void setListening(bool listening);
    bool isListening() const { return m_listening; }
    // The send button acts: text that is not blank and the input enabled.
    bool canSend() const;

Q_SIGNALS:
    void textEdited(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshButton();
    void placeButton();
    QRect pillRect() const;

    AiChatInputField *m_field;
    QLabel *m_listeningLabel;
    QAbstractButton *m_button;
    bool m_enabled = true;
    // The field had the focus when a turn disabled it.
    bool m_restoreFocus = false;
    bool m_listening = false;
};
