#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// Stand-in: the interpretive board of a devotional step. Given the board's route text
// ("/devotional/synthesis?book=…&chapter=…&verse=…"), it shows the verse the query names,
// its citation and its text in the analysis translation, with a "Done" button that runs the
// completion action. No board and no streaming yet.
class DevotionalSynthesisView : public QWidget
{
    Q_OBJECT

public:
    DevotionalSynthesisView(QString route, std::function<void()> onFinished, QWidget *parent = nullptr);

    QLabel *citationLabel() const { return m_citation; }
    QLabel *verseLabel() const { return m_verse; }
    QPushButton *doneButton() const { return m_done; }

private:
    void loadVerse(QString bookId, int chapter, int verse);

    std::function<void()> m_onFinished;
    QLabel *m_citation;
    QLabel *m_verse;
    QPushButton *m_done;
};
