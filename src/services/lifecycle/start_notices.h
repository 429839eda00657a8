#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What a start found that the user must hear of, said once on screen: the preference file
// that could not be read and was moved aside, a saved sign-in that could not be read.
// GUI-free code posts the sentence; the app shows each as a snack that stays until closed,
// once its window has shown its first frame, and any posted later as it comes.
class StartNotices : public QObject
{
    Q_OBJECT

public:
    static StartNotices &instance();

    // Once per run: a sentence posted before is not posted again.
    void post(const QString &text);
    // The sentences posted and not yet taken, oldest first.
    QStringList take();
    QStringList pending() const { return m_pending; }
    // Forgets what was posted (tests).
    void resetForTesting();

Q_SIGNALS:
    void posted();

private:
    QStringList m_pending;
    QStringList m_said;
};
