#pragma once

#include "features/lexicon/application/lexeme_collocation.h"

#include <QRectF>
#include <QWidget>

#include <functional>

class QLabel;

// "The company it keeps": one painted row per collocate, its transliteration (else lemma)
// and gloss in a 104-wide column, a bar against the commonest collocate and the count; a
// tap on a row calls back with the collocate's Strong's id. Without collocates it says so.
class LexemeCollocationView : public QWidget
{
    Q_OBJECT

public:
    LexemeCollocationView(CollocationField field, std::function<void(const QString &strongId)> onTap, QWidget *parent = nullptr);

    QRectF rowRect(int index) const;
    QLabel *emptyLabel() const { return m_empty; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int rowAt(QPointF point) const;
    void cutLabels();

    CollocationField m_field;
    int m_maxCount = 0;
    std::function<void(const QString &)> m_onTap;
    QLabel *m_empty = nullptr;
    int m_pressed = -1;
    QStringList m_labels;
    QStringList m_glosses;
};
