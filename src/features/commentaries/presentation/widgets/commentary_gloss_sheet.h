#pragma once

#include "features/commentaries/domain/commentary_glossary.h"
#include "utils/task.h"

#include <QWidget>

// What a glossary term stands for, as its sheet shows it: a grab handle, the term (large,
// bold, in the primary colour), its expansion in italics, its meaning, and the note that
// the text is left as printed. As tall as its content.
class CommentaryGlossSheet : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kRadius = 24.0;
    static constexpr int kBarrierAlpha = 115; // black at 0.45

    CommentaryGlossSheet(const QString &term, const CommentaryGloss &gloss, QWidget *parent = nullptr);

    static const QString &closingNote();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Opens the sheet of a glossary term on the root navigator of `context` (the app's
// background colour, top corners of 24, a barrier of black at 0.45) and completes when it
// closes; at once, showing nothing, for a term the glossary lacks.
Task<> showCommentaryGlossSheet(QWidget *context, QString term);
