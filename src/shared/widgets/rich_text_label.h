#pragma once

#include "shared/widgets/label_measures.h"

#include <QLabel>

#include <memory>

class QTextDocument;

// A word-wrapped rich-text QLabel whose text is laid out once per width it is measured or
// shown at. QLabel measures rich text by laying the whole document out at the width asked
// and once more at its own, for every size a layout asks; for a long lexicon entry that is
// most of the time a sheet takes to build. This one keeps its own document, measures and
// paints it the way QLabel does, so sizes and pixels are QLabel's; it takes no text
// interaction (no links, no selection).
class RichTextLabel : public QLabel
{
    Q_OBJECT

public:
    explicit RichTextLabel(const QString &html, QWidget *parent = nullptr);
    ~RichTextLabel() override;

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The document for the label's current text and font.
    QTextDocument &document() const;
    // QLabel's size for a width: -1 for the hint's own width.
    QSize sizeForWidth(int width) const;
    void layOut(double textWidth) const;
    QRect documentRect() const;

    mutable LabelMeasures m_measures;
    mutable std::unique_ptr<QTextDocument> m_document;
    mutable std::optional<double> m_laidOutWidth;
};
