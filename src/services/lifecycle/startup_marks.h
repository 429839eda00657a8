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

signals:
    void firstChapterText();

private:
    bool m_chapterTextPainted = false;
};
