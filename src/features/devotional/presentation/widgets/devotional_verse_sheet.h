#pragma once

#include "utils/task.h"

#include <QString>
#include <QWidget>

#include <functional>

class AppRouter;
class BibleTextSource;
class DevotionalTranslationIdProvider;
class QAbstractButton;
class QLabel;

// What the verse sheet is built on; defaults are the process's.
struct DevotionalVerseSheetDeps
{
    BibleTextSource *text = nullptr;
    DevotionalTranslationIdProvider *translation = nullptr;
    // Replaces the current location; default the router in scope's `go`.
    std::function<void(QString location)> go;
    // The verse's commentary; default the devotional commentary view.
    std::function<QWidget *(QString bookId, int chapter, int verse, QWidget *parent)> commentary;
};

// The body of one verse's bottom sheet: a drag handle, the reference with "Open in Bible",
// "COMMENTARY" and the verse's commentary filling the rest.
class DevotionalVerseSheet : public QWidget
{
    Q_OBJECT

public:
    using Deps = DevotionalVerseSheetDeps;

    DevotionalVerseSheet(QString bookId, int chapter, int verse, QWidget *parent = nullptr, Deps deps = {});

    QString titleText() const;
    QAbstractButton *openInBibleButton() const { return m_open; }
    QWidget *commentary() const { return m_commentary; }
    // Closes the sheet, then leaves for the reader at the verse.
    void openInBible();

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_bookId;
    int m_chapter;
    int m_verse;
    Deps m_deps;
    QLabel *m_title;
    QAbstractButton *m_open;
    QWidget *m_commentary = nullptr;
};

// Shows the sheet on the root navigator, 72 % of the window high; completes when it closes.
Task<> showDevotionalVerseSheet(QWidget *context, QString bookId, int chapter, int verse, DevotionalVerseSheetDeps deps = {});
