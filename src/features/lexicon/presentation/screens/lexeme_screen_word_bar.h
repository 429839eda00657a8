#pragma once

#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/domain/lexeme_dossier.h"

#include <QWidget>

#include <functional>

class LexiconDepthToggle;

// The word bar over the body when the desktop shell is off: the headword (one line, right
// to left for a Hebrew word), its meta line and the compact depth switch.
class LexemeWordBar : public QWidget
{
    Q_OBJECT

public:
    LexemeWordBar(const LexemeDossier &dossier, LexiconDepth depth, std::function<void(LexiconDepth)> onDepth, QWidget *parent = nullptr);

    QString headword() const { return m_headword; }
    QString meta() const { return m_meta; }
    bool headwordRightToLeft() const { return m_rightToLeft; }
    LexiconDepthToggle *depthToggle() const { return m_depth; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where the texts go: the rest of the row before the switch.
    QRectF textRect() const;

    QString m_headword;
    QString m_meta;
    bool m_rightToLeft;
    LexiconDepthToggle *m_depth;
};
