#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;
class TickerProvider;

// The body of a catalogue page under its header, one state at a time: a centred ring (36
// across, stroke 3) while the catalogue loads, the message of catalogBodyMessage when
// there is nothing to list, else the page's own list.
class CatalogPageBody : public QWidget
{
    Q_OBJECT

public:
    explicit CatalogPageBody(TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    // The page's list, made with this body as its parent; once, before anything shows.
    void setList(QWidget *list);
    // While `loading` the ring shows; else the last message goes and, with `error` set or
    // the catalogue `empty`, a new one shows (`emptyText` or the failure, its label named
    // `objectName`). True when neither: the caller fills its list, then calls showList.
    bool showState(bool loading, const std::optional<QString> &error, bool empty, const QString &emptyText, const QString &messageName);
    void showList();

    // The message's label; null while the ring or the list shows.
    QLabel *message() const { return m_message; }

private:
    QStackedLayout *m_stack;
    QWidget *m_ring;
    QWidget *m_list = nullptr;
    QWidget *m_messageBox = nullptr;
    QLabel *m_message = nullptr;
};
