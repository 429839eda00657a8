#pragma once

#include <QString>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class AppRouter;

// Pushes `location` on `router`, else on the router `from` is shown by: a grammar page
// opens the next one above itself, so that back returns to it.
void grammarOpen(QWidget *from, AppRouter *router, const QString &location);

// The scrolling column of a grammar page's body, padded 20 at the sides; `finish` hands
// over the scroll area with everything added.
class GrammarPageColumn
{
public:
    enum TextKind { body, note, credit };

    GrammarPageColumn();

    // Adds `widget` with `gapAfter` pixels under it.
    void add(QWidget *widget, int gapAfter = 0);
    // A wrapping plain text: `body` 15 px in the text colour (line height 1.45), `note` 14
    // px secondary, `credit` 12 px muted.
    QLabel *text(const QString &text, TextKind kind, int gapAfter = 0);
    QWidget *content() const { return m_content; }
    QWidget *finish();

private:
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
};
