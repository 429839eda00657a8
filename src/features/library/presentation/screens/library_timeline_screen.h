#pragma once

#include "features/library/domain/library_history.h"

#include <QList>
#include <QWidget>

#include <optional>

class LibraryHistoryProvider;
class PageHeader;
class QScrollArea;
class QVBoxLayout;
class ScreenFactory;

// "/library/timeline?era=c17": the six eras with who and what of the library belongs to
// each. The era starts from the query (the early church for none or an unknown id) and
// then follows the tabs (narrow) or the rail (desktop); it is not written back to the
// route. Each era's content is a list of its own, so a new era starts at its top.
class LibraryTimelineScreen : public QWidget
{
    Q_OBJECT

public:
    // The provider left out is the app's own.
    explicit LibraryTimelineScreen(std::optional<QString> era, LibraryHistoryProvider *provider = nullptr, QWidget *parent = nullptr);

    const HistoryEra &era() const { return m_era; }
    void select(const HistoryEra &era);
    PageHeader *header() const { return m_header; }
    // The scrolling content of the era shown.
    QScrollArea *content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    HistoryEra m_era;
    LibraryHistoryProvider *m_provider;
    PageHeader *m_header;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    QScrollArea *m_content = nullptr;
    std::optional<bool> m_builtDesktop;
};

void registerLibraryTimelineScreen(ScreenFactory &screens);
