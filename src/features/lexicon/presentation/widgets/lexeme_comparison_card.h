#pragma once

#include "features/lexicon/application/lexeme_comparison.h"
#include "features/lexicon/domain/lexeme_chart_views.h"
#include "features/lexicon/domain/lexicon_theme_set.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class PaintedPressable;
class QLabel;

// "Compared": one band per word with its header (the label opens the word, the cross
// removes it) and caption. From a window of 760 wide each band is a strip of per-book bars
// on the one shared scale, below it a bar split by author group with the first word's
// groups as legend. Painted as one view, laid out once per width and window class.
class LexemeComparisonCard : public HeightForWidthWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        LexemeComparison comparison;
        QList<QPair<QString, QString>> bookNames;
        // The open word, whose label is in the primary colour.
        QString currentId;
        std::function<void(const QString &id)> onOpenWord;
        std::function<void(const QString &id)> onRemoveWord;
    };

    explicit LexemeComparisonCard(Inputs inputs, QWidget *parent = nullptr);
    ~LexemeComparisonCard() override;

    bool narrow() const { return m_narrow; }
    // Where a row's label and its cross stand, and a row's band, at the current width.
    QRectF labelRect(int row) const;
    QRectF removeRect(int row) const;
    QRectF bandRect(int row) const;
    QString footerText() const;
    // The tooltip of the bar or segment under a point, or empty.
    QString tooltipAt(QPointF point) const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Layout;
    const Layout &layoutFor(int width) const;
    void followWindow();
    // The row and whether the cross (else the label) is under a point; -1 for none.
    std::pair<int, bool> hitAt(QPointF point) const;

    Inputs m_inputs;
    double m_sharedMax = 0;
    bool m_narrow = false;
    std::pair<int, bool> m_pressed{-1, false};
    mutable std::unique_ptr<Layout> m_layout;
};

// What "Compared" shows with fewer than two words: "Add a second word", a line of advice
// and, with suggestions, a chip per word to pin.
class LexemeComparisonEmpty : public QWidget
{
    Q_OBJECT

public:
    LexemeComparisonEmpty(const QString &headword, const QList<LexemeChip> &suggestions, std::function<void(const QString &id)> onPick,
        QWidget *parent = nullptr);

    QList<PaintedPressable *> chips() const { return m_chips; }
    QString bodyText() const;

private:
    class SuggestionChip;

    QList<PaintedPressable *> m_chips;
    QLabel *m_body = nullptr;
};
