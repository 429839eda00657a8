#pragma once

#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AiChatConversationsStore;
class QScrollArea;
class QVBoxLayout;
class QueuedRebuild;

// "Past chats": the saved conversations (those with messages, in the store's order,
// newest first) with their message counts. A row makes its conversation current and
// closes the list; its bin deletes it at once, leaving the list open. The list follows
// the store while it is open.
class AiChatConversationMenu : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText = QStringLiteral("No saved chats yet.");
    static constexpr double kMaxHeightShare = 0.6;

    // `roundedBottom` false: the sheet's form, rounded at the top only.
    AiChatConversationMenu(AiChatConversationsStore *store, bool roundedBottom, QWidget *parent = nullptr);
    ~AiChatConversationMenu() override;

    // The rows' conversation ids, in order; none while the empty text shows.
    QStringList rowIds() const { return m_rowIds; }
    bool showsEmptyText() const;
    QScrollArea *scrollArea() const { return m_scroll; }
    // The row's parts, for tests and screen readers: its button and its bin.
    QWidget *rowAt(int index) const;
    QWidget *deleteButtonAt(int index) const;

    // At most kMaxHeightShare of `windowHeight`.
    void setWindowHeight(int windowHeight);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void choose(const QString &id);

    QPointer<AiChatConversationsStore> m_store;
    bool m_roundedBottom;
    std::unique_ptr<QueuedRebuild> m_rebuild;
    QScrollArea *m_scroll;
    QWidget *m_rows;
    QVBoxLayout *m_rowsLayout;
    QWidget *m_empty;
    QStringList m_rowIds;
    QList<QWidget *> m_rowWidgets;
    QList<QWidget *> m_deleteButtons;
    int m_windowHeight = 0;
};

// Opens "Past chats" over `context`'s window: a centred dialog on the desktop layout, a
// sheet from the bottom otherwise. Completes when it closes.
Task<> showAiChatHistory(QPointer<QWidget> context, AiChatConversationsStore *store);
