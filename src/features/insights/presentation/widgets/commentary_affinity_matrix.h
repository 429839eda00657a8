#pragma once

#include "features/insights/domain/commentary_affinity.h"
#include "services/commentary/commentator_directory.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class AppRouter;
class InsightsTextButton;
class PressableRow;
class QLabel;
class QPainter;
class QVBoxLayout;

// Paints one commentator's strip: a cell per unit, filled where they comment, stronger the
// more of a chapter they cover.
class _StripPainter
{
public:
    _StripPainter(AffinityRow row, bool byChapter, QColor color, QColor emptyColor);

    void paint(QPainter &painter, QSizeF size) const;
    // Another painter draws differently: another row, scope or fill.
    bool shouldRepaint(const _StripPainter &previous) const;

private:
    AffinityRow m_row;
    bool m_byChapter;
    QColor m_color;
    QColor m_emptyColor;
};

// A commentator's strip, 13 pixels high, as wide as it is given.
class AffinityRowStrip : public QWidget
{
    Q_OBJECT

public:
    AffinityRowStrip(const AffinityRow &row, bool byChapter, QWidget *parent = nullptr);

    const AffinityRow &row() const { return m_row; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AffinityRow m_row;
    bool m_byChapter;
};

// "Who reads with whom": the axis, one band per commentator in chain order (the first
// eight until "Show N more"), and the sentences on the kinds of reader. A band opens the
// commentator's page for the book.
class CommentaryAffinityMatrix : public QWidget
{
    Q_OBJECT

public:
    // `router` null: the router that shows the matrix.
    CommentaryAffinityMatrix(CommentaryAffinity affinity, CommentatorDirectory directory, QString bookId, AppRouter *router = nullptr,
        QWidget *parent = nullptr);

    bool showAll() const { return m_showAll; }
    const QList<PressableRow *> &bands() const { return m_bands; }
    // The band's name as shown, per band.
    QStringList bandNames() const;
    QList<AffinityRowStrip *> strips() const;
    InsightsTextButton *toggle() const { return m_toggle; }
    // The axis labels: first, middle, last.
    QStringList axisTexts() const;
    // Each sentence as plain text: label, a space, sentence.
    QStringList sentenceTexts() const;

private:
    void rebuild();
    QWidget *band(const AffinityRow &row);
    void open(const QString &authorId);

    CommentaryAffinity m_affinity;
    CommentatorDirectory m_directory;
    QString m_bookId;
    QPointer<AppRouter> m_router;
    bool m_showAll = false;
    QWidget *m_content = nullptr;
    QList<PressableRow *> m_bands;
    QList<QLabel *> m_names;
    QList<AffinityRowStrip *> m_strips;
    InsightsTextButton *m_toggle = nullptr;
    QStringList m_axis;
    QStringList m_sentences;
};
