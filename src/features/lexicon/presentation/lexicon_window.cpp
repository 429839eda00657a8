/*
 * Gives the width of the window a view stands in and reports its changes: the watch filters the
 * events of both the view and its window, and moves on to the new window when the view is shown or
 * reparented.
 */
#include "features/lexicon/presentation/lexicon_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

double lexiconWindowWidth(const QWidget *view)
{
    if (!view) {
        return 0;
    }
    const QWidget *top = view->window();
    // A hidden window that was never given a size has only a default one, so the screen is asked
    // instead.
    if (top->isVisible() || top->testAttribute(Qt::WA_Resized)) {
        return top->width();
    }
    const QScreen *screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : top->width();
}

LexiconWindowWatch::LexiconWindowWatch(QWidget *view, std::function<void()> onResize)
    : QObject(view)
    , m_view(view)
    , m_onResize(std::move(onResize))
{
    view->installEventFilter(this);
    follow();
}

void LexiconWindowWatch::follow()
{
    QWidget *top = m_view->window();
    if (top == m_window) {
        return;
    }
    // The filter on the view itself stays, or later moves would go unnoticed.
    if (m_window && m_window != m_view) {
        m_window->removeEventFilter(this);
    }
    m_window = top;
    if (top != m_view) {
        top->installEventFilter(this);
    }
}

bool LexiconWindowWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        follow();
        m_onResize();
    } else if (watched == m_window && event->type() == QEvent::Resize) {
        m_onResize();
    }
    return false;
}
