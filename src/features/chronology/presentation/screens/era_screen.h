#pragma once

#include "models/pericope.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_text_widget.h"
#include "utils/async.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class AppRouter;
class ChronologyIndex;
class PageHeader;
class QStackedLayout;
class ScreenFactory;

// The small, heavy, letter-spaced muted label over a section of the era page.
class EraSectionLabel : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit EraSectionLabel(QString text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One passage of an era: its chapter and verses in bold, its title below in two lines at
// most, and its date at the right in small bold primary text. A tap runs `onTap`.
class EraPassageRow : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    EraPassageRow(Pericope pericope, std::function<void()> onTap, QWidget *parent = nullptr);

    const Pericope &pericope() const { return m_pericope; }
    // "Genesis 1 · verses 1–31".
    QString headText() const;
    void tap();

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Lines
    {
        int width = -1;
        QStringList title;
        int height = 0;
    };
    // The title's lines and the row's height at `width`, kept per width: a page's layout
    // asks each row for its height at several widths, pass after pass (the scroll area
    // with and without its bar), and each width is laid out once.
    const Lines &linesFor(int width) const;

    Pericope m_pericope;
    std::function<void()> m_onTap;
    QString m_head;
    QString m_date;
    mutable QHash<int, Lines> m_lines;
    // The date's advance, measured once.
    mutable double m_dateWidth = -1;
};

// The page of one era ("/chronology/era/<id>"): its name, years and number of passages,
// its reading note, every event of the wider world and every passage of the era in the
// order of time, each opening the reader at its first verse (in place of the page). It
// starts the chronology's load once, when built, and shows a progress circle until it
// ends; an era the table does not hold shows "That era is not in the table." under the
// page header, whose back arrow leads back.
class EraScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kMissing = QStringLiteral("That era is not in the table.");
    // The header's title over the missing text.
    static inline const QString kMissingTitle = QStringLiteral("Chronology");

    // The app's index when `index` is null; without a router a row's tap goes nowhere.
    EraScreen(int eraId, AppRouter *router = nullptr, ChronologyIndex *index = nullptr, QWidget *parent = nullptr);

    int eraId() const { return m_eraId; }
    bool showsLoading() const;
    // The not-found text once shown, else empty.
    QString missingText() const { return m_missing; }
    PageHeader *header() const { return m_header; }
    // The texts of the page's head, once built: name, years line, reading.
    QStringList headTexts() const { return m_headTexts; }
    QList<EraSectionLabel *> sectionLabels() const;
    // The world events' year and text, in order.
    QList<QPair<QString, QString>> worldRows() const { return m_worldRows; }
    QList<EraPassageRow *> passageRows() const;

    // "/bible?book=genesis&chapter=1&verse=1".
    static QString readerLocationFor(const Pericope &pericope);

private:
    void build();
    QWidget *buildBody(const BibleEra &era);

    int m_eraId;
    AppRouter *m_router;
    ChronologyIndex *m_index;
    SharedFuture<void> m_load;
    QStackedLayout *m_stack;
    QWidget *m_spinner;
    PageHeader *m_header = nullptr;
    QString m_missing;
    QStringList m_headTexts;
    QList<QPair<QString, QString>> m_worldRows;
};

void registerEraScreen(ScreenFactory &screens);
