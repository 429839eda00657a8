#pragma once

#include <QString>
#include <QWidget>

// Stand-in: the word-study step of the session, given the one verse it studies. It keeps
// it, fills the space it is given and shows nothing yet.
class DevotionalWordStudyView : public QWidget
{
    Q_OBJECT

public:
    DevotionalWordStudyView(QString book, int chapter, int verse, QWidget *parent = nullptr);

    QString book() const { return m_book; }
    int chapter() const { return m_chapter; }
    int verse() const { return m_verse; }

private:
    QString m_book;
    int m_chapter;
    int m_verse;
};
