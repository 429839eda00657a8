#pragma once

#include "features/lexicon/domain/lexicon_outline.h"
#include "features/lexicon/domain/lexicon_text_cleanup.h"

#include <QWidget>

class LexiconRichText;

// The one view of a lexicon definition. A text parseLexiconOutline recognises is shown as
// an outline: senses indented 14 px per depth, their labels hanging in one column as wide
// as the outline's widest label (at least 1.3 × the text size) with the text wrapping
// beside it; a summary line in bold, one pixel larger; section headings with their inline
// styles. Any other text flows as one LexiconRichText.
class LexiconDefinition : public QWidget
{
    Q_OBJECT

public:
    LexiconDefinition(const QString &text, const LexiconTextStyle &style, bool muteCitations, QWidget *parent = nullptr);
    // A definition as the word study's article: text colour, 14 px, line height 1.45,
    // citations dimmed.
    static LexiconDefinition *article(const QString &text, QWidget *parent = nullptr);
    static LexiconTextStyle articleStyle();

    const std::optional<QList<LexiconOutlineItem>> &outline() const { return m_outline; }
    // The outline's rows in order (one text per row, labels apart); the flowing text alone
    // when the definition is no outline.
    const QList<LexiconRichText *> &rowTexts() const { return m_rowTexts; }
    const QList<LexiconRichText *> &rowLabels() const { return m_rowLabels; }
    int labelColumnWidth() const { return m_labelWidth; }

private:
    void buildOutline(const LexiconTextStyle &style, bool muteCitations);

    std::optional<QList<LexiconOutlineItem>> m_outline;
    QList<LexiconRichText *> m_rowTexts;
    // One per row: its hanging label, or null for a row without one.
    QList<LexiconRichText *> m_rowLabels;
    int m_labelWidth = 0;
};
