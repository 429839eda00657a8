#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What an engraved page of abcm2ps (SVG written with -g -A) shows, in the page's own
// units (the SVG's width and height): the annotations that locate each note, rest, bar
// and clef by the ABC source's row and column, the note heads drawn for each note, the
// staves and the texts. abcm2ps shrinks a crowded line by drawing it in a scaled group,
// and its annotations sit in whatever group was open, so every position is taken through
// the transforms of the groups around it.
namespace EngravedPage {

struct Box
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

struct Head
{
    double x = 0; // centre
    double y = 0;
    double halfWidth = 0;
};

struct Annotation
{
    char type = 0; // 'N' note, 'R' rest, 'B' bar, 'c' clef, 'K', 'M', ...
    int row = 0;
    int col = 0;
    Box box;
    QList<Head> heads; // for a note: the heads drawn for it
};

struct Staff
{
    double x = 0;
    double width = 0;
    double top = 0; // the top line
    double bottom = 0; // the bottom line
    int lines = 5;
    double space() const { return lines > 1 ? (bottom - top) / (lines - 1) : 0; }
};

struct Text
{
    double x = 0;
    double baseline = 0;
    double size = 0; // font size in page units
    QString text;
};

struct Page
{
    double width = 0;
    double height = 0;
    QList<Annotation> annotations;
    QList<Staff> staves;
    QList<Text> texts;
};

// Throws std::runtime_error when the text is not an SVG page of abcm2ps.
Page read(const QByteArray &svg);

// The page as the app shows it: without the annotations and the comments (time stamp,
// command line), with the hymn's title in place of the input file's path, and with a
// view box, so that it scales like the map drawn over it.
QByteArray clean(const QByteArray &svg, const QString &title, const Page &page);

} // namespace EngravedPage
