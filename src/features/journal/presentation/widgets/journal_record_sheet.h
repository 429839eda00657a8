#pragma once

#include "features/journal/application/journal_new_entries.h"
#include "utils/task.h"

#include <QMetaType>
#include <QPointer>
#include <QWidget>

#include <optional>

class JournalAudioService;
class QAbstractButton;
class QLabel;
class Scheduler;

Q_DECLARE_METATYPE(RecordResult)

struct JournalRecordSheetDeps
{
    // Default: the app's.
    JournalAudioService *audio = nullptr;
    // Ticks the clock and times the recording; default: the system's.
    Scheduler *scheduler = nullptr;
};

// A live recording for a new recorded entry: the recorder starts as the sheet opens, the
// time runs once a second, and the sheet ends with the recording and its length ("Stop &
// Summarize") or with nothing ("Cancel", "Close" after a failed start). It closes only
// through its buttons: no barrier, no drag, no back.
class _JournalRecordSheet : public QWidget
{
    Q_OBJECT

public:
    explicit _JournalRecordSheet(JournalRecordSheetDeps deps, QWidget *parent = nullptr);
    ~_JournalRecordSheet() override;

    // The running time as shown ("00:07").
    QString _elapsed() const;
    std::optional<QString> errorText() const { return m_error; }
    bool stopping() const { return m_stopping; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    QAbstractButton *stopButton() const { return m_stop; }
    QAbstractButton *closeButton() const { return m_close; }

    void _stop();
    void _cancel();

private:
    friend class JournalRecordSheetRun;
    void tick();
    void scheduleTick();
    void cancelTick();
    void rebuild();

    JournalRecordSheetDeps m_deps;
    JournalAudioService &m_audio;
    Scheduler &m_scheduler;
    // The stopwatch: running from the recorder's start, frozen on Stop.
    std::optional<qint64> m_startedUs;
    std::optional<qint64> m_frozenUs;
    std::optional<quint64> m_tick;
    std::optional<QString> m_error;
    bool m_stopping = false;

    QWidget *m_controls = nullptr;
    QWidget *m_failure = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_errorLabel = nullptr;
    QAbstractButton *m_cancel = nullptr;
    QAbstractButton *m_stop = nullptr;
    QAbstractButton *m_close = nullptr;
};

// Opens the record sheet on the root navigator of `context`; the recording or none.
Task<std::optional<RecordResult>> showJournalRecordSheet(QWidget *context, JournalRecordSheetDeps deps = {});
