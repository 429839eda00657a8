#pragma once

#include "features/commentary_summary/application/chapter_voices_model.h"
#include "models/chapter_summary_records.h"
#include "services/commentary/commentary_voice.h"
#include "utils/async.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QVariant>
#include <QWidget>

#include <functional>

class ChapterSummaryService;
class ChapterVoicesFooter;
class ChapterVoicesHead;
class LocationNavigator;
class QVBoxLayout;
class TickerProvider;

// Where the chapter voices sheet reads standings and opens pages.
struct ChapterVoicesSheetDeps
{
    // The process's when null.
    ChapterSummaryService *service = nullptr;
    LocationNavigator *navigator = nullptr;
    // Opens a location above and answers when it closes; default the router's.
    std::function<SharedFuture<QVariant>(const QString &location)> push;
    TickerProvider *ticker = nullptr;
};

// The commentators of a comparison on the whole chapter, each with where their one-page
// summary stands; a tap opens it or starts writing it, and the footer opens the chapter
// comparison with the best lead. It loads by itself after the frame, again when the known
// commentators change and after a summary or the comparison it opened has closed; the
// last result stays on show while it reloads.
class ChapterVoicesSheet : public QWidget
{
    Q_OBJECT

public:
    using Deps = ChapterVoicesSheetDeps;

    ChapterVoicesSheet(ChapterScope scope, QList<CommentaryVoice> voices, QWidget *parent = nullptr, Deps deps = {});

    ChapterVoicesModel &model() const { return *m_model; }
    ChapterVoicesHead *head() const { return m_head; }
    ChapterVoicesFooter *footer() const { return m_footer; }
    QList<QWidget *> rows() const { return m_rows; }
    // The note or error shown in place of the rows; empty otherwise.
    QString note() const { return m_note; }
    QWidget *retryButton() const { return m_retry; }

private:
    void rebuild();
    void scheduleLoad(const QStringList &ids);
    void open(const ChapterVoicesKnown &entry, const QStringList &ids);
    void compare(const QList<ChapterVoicesKnown> &known, const QStringList &readyIds);
    void close();

    Deps m_deps;
    ChapterVoicesModel *m_model;
    QueuedRebuild m_rebuild;
    QVBoxLayout *m_list;
    ChapterVoicesHead *m_head = nullptr;
    ChapterVoicesFooter *m_footer = nullptr;
    QList<QWidget *> m_rows;
    QString m_note;
    QWidget *m_retry = nullptr;
};

// Opens the sheet of the comparison's commentators on the chapter (85 %, dragged between
// 40 % and 95 %, the surface colour, corners of 20) and completes when it closes.
Task<> showChapterVoicesSheet(QWidget *context, ChapterScope scope, QList<CommentaryVoice> voices, ChapterVoicesSheetDeps deps = {});
