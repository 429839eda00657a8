#pragma once

#include "features/ai_chat/application/ai_markdown_spans.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QColor>
#include <QHash>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>
#include <optional>

// Assistant text in its markup subset: the runs of aiMarkdownSpans set into the view's
// own document as plain text with character formats, 14 px with a line height of 1.4 in
// the given colour. Reply text never reaches a rich-text engine, so a link or a tag in it
// shows as the text it is and opens nothing. Read-only, without frame or scroll bars,
// as high as its text at its width; selectable unless `setSelectable(false)` (a reply
// still streaming).
class AiMarkdownText : public HeightForWidthOf<QTextEdit>
{
    Q_OBJECT

public:
    static constexpr double kFontPx = 14;
    static constexpr double kLineHeight = 1.4;

    // `markup` false: the text as it is, one run (a user's question).
    AiMarkdownText(const QString &text, const QColor &color, QWidget *parent = nullptr, bool markup = true);

    // Fills the document again (nothing when the text is the same).
    void setMarkdown(const QString &text);
    const QString &markdown() const { return m_text; }
    const QList<AiMarkdownSpan> &spans() const { return m_spans; }
    void setSelectable(bool selectable);
    // As wide as it is given (a reply still streaming), instead of as wide as its text.
    void setFillsWidth(bool fills);

    // The width the text takes unwrapped.
    int idealWidth() const;

    int heightForWidth(int width) const override;

protected:
    int hintWidth() const override { return m_fillsWidth ? width() : idealWidth(); }

private:
    void fill();
    // A copy of the document that measures widths other than the shown one.
    QTextDocument &probe() const;

    QString m_text;
    QList<AiMarkdownSpan> m_spans;
    QColor m_color;
    bool m_markup = true;
    bool m_fillsWidth = false;
    // Kept until the text changes: the width the text would take unwrapped, and heights
    // for widths other than the current one.
    mutable std::optional<int> m_ideal;
    mutable QHash<int, int> m_heights;
    mutable std::unique_ptr<QTextDocument> m_probe;
};
