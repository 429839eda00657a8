#pragma once

#include "models/confession_document.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;

// "RELATED CONFESSIONS" and one row per document: emblem, title and date, a "Compare"
// button and a chevron that opens it. The rows themselves take no taps. Nothing at all
// for an empty list.
class ConfessionRelatedConfessions : public QWidget
{
    Q_OBJECT

public:
    using Action = std::function<void(const ConfessionDocument &)>;

    ConfessionRelatedConfessions(QList<ConfessionDocument> documents, Action onOpen, Action onCompare, QWidget *parent = nullptr);

    QList<QAbstractButton *> compareButtons() const { return m_compare; }
    QList<QAbstractButton *> openButtons() const { return m_open; }

private:
    QList<QAbstractButton *> m_compare;
    QList<QAbstractButton *> m_open;
};

// "RELATED TOPICS" over a wrap of topic chips, which take no taps; nothing for no topics.
class ConfessionRelatedTopics : public QWidget
{
    Q_OBJECT

public:
    explicit ConfessionRelatedTopics(QStringList topics, QWidget *parent = nullptr);
};

// The related block at the end of the reader's page: a 24-px gap, the focus section's
// topics, a 24-px gap and the related documents; none while searching or without a
// section to take the topics from.
QWidget *buildConfessionReaderRelated(ConfessionRelatedConfessions::Action onCompare, ConfessionRelatedConfessions::Action onOpen,
    const QString &query, QList<ConfessionDocument> related, const std::optional<ConfessionSection> &focusSection,
    QWidget *parent = nullptr);

// The column under the reader's hero that holds the council backlink of the document.
class ConfessionBacklinks : public QWidget
{
    Q_OBJECT

public:
    explicit ConfessionBacklinks(const QString &documentId, QWidget *parent = nullptr);
};
