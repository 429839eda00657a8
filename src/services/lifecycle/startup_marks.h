#pragma once

#include <QObject>

// Moments of a start-up that views report and the boot logs ("[startup] chapter text"),
// each once per run: the start-up probe in bench/ reads them.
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

    // With VELLUMAR_STARTUP_TRACE set, logs "[startup] <what> at <ms> ms" (milliseconds
    // since the process started): the boot's steps up to the first frame, for finding
    // what that frame waits for. Without it, a test of a flag read once.
    static void trace(const QString &what);

signals:
    void firstChapterText();

private:
    bool m_chapterTextPainted = false;
};
