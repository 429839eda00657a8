#pragma once

#include "models/commentary_entry.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;

// The Strong's number dialog of the insert-reference sheet ("Lexicon entry"): answers the
// field's text trimmed ("Look up", or the field submitted), none for "Cancel".
class LexiconRefDialog : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconRefDialog(QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QPushButton *lookUpButton() const { return m_lookUp; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QLineEdit *m_field;
    QPushButton *m_lookUp;
    QPushButton *m_cancel;
};

Task<std::optional<QString>> showLexiconRefDialog(QWidget *context);

// The commentary list of the insert-reference sheet ("Commentaries · John 3:16"): a row
// per entry with its author, work, category and the start of its text; choosing a row
// answers its entry.
class CommentaryRefList : public QWidget
{
    Q_OBJECT

public:
    CommentaryRefList(QList<CommentaryEntry> entries, const QString &reference, QWidget *parent = nullptr);

    // The row views, in entry order.
    QList<QWidget *> rows() const { return m_rows; }
    void choose(int index);

private:
    QList<CommentaryEntry> m_entries;
    QList<QWidget *> m_rows;
};

Task<std::optional<CommentaryEntry>> showCommentaryRefSheet(QWidget *context, QList<CommentaryEntry> entries, QString reference);
