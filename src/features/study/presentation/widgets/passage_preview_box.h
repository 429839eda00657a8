#pragma once

#include "models/bible_models.h"

#include <QWidget>

class QTextEdit;

// A stored passage at a fixed height on a stained-glass card: its reference over its text,
// which scrolls; "No verse text available." when the text is blank.
class PassagePreviewBox : public QWidget
{
    Q_OBJECT

public:
    PassagePreviewBox(const BiblePassage &passage, int height, QWidget *parent = nullptr);

    QString referenceText() const { return m_reference; }
    // The text as shown, or the empty line.
    QString shownText() const { return m_shown; }

private:
    QString m_reference;
    QString m_shown;
};
