#pragma once

#include "features/commentary_summary/application/chapter_summary_service.h"
#include "services/commentary/commentator_directory.h"
#include "utils/queued_rebuild.h"

#include <QWidget>

#include <functional>
#include <memory>

class LocationNavigator;
class TickerProvider;

// A summary while it is being written: the progress of the run, the gist and the titled
// movements as they stream in, placeholders so that the page keeps its size, and the note
// that it keeps writing after the reader leaves. Built again, at most once per turn of the
// event loop, whenever the run's status or preview changes.
class ChapterSummaryGathering : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kLeaveNote
        = QStringLiteral("You can leave this page. The summary keeps writing and is kept for every reader.");
    static inline const QString kCheckedNote
        = QStringLiteral("Each claim is checked against their text before it is shown. Nothing is quoted that they did not write.");

    ChapterSummaryGathering(
        std::shared_ptr<ChapterSummaryRun> run, QString bookId, int chapter, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QString progressTitle() const { return m_title; }
    // "3,400 words" beside the title; empty before the first status.
    QString progressWords() const { return m_words; }
    int movementCards() const { return m_movementCards; }
    int placeholderCards() const { return m_placeholderCards; }
    int builds() const { return m_builds; }

private:
    void scheduleBuild();
    void build();

    std::shared_ptr<ChapterSummaryRun> m_run;
    QString m_bookId;
    int m_chapter;
    TickerProvider *m_ticker;
    QWidget *m_content = nullptr;
    QueuedRebuild m_buildQueue{this, [this] { build(); }};
    QString m_title;
    QString m_words;
    int m_movementCards = 0;
    int m_placeholderCards = 0;
    int m_builds = 0;
};

// A finished summary: its gist, the movement cards, what they press, where their words
// dwell, the way to compare commentators, the way to read them verse by verse, and where
// the words come from.
class ChapterSummaryResult : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kDwellCaption = QStringLiteral("Share of their words on the chapter, each comment counted once.");
    static inline const QString kCompareLabel = QStringLiteral("Compare commentators on this chapter");

    ChapterSummaryResult(const ChapterSummary &summary, const Commentator &commentator, QString bookId, QString bookName,
        std::function<void()> onCompare, QWidget *parent = nullptr, LocationNavigator *navigator = nullptr,
        TickerProvider *ticker = nullptr);

    QWidget *compareButton() const { return m_compare; }
    QWidget *readButton() const { return m_read; }
    // The eyebrows shown, in order.
    QStringList sections() const { return m_sections; }
    QString sourceNote() const { return m_note; }

private:
    QWidget *m_compare = nullptr;
    QWidget *m_read = nullptr;
    QStringList m_sections;
    QString m_note;
};
