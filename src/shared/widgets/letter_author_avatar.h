#pragma once

#include "models/letters/letter_portrait_focus.h"
#include "utils/color.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

// A letter writer's portrait as every list of letters shows it, `size` × `size`: a circle
// (radius size ÷ 2) when `circular`, else a square with 12 px corners. The portrait is read
// through the app's portrait loader (a built-in asset, an http(s) address or a file in the
// downloaded content; anything else is never read), covers the box and is framed by
// `letterPortraitFocus` of `authorName` (of the portrait when no name is given). With no
// portrait, while it loads, or when it cannot be read, the box shows `fallback` centred,
// or without one the letter icon tinted with `color` (46 % of the size) on `color` at 12 %
// with a 1 px border at 50 %.
class LetterAuthorAvatar : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kSquareRadius = 12;
    static inline const QString kIconAsset = QStringLiteral("assets/icons/letter.svg");

    // Takes `fallback` over.
    LetterAuthorAvatar(std::optional<QString> portrait, Color color, double size, bool circular, QWidget *fallback = nullptr,
        std::optional<QString> authorName = std::nullopt, QWidget *parent = nullptr);

    static double cornerRadiusFor(double size, bool circular);

    const std::optional<QString> &portrait() const { return m_portrait; }
    Color color() const { return m_color; }
    double avatarSize() const { return m_size; }
    bool isCircular() const { return m_circular; }
    double cornerRadius() const { return cornerRadiusFor(m_size, m_circular); }
    LetterPortraitFocus focus() const { return m_focus; }
    QWidget *fallbackView() const { return m_fallback; }
    // Whether the portrait is drawn now (at the widget's pixel ratio); else the fallback.
    bool showsPortrait();
    // Where the drawn fallback puts the letter icon, in the widget's coordinates.
    QRectF fallbackIconRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The portrait at `ratio`, asked of the loader when the size it needs changed.
    const QImage &pictureFor(double ratio);
    // Asks for the portrait again and shows the fallback view while there is none.
    void refresh();

    std::optional<QString> m_portrait;
    Color m_color;
    double m_size;
    bool m_circular;
    QPointer<QWidget> m_fallback;
    LetterPortraitFocus m_focus;
    QImage m_picture;
    int m_pictureSide = 0;
};

// The pixels a portrait is decoded at for a box `size` logical pixels wide at pixel ratio
// `ratio`, enlarged `zoom` times (at most 1024).
int letterPortraitDecodeSide(double size, double ratio, double zoom);

// Draws `picture` covering `box`, scaled by the focus's zoom about its anchor, clipped to
// a rounded rectangle of `radius`.
void paintLetterPortrait(QPainter &painter, const QImage &picture, const QRectF &box, double radius, const LetterPortraitFocus &focus);
