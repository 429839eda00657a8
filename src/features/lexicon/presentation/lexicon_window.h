#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// The width the lexicon pages' breakpoints read: the window's (never the page's or the
// card's), or, before the window has been given a size, the screen's available width.
double lexiconWindowWidth(const QWidget *view);

// Calls back whenever the window `view` stands in is resized, following the view when it
// moves into another window (it is first shown, or reparented).
class LexiconWindowWatch : public QObject
{
    Q_OBJECT

public:
    LexiconWindowWatch(QWidget *view, std::function<void()> onResize);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *m_view;
    std::function<void()> m_onResize;
    QPointer<QWidget> m_window;
};
