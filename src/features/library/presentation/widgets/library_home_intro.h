#pragma once

#include "features/library/presentation/widgets/library_summary_from_storage.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class LibraryFeaturedCard;
class QVBoxLayout;

// What the home introduction reads; each left out is the app's own.
struct LibraryHomeIntroDeps
{
    LibrarySummaryDeps summary = {};
    // The local time the day's entry is picked for. Default: now.
    std::function<QDateTime()> now = {};
};

// Above the library's tabs: with a featured entry of the history, the way into the
// timeline and the day's card; always "Your shelves" with the shelves summary. Off the
// desktop shell the timeline heading and century strip come first and the narrow card
// last; on it the wide card and the century list share a row under the summary. Made again
// when the history arrives and when the window crosses the desktop width.
class LibraryHomeIntro : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryHomeIntro(LibraryHomeIntroDeps deps = {}, QWidget *parent = nullptr);

    LibrarySummaryFromStorage *summary() const { return m_summary; }
    // Null without a featured entry.
    LibraryFeaturedCard *featuredCard() const { return m_featured; }
    bool builtForDesktop() const { return m_desktop; }
    void rebuild();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    LibraryHomeIntroDeps m_deps;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    LibrarySummaryFromStorage *m_summary = nullptr;
    LibraryFeaturedCard *m_featured = nullptr;
    bool m_desktop = false;
};
