#pragma once

#include "features/bible/application/audio/bible_listen_coordination.h"

#include <QWidget>

#include <functional>

// Wraps the reader and keeps the app-wide player on the chapter it shows while listening
// is on (BibleListenCoordination); its child is the reader's page.
class BibleListenCoordinator : public QWidget
{
    Q_OBJECT

public:
    // The chapter callback runs after the frame in which the narration moved on.
    explicit BibleListenCoordinator(BibleListenCoordinationDeps deps, QWidget *parent = nullptr);

    void setChild(QWidget *child);
    void setPlace(const QString &translationId, const QString &bookId, int chapter, std::function<void(int chapter)> onChapter);

    QString translationId() const { return m_coordination->translationId(); }
    QString bookId() const { return m_coordination->bookId(); }
    int chapter() const { return m_coordination->chapter(); }

private:
    BibleListenCoordination *m_coordination;
};
