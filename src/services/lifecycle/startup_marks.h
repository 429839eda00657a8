#pragma once

#include <QObject>
#include <QString>

// Moments of a start-up that views report and the boot logs ("[startup] chapter text"),
// each once per run: the start-up probe in bench/ reads them. The chapter's text is timed
// from the reader's own start, so that a start that first shows the Welcome page, or any
// page but the reader, does not count the time spent there.
class StartupMarks : public QObject
{
    Q_OBJECT

public:
    static StartupMarks &instance();

    // A chapter's words were painted. Only the first call of the run signals; later ones
    // cost a test of a flag, so rows call it on every paint.
    void chapterTextPainted()
    {
        if (!m_chapterTextPainted) {
            m_chapterTextPainted = true;
            emit firstChapterText();
        }
    }

    // The reader screen was made; only the first call of the run counts.
    void readerStarted(qint64 uptimeMs)
    {
        if (m_readerStartMs < 0) {
            m_readerStartMs = uptimeMs;
        }
    }
    // Milliseconds since the process started when the reader was first made; -1 before.
    qint64 readerStartMs() const { return m_readerStartMs; }
    // The log line of the first chapter text painted at `uptimeMs`: "[startup] chapter text
    // 190 ms after the reader's start at 85 ms", the first figure from the reader's start
    // (from the process's when no reader was made).
    QString chapterTextLine(qint64 uptimeMs) const;

    // With VELLUMAR_STARTUP_TRACE set, logs "[startup] <what> at <ms> ms" (milliseconds
    // since the process started): the boot's steps up to the first frame, for finding
    // what that frame waits for. Without it, a test of a flag read once.
    static void trace(const QString &what);

signals:
    void firstChapterText();

private:
    bool m_chapterTextPainted = false;
    qint64 m_readerStartMs = -1;
};
