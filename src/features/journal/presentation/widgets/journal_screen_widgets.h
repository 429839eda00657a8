#pragma once

#include "features/journal/domain/journal_entry.h"
#include "utils/async.h"

#include <QLineEdit>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class PullToRefreshArea;
class QScrollArea;
class SearchClearButton;

// The journal's search field: "Search entries…" with the search icon at its start and
// the clear button at its end, on the surface colour, outlined in the border colour and in
// the primary colour while focused. Typing filters at once.
class JournalSearchField : public QWidget
{
    Q_OBJECT

public:
    explicit JournalSearchField(QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field;
    SearchClearButton *m_clear;
};

// One kind tab: the label over a bar 2.5 high, bold on the primary bar when selected.
class _KindTab : public QWidget
{
    Q_OBJECT

public:
    _KindTab(QString label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool selected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    bool m_selected;
    std::function<void()> m_onTap;
};

// "All" and one tab per kind present among all entries, in the kinds' order, in a row 30
// high that scrolls sideways; an empty box under two kinds.
class JournalKindTabs : public QWidget
{
    Q_OBJECT

public:
    JournalKindTabs(const QList<JournalEntry> &entries, std::optional<JournalEntryKind> selected,
        std::function<void(std::optional<JournalEntryKind>)> onSelect, QWidget *parent = nullptr);

    QList<_KindTab *> tabs() const { return m_tabs; }

private:
    QList<_KindTab *> m_tabs;
};

// "New Entry" with a plus, on the primary colour with the legible text on it.
class JournalNewEntryFab : public QWidget
{
    Q_OBJECT

public:
    explicit JournalNewEntryFab(std::function<void()> onPress, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    void press();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onPress;
};

// A list that can always be scrolled, so that a pull-to-refresh around it works with
// nothing listed: one muted line with the message.
class JournalRefreshableEmptyState : public QWidget
{
    Q_OBJECT

public:
    JournalRefreshableEmptyState(const QString &message, std::function<Task<>()> onRefresh, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    QScrollArea *scrollArea() const { return m_scroll; }
    PullToRefreshArea *pull() const { return m_pull; }

private:
    QString m_message;
    QScrollArea *m_scroll;
    PullToRefreshArea *m_pull;
};
