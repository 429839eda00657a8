#pragma once

#include <functional>

class LocationNavigator;
class NavigationState;
class QWidget;

// The page of a chapter screen (one commentator's summary, or several compared): the
// scaffold colour behind a scrolling column at most 760 px wide that holds the header over
// the body. Every rebuild of the screen puts a new header and body in place of the old.
class ChapterPage
{
public:
    static constexpr int kColumnWidth = 760;

    // Lays the page into `screen`, which it fills.
    explicit ChapterPage(QWidget *screen);

    // The parent of the header and body to show.
    QWidget *column() const { return m_column; }
    QWidget *header() const { return m_header; }
    QWidget *body() const { return m_body; }
    // `header` over `body` in place of those shown before, which go.
    void show(QWidget *header, QWidget *body);

private:
    QWidget *m_column;
    QWidget *m_header = nullptr;
    QWidget *m_body = nullptr;
};

// The header's back control on a chapter screen: the page above it in `navigation`, else
// in the router showing `screen`, else the reader (through `navigator` when given).
std::function<void()> chapterPageBack(QWidget *screen, NavigationState *navigation, LocationNavigator *navigator);
