#pragma once

#include "models/confession_document.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>

class SearchClearButton;

// The top of a document: emblem, serif title, origin, date, the backlink view under it
// and, while no section has modern text, the note on the document's spelling.
class ConfessionReaderHero : public QWidget
{
    Q_OBJECT

public:
    ConfessionReaderHero(const ConfessionDocument &document, QWidget *backlink, QWidget *parent = nullptr);

    // The spelling note's box, or null.
    QWidget *spellingNote() const { return m_note; }

private:
    QWidget *m_note = nullptr;
};

// One line of search over the document; every edit reports the field's text, and the
// clear button empties the field and reports the empty text.
class ConfessionReaderSearchField : public QWidget
{
    Q_OBJECT

public:
    ConfessionReaderSearchField(
        QLineEdit *field, const QString &hint, std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    SearchClearButton *clearButton() const { return m_clear; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QLineEdit> m_field;
    SearchClearButton *m_clear;
    std::function<void(const QString &)> m_onChanged;
};

// The chapter drop-down: "All chapters · continuous" (0) and every chapter, showing
// "All chapters" or the chosen "label · title" when closed.
class ConfessionReaderDivisionPicker : public QComboBox
{
    Q_OBJECT

public:
    ConfessionReaderDivisionPicker(const ConfessionDocument &document, const ConfessionChapter &chapterInView, bool wholeDocument,
        std::function<void(const ConfessionChapter &)> onChooseChapter, std::function<void()> onChooseAll, QWidget *parent = nullptr);

    int value() const;
    // Chooses by value as a user would.
    void choose(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConfessionDocument m_document;
    std::function<void(const ConfessionChapter &)> m_onChooseChapter;
    std::function<void()> m_onChooseAll;
};

// What the controls above the results need.
struct ConfessionReaderControlsInputs
{
    ConfessionDocument document;
    bool wholeDocument = false;
    std::function<void(const ConfessionChapter &)> onChooseChapter;
    std::function<void(const QString &)> onSearchChanged;
    // None for documents that are not quizzed (liturgies).
    std::function<void()> onOpenQuiz;
    std::function<void()> onChooseAll;
    QString query; // trimmed
    // The reader's field, kept across rebuilds (not owned: the controls reparent it).
    QLineEdit *searchField = nullptr;
    ConfessionChapter chapterInView;
};

// Hero, backlinks, quiz card, and the search row with the chapter picker, as one widget.
QWidget *buildConfessionReaderControls(const ConfessionReaderControlsInputs &inputs, QWidget *parent = nullptr);
