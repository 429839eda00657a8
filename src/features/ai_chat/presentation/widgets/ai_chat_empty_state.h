#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// What an empty conversation shows: a sparkle, "Ask the study assistant anything — or
// start with:", three starter chips whose tap hands their prompt to `pick`, and the line
// on what the answers draw on; centred in the message list, which scrolls it.
class AiChatEmptyState : public QWidget
{
    Q_OBJECT

public:
    struct Starter
    {
        QString label;
        QString prompt;
    };
    static const QList<Starter> &starters();
    static QString invitation();
    static QString groundingText();

    explicit AiChatEmptyState(std::function<void(const QString &prompt)> pick, QWidget *parent = nullptr);

    // The starter chips, in order.
    QList<QWidget *> chips() const { return m_chips; }

    // For the width it has: the list it stands in sizes it by its hint.
    QSize sizeHint() const override;

private:
    QList<QWidget *> m_chips;
};
