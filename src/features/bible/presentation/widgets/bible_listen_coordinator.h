#pragma once

#include <QWidget>

#include <functional>

// Wraps the reader and keeps the app-wide player on the chapter it shows while listening
// is on.
//
// Stand-in until narration lands: it only holds the place and the chapter callback and
// passes its child through.
class BibleListenCoordinator : public QWidget
{
    Q_OBJECT

public:
    explicit BibleListenCoordinator(QWidget *parent = nullptr);

    void setChild(QWidget *child);
    void setPlace(const QString &translationId, const QString &bookId, int chapter, std::function<void(int chapter)> onChapter);

    QString translationId() const { return m_translationId; }
    QString bookId() const { return m_bookId; }
    int chapter() const { return m_chapter; }

private:
    QString m_translationId;
    QString m_bookId;
    int m_chapter = 0;
    std::function<void(int)> m_onChapter;
};
