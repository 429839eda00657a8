#pragma once

#include "services/topics/topic_scripture_queries.h"
#include "utils/color.h"

#include <QPointer>
#include <QWidget>

class AppRouter;
class QAbstractButton;
class QVBoxLayout;

// The Scripture tab of a topic: where its verses come from ("Confession proof-texts",
// "Cited by the Reformers", "Cited in your scan's letters", "AI-suggested"), 14 chips a
// group until one group's "+N more" opens them all, or, switched to "by book", how they fall
// over the books.
// A chip replaces the location with the reader at the verse, flashing it.
class TopicScriptureSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kChipsPerGroup = 14;

    // Without `router` the view's own router is asked.
    TopicScriptureSection(
        TopicScriptureSources sources, Color colour, QString topicId, AppRouter *router = nullptr, QWidget *parent = nullptr);

    bool showAll() const { return m_showAll; }
    bool byBook() const { return m_byBook; }
    void setByBook(bool byBook);
    // The groups' headers as shown ("CITED BY THE REFORMERS · 23").
    QStringList groupHeaders() const;
    // Each group's "+N more" link, present only while it hides chips.
    QList<QAbstractButton *> moreLinks() const;

private:
    void rebuild();
    void fillBody(QVBoxLayout *column);
    void openAll();
    void openVerse(const TopicVerseRef &verse);
    QWidget *group(const QString &title, const QString &icon, Color colour, const QList<TopicVerseRef> &verses, const QString &caption,
        bool muted, bool showCited);

    TopicScriptureSources m_sources;
    Color m_colour;
    QString m_topicId;
    QPointer<AppRouter> m_router;
    bool m_showAll = false;
    bool m_byBook = false;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
};
