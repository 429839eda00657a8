#pragma once

#include "utils/color.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QPainter;

// The tinted tile a hymn shows without a picture: a square of the colour at 14 % with a
// border at 32 % and a music note of half its size.
void paintHymnIconTile(QPainter &painter, const QRectF &box, Color color, double radius);

class HymnIconTile : public QWidget
{
    Q_OBJECT

public:
    HymnIconTile(Color color, double size, double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
    double m_size;
    double m_radius;
};

// The square at the start of a hymn's row: the author's portrait, else the picture of the
// first tradition that has one, cut to fill with corners of 0.24 × its size; the tinted
// tile (the colour of the first tradition, the primary colour without one) while there is
// no picture, while it loads and when it fails. Pictures are read only from where the
// portrait loader allows (built-in assets, downloaded content, http(s) addresses).
class HymnLeadingThumb : public QWidget
{
    Q_OBJECT

public:
    HymnLeadingThumb(QString author, QStringList traditions, double size, QWidget *parent = nullptr);

    const QStringList &traditions() const { return m_traditions; }
    const std::optional<QString> &pictureReference() const { return m_picture; }
    // Whether the last paint showed the picture rather than the tile.
    bool showsPicture() const { return m_showedPicture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_author;
    QStringList m_traditions;
    double m_size;
    std::optional<QString> m_picture;
    bool m_showedPicture = false;
};
