#pragma once

#include <QWidget>

#include <functional>

class QToolButton;
class WrapLabel;

// A failed turn in the conversation: its notice beside a cloud-off icon on a full-width
// surface card, and "Try again" under it unless the notice is one that asks the user to
// sign in again or to make an account.
class AiChatErrorCard : public QWidget
{
    Q_OBJECT

public:
    AiChatErrorCard(const QString &message, std::function<void()> retry, QWidget *parent = nullptr);

    QString message() const;
    // Null when the notice offers no retry.
    QToolButton *retryButton() const { return m_retry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WrapLabel *m_text = nullptr;
    QToolButton *m_retry = nullptr;
};
