#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QToolButton;

// "Find a topic": a 300-wide field over the map with a drop-down of up to eight of the
// cloud's topics, those whose name starts with the text first. Every edit (a cursor move
// too) opens the drop-down and losing focus closes it; Enter picks the first match even
// while it is closed (for an empty field, the topic with the most verses). A pick clears
// the field, gives up the focus and closes before it reports the id.
//
// The widget is wider and, while the drop-down shows, taller than the field by the
// drop-down's shadow: the field's box starts `kShadowReach` from its left edge.
class TopicsMapSearch : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 300;
    static constexpr int kFieldHeight = 38;
    static constexpr int kShadowReach = 24;

    TopicsMapSearch(std::shared_ptr<const TopicCloud> cloud, std::function<void(const QString &topicId)> onPick, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    bool isOpen() const { return m_open; }
    // Whether the drop-down shows, and the ids it lists (none for its empty sentence).
    bool resultsShown() const;
    QStringList shownResultIds() const;
    QString emptyText() const;
    // A listed row in the search's coordinates.
    QRect resultRowRect(int index) const;

    void choose(const QString &topicId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class FieldBox;
    class Results;

    QString query() const;
    void setOpen(bool open);
    void refresh();
    void submit();

    std::shared_ptr<const TopicCloud> m_cloud;
    std::function<void(const QString &)> m_onPick;
    FieldBox *m_box = nullptr;
    QLineEdit *m_field = nullptr;
    QToolButton *m_clear = nullptr;
    Results *m_results = nullptr;
    bool m_open = false;
};
