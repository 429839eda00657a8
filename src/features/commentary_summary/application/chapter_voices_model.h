#pragma once

#include "features/commentary_summary/application/chapter_standing.h"
#include "models/chapter_summary_records.h"
#include "services/commentary/commentary_voice.h"
#include "services/commentary/commentator_directory.h"
#include "utils/task.h"

#include <QObject>
#include <QStringList>

#include <optional>

class ChapterSummaryService;

// A voice of a comparison that the commentator directory knows.
struct ChapterVoicesKnown
{
    CommentaryVoice voice;
    Commentator commentator;
};

// What the chapter voices sheet shows, apart from its views: the comparison's voices the
// directory knows, where each one's summary of the chapter stands after the last load,
// which are ready, and the lead of a comparison of them. `changed` fires after every
// change of the load.
class ChapterVoicesModel : public QObject
{
    Q_OBJECT

public:
    static inline const QString kFailedMessage = QStringLiteral("Couldn't size this chapter \u2014 try again.");

    // `service`: the process's when null.
    ChapterVoicesModel(
        ChapterScope scope, QList<CommentaryVoice> voices, ChapterSummaryService *service = nullptr, QObject *parent = nullptr);

    const ChapterScope &scope() const { return m_scope; }
    // In voice order, by the author's trimmed name; duplicates kept, unknown authors left out.
    QList<ChapterVoicesKnown> known(const CommentatorDirectory &directory) const;
    static QStringList idsOf(const QList<ChapterVoicesKnown> &known);
    // There are ids and they are not those of the last load.
    bool needsLoad(const QStringList &ids) const { return !ids.isEmpty() && ids.join(QLatin1Char(',')) != m_loadedKey; }

    // Warms the device cache for the ids, then asks the standing of their summaries; the
    // last result stays while it runs.
    Task<> load(QStringList ids);

    const std::optional<ChapterQuoteResult> &result() const { return m_result; }
    const std::optional<QString> &error() const { return m_error; }
    bool isLoading() const { return m_loading; }
    const QString &loadedKey() const { return m_loadedKey; }

    // Each known voice's standing from the last result (none while there is none).
    QList<ChapterSummaryStanding> standings(const QList<ChapterVoicesKnown> &known) const;
    // The known ids (and names) whose summary reads now: ready or on this device.
    static QStringList readyIds(const QList<ChapterVoicesKnown> &known, const QList<ChapterSummaryStanding> &standings);
    static QStringList readyNames(const QList<ChapterVoicesKnown> &known, const QList<ChapterSummaryStanding> &standings);
    // The first ready id, else the first known voice's; empty without voices.
    static QString lead(const QList<ChapterVoicesKnown> &known, const QStringList &readyIds);

    ChapterSummaryService &service() const;

Q_SIGNALS:
    void changed();

private:
    ChapterScope m_scope;
    QList<CommentaryVoice> m_voices;
    ChapterSummaryService *m_service;
    std::optional<ChapterQuoteResult> m_result;
    std::optional<QString> m_error;
    bool m_loading = false;
    QString m_loadedKey;
    int m_generation = 0;
};
