#pragma once

#include "features/library/domain/library_history.h"

#include <QWidget>

class LibraryHistoryProvider;
class PageHeader;
class QVBoxLayout;
class ScreenFactory;

// "/library/history/:kind/:id": one person, creed or hymn of the library's history under
// "Story" (a person or a hymn) or "History" (a creed). While the history loads it shows a
// ring; an id the history lacks says so. It keeps no state of its own and follows the
// history provider and the window's width (narrow or wide body).
class LibraryHistoryScreen : public QWidget
{
    Q_OBJECT

public:
    // The provider left out is the app's own.
    LibraryHistoryScreen(HistoryKind kind, QString id, LibraryHistoryProvider *provider = nullptr, QWidget *parent = nullptr);

    HistoryKind kind() const { return m_kind; }
    const QString &id() const { return m_id; }
    PageHeader *header() const { return m_header; }
    // The body now shown: HistoryMissing or HistoryEntryBody.
    QWidget *body() const { return m_body; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    HistoryKind m_kind;
    QString m_id;
    LibraryHistoryProvider *m_provider;
    PageHeader *m_header;
    QVBoxLayout *m_column;
    QWidget *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    // How the body was built: loading, found and wide.
    int m_builtAs = -1;
};

void registerLibraryHistoryScreen(ScreenFactory &screens);
