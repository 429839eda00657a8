#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class Route;

// What a page does with the window's own keys once no view above it took them: Alt+Left
// and Alt+Right (and the mouse's back and forward buttons) step through the page's own
// history, Esc closes what the page shows over its content, Ctrl+L and "/" open its
// go-to. Each action answers whether it did something; an empty one does nothing.
struct PageKeyActions
{
    std::function<bool()> back;
    std::function<bool()> forward;
    std::function<bool()> escape;
    std::function<bool()> goTo;
};

// The pages' key actions, by the page's view: the window's keys (RootBackSwipe) ask the
// actions of the view shown by the top route. Views are held weakly.
class PageKeys : public QObject
{
    Q_OBJECT

public:
    static PageKeys &instance();

    // Replaces what `page` registered; it counts while `page` lives.
    void set(QWidget *page, PageKeyActions actions);
    void remove(QWidget *page);
    // The actions of the view that `route` shows (the latest registered), or none.
    const PageKeyActions *forRoute(const Route *route) const;

private:
    struct Entry
    {
        QPointer<QWidget> page;
        PageKeyActions actions;
    };
    std::vector<Entry> m_entries;
};
