#pragma once

#include "models/hymns/hymn.h"
#include "models/study_records.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class HymnDataService;
class LocationNavigator;
class QHBoxLayout;
class TopicAssociationsService;

// A hymn's Scripture references and study topics in one horizontally scrolling row:
// a chip per reference, which opens the reader there, then a pill per topic. Shows
// nothing while the hymn has neither.
class HymnNowPlayingMeta : public QWidget
{
    Q_OBJECT

public:
    HymnNowPlayingMeta(QWidget *parent = nullptr);

    void setContent(QList<Topic> topics, QList<HymnScriptureRef> references, std::function<void(const HymnScriptureRef &)> onOpen);
    bool isEmpty() const { return m_topics.isEmpty() && m_references.isEmpty(); }
    const QList<Topic> &topics() const { return m_topics; }
    const QList<HymnScriptureRef> &references() const { return m_references; }
    // The chips in order: references, then topics.
    QList<QWidget *> chips() const;

private:
    QList<Topic> m_topics;
    QList<HymnScriptureRef> m_references;
    QWidget *m_row;
    QHBoxLayout *m_chips;
};

// The meta row of the hymn now playing: the chip to the hymn's story, then it loads its topics (the topic associations mapped
// through the built-in topics) and its references (from the installed hymn library) each
// time the hymn changes, and shows them once both are in, for that hymn only.
class HymnNowPlayingMetaBar : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        // Left out, each is the app's own.
        TopicAssociationsService *topics = nullptr;
        HymnDataService *library = nullptr;
        // Where a reference opens the reader; none opens nothing.
        LocationNavigator *navigator = nullptr;
    };

    explicit HymnNowPlayingMetaBar(std::optional<QString> hymnId, Deps deps, QWidget *parent = nullptr);

    void setHymnId(const std::optional<QString> &hymnId);
    const std::optional<QString> &hymnId() const { return m_hymnId; }
    HymnNowPlayingMeta *meta() const { return m_meta; }
    // The chip to the hymn's story in the library's history (no size while there is none).
    QWidget *historyBacklink() const { return m_backlink; }
    // Opens the reader at the reference: its book as the reader knows it (else in lower
    // case), its first chapter and verse (1 when none), flashing only a named verse.
    void openReference(const HymnScriptureRef &ref);

Q_SIGNALS:
    // The loads for the current hymn are in.
    void loaded();

private:
    friend struct HymnMetaBarLoad;
    void apply(const QString &hymnId, QList<Topic> topics, QList<HymnScriptureRef> references);

    Deps m_deps;
    std::optional<QString> m_hymnId;
    HymnNowPlayingMeta *m_meta;
    QHBoxLayout *m_row;
    QWidget *m_backlink = nullptr;
};
