#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include "utils/color.h"

#include <QFont>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class InteractiveCard;
class LetterAuthorAvatar;
class QHBoxLayout;
class QLineEdit;

// Small pieces the letters room's views and the author page share: their fonts, the
// rounded search box, the paged lists' loading row, a letter's leading mark and a row's
// trailing year.

// `px` at `weight`, with `spacing` px between letters when given.
QFont lettersFont(double px, QFont::Weight weight, double spacing = 0);

// The rounded box with the search glyph, a bare field with `hint` and the clear button,
// which shows while there is text.
class LettersSearchBox : public QWidget
{
    Q_OBJECT

public:
    explicit LettersSearchBox(const QString &hint, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }

private:
    QLineEdit *m_field;
};

// A centred ring 22 across, stroke 2.2, in the primary colour: the row after the last one
// shown while more remain.
QWidget *lettersLoadingRow(QWidget *parent = nullptr);

// A page with a ring 32 across, stroke 3, in its middle (in the primary colour when
// `primary`, else the ring's own): a letters page while its library loads or a search runs.
QWidget *lettersCentredRing(bool primary);

// The "assets/icons/letter.svg" mark drawn in one colour, for a row without a portrait.
class LetterIconMark : public QWidget
{
    Q_OBJECT

public:
    LetterIconMark(Color color, int size, QWidget *parent = nullptr);

    Color color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
};

// A bar of `color`, `width` × `height` with corner radius `radius`; a height of 0 takes the
// height its layout gives.
class LettersBar : public QWidget
{
    Q_OBJECT

public:
    LettersBar(Color color, int width, int height, double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
    double m_radius;
};

// A plain-text label of one line in `font` and `color`.
QWidget *lettersTextLine(const QString &text, const QFont &font, Color color, QWidget *parent = nullptr);

// The box of a letter's row: the stained-glass surface (radius 8) with a row laid out 10 px
// in (12 on the right), its items 10 apart, led by the round 34 px portrait of `author`
// when there is one (then `avatar`), else by what `fallback` makes in the box.
struct LetterRowBox
{
    QWidget *box = nullptr;
    QHBoxLayout *row = nullptr;
    LetterAuthorAvatar *avatar = nullptr;
};
LetterRowBox letterRowBox(
    const std::optional<QString> &portrait, Color accent, const QString &author, const std::function<QWidget *(QWidget *box)> &fallback);

// Fills `owner` with `box` in a pressable card of `radius` read as `name`, `margins` round
// it; a tap runs `onTap`. Answers the card.
InteractiveCard *fillLetterCard(
    QWidget *owner, QWidget *box, double radius, const QString &name, const QMargins &margins, std::function<void()> onTap);

// The same, a tap calling `owner`'s `action` (its `open`) while `owner` lives: the card's
// press feedback may end after the owner has gone.
template<typename Owner>
InteractiveCard *fillLetterCardOf(
    Owner *owner, QWidget *box, double radius, const QString &name, const QMargins &margins = {}, void (Owner::*action)() = &Owner::open)
{
    QPointer<Owner> self(owner);
    return fillLetterCard(owner, box, radius, name, margins, [self, action] {
        if (self) {
            (self.data()->*action)();
        }
    });
}

// Fills `rowWidget` with `box` in a pressable card (radius 8) read as `name`, 4 px above
// the next row; a tap runs `onTap`.
void fillLetterRowCard(QWidget *rowWidget, QWidget *box, const QString &name, std::function<void()> onTap);

// A grid of cards as tall as its rows, scrolling with what holds it: either a fixed number
// of columns whose cells keep `aspect` (width over height), or as many columns as cells of
// at most `maxCellWidth` fit, each `cellHeight` high; cells `gap` apart both ways.
class LettersCardGrid : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    struct Shape
    {
        int columns = 2;
        double aspect = 0;
        double maxCellWidth = 0;
        double cellHeight = 0;
        double gap = 10;
    };

    explicit LettersCardGrid(Shape shape, QWidget *parent = nullptr);

    // The grid owns the card.
    void addCard(QWidget *card);
    int cardCount() const { return int(m_cards.size()); }
    QWidget *cardAt(int index) const { return m_cards.value(index); }
    int columnsFor(int width) const;

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSizeF cellFor(int width) const;
    void place();

    Shape m_shape;
    QList<QWidget *> m_cards;
};
