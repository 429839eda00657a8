#pragma once

#include "models/chapter_summary_records.h"
#include "services/commentary/commentary_voice.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class CommentaryConsensusService;
class TickerProvider;

// Whether a comparison sheet opens in its split form: on a device with a hinge and the
// side-panel posture off. Never on a plain desktop window.
bool consensusSheetSplit();

// The frame every comparison sheet shares. Draggable form: one scrolling list with a drag
// handle, the title "How the commentators read <label>" with a close button, and the
// content. Split form: the content alone with 20 px around it; it places the title itself
// (as its split header) and closes through the given action. Closing pops the sheet; a
// run inside goes on.
class ConsensusSheetFrame : public QWidget
{
    Q_OBJECT

public:
    // Makes the content: the split flag, the title to head it in the split form (null in
    // the draggable form) and the close action.
    using ContentBuilder = std::function<QWidget *(bool split, QWidget *splitHeader, std::function<void()> onClose)>;

    ConsensusSheetFrame(const QString &label, bool split, const ContentBuilder &content, QWidget *parent = nullptr);

    bool isSplit() const { return m_split; }
    QWidget *handle() const { return m_handle; }
    QWidget *closeButton() const { return m_close; }
    QWidget *content() const { return m_content; }
    QString title() const { return m_title; }

private:
    void close();

    bool m_split;
    QString m_title;
    QWidget *m_handle = nullptr;
    QWidget *m_close = nullptr;
    QWidget *m_content = nullptr;
};

// Opens `frame` (taken over) as a comparison sheet on the root navigator: 67 % of the
// height in the split form, else at 85 % and dragged between 40 % and 95 %; the surface
// colour, corners of 20. Completes when it closes.
Task<> openConsensusSheet(QWidget *context, ConsensusSheetFrame *frame);

// The comparison of a verse or passage in a sheet.
class CommentaryConsensusSheet : public ConsensusSheetFrame
{
    Q_OBJECT

public:
    struct Config
    {
        QString referenceLabel;
        QList<CommentaryVoice> voices;
        std::optional<ChapterScope> scope;
        bool split = false;
        // The process's when null.
        CommentaryConsensusService *service = nullptr;
        TickerProvider *ticker = nullptr;
    };

    explicit CommentaryConsensusSheet(const Config &config, QWidget *parent = nullptr);
};

// Opens the comparison of `voices` in a sheet and completes when it is closed. `split`:
// the form to use; default consensusSheetSplit().
Task<> showCommentaryConsensusSheet(QWidget *context, QString referenceLabel, std::optional<ChapterScope> scope,
    QList<CommentaryVoice> voices, std::optional<bool> split = std::nullopt, CommentaryConsensusService *service = nullptr);
