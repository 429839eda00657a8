#pragma once

#include "features/commentary_summary/application/chapter_standing.h"
#include "services/commentary/commentary_voice.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>

class LocationNavigator;

// One commentator of a list with where their summary of the chapter stands; a tap opens
// it (dimmed and inert when nothing of theirs is on the chapter).
class ChapterVoiceRow : public QWidget
{
    Q_OBJECT

public:
    ChapterVoiceRow(const CommentaryVoice &voice, QString name, ChapterSummaryStanding standing, std::function<void()> onTap,
        QWidget *parent = nullptr);

    QString detailText() const { return m_detail; }
    QString tagText() const { return m_tag; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_detail;
    QString m_tag;
    ChapterSummaryStanding m_standing;
    std::function<void()> m_onTap;
};

// Opens a commentator's summary from a list: on this device or being written, only the
// page; otherwise the writing starts, the page opens (joining it), `onStarted` is told,
// and the answer is true once the run has ended (its failure ignored).
Task<bool> openChapterRow(QWidget *context, QString bookId, int chapter, QString commentatorId, std::function<void()> onStarted = {},
    ChapterSummaryService *service = nullptr, LocationNavigator *navigator = nullptr);
// openChapterRow without a callback and without waiting.
void openChapterSummary(QWidget *context, const QString &bookId, int chapter, const QString &commentatorId,
    ChapterSummaryService *service = nullptr, LocationNavigator *navigator = nullptr);
