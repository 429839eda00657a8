#pragma once

#include "features/insights/domain/theologian_contemporaries.h"
#include "features/insights/domain/theologian_depth.h"
#include "services/bible_canon.h"
#include "services/commentary/commentator_directory.h"

#include <QWidget>

#include <functional>

class CommentatorPortrait;
class PressableRow;
class QLabel;

// The page's portrait: the commentator's picture, else their initials, 56 across.
class _Portrait : public QWidget
{
    Q_OBJECT

public:
    explicit _Portrait(const Commentator &commentator, QWidget *parent = nullptr);
    CommentatorPortrait *portrait() const { return m_portrait; }

private:
    CommentatorPortrait *m_portrait;
};

// Who the commentator is: the portrait, their name, tradition and century, how much they
// wrote, and the `backlink` view under it.
class TheologianIdentity : public QWidget
{
    Q_OBJECT

public:
    TheologianIdentity(const Commentator &commentator, QWidget *backlink, QWidget *parent = nullptr);

    QString nameText() const;
    // "Early Fathers · 4th century"; empty when neither is known.
    QString metaText() const { return m_meta; }
    // "12 of 66 books · 1,234 commentary entries"; empty without entries.
    QString totalsText() const { return m_totals; }

private:
    QLabel *m_name;
    QString m_meta;
    QString m_totals;
};

// Their busiest books, largest first, each a row with the count and a bar against the first;
// a book is named from `canon`, else from the process's canon, else by its id.
class TheologianDepthList : public QWidget
{
    Q_OBJECT

public:
    TheologianDepthList(const QList<std::pair<QString, int>> &books, int limit, std::function<void(const QString &)> onTap,
        const QList<CanonBook> &canon = {}, QWidget *parent = nullptr);

    const QList<TheologianDepthRow> &depthRows() const { return m_rows; }
    QList<PressableRow *> rows() const { return m_pressables; }

private:
    QList<TheologianDepthRow> m_rows;
    QList<PressableRow *> m_pressables;
};

// The library's other commentators of about the same time, as chips that open their pages,
// with the note on how they were chosen.
class TheologianContemporaries : public QWidget
{
    Q_OBJECT

public:
    TheologianContemporaries(const Commentator &commentator, const CommentatorDirectory &directory,
        std::function<void(const Commentator &)> onTap, QWidget *parent = nullptr);

    static TheologianContemporarySelection select(const Commentator &commentator, const CommentatorDirectory &directory)
    {
        return theologianContemporariesSelect(commentator, directory);
    }
    static QString caption(const Commentator &commentator, bool withinCentury)
    {
        return theologianContemporariesCaption(commentator, withinCentury);
    }

    // The chips' labels in order.
    QStringList chipLabels() const { return m_labels; }
    QList<QWidget *> chips() const { return m_chips; }
    // The note under the chips, or the one shown instead of them.
    QString note() const { return m_note; }

private:
    QStringList m_labels;
    QList<QWidget *> m_chips;
    QString m_note;
};
