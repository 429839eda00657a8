#pragma once

#include <QList>
#include <QString>

// The constant content of the library wall behind the starter library's download: what the
// app offers, some of the library's authors, creeds, hymns and source-language words.

enum class WallShelf { commentary, letters, hymns };

QString wallShelfLabel(WallShelf shelf);
unsigned wallShelfColor(WallShelf shelf); // 0xAARRGGBB

struct WallFeature
{
    QString icon; // a material icon name
    QString label;
    unsigned color;
};

struct WallVoice
{
    QString name;
    QString portraitKey; // lower case
    WallShelf shelf;

    // Where its portrait would be; none is shipped, so the card shows the empty circle.
    QString asset() const { return QStringLiteral("assets/onboarding/portrait_") + portraitKey + QStringLiteral(".jpg"); }
};

struct WallCreed
{
    QString name;
    QString year; // may be empty
};

struct WallHymn
{
    QString title;
    QString byline; // writer · year
    QString tradition;

    QString asset() const { return QStringLiteral("assets/onboarding/scene_") + tradition.toLower() + QStringLiteral(".jpg"); }
};

struct WallWord
{
    QString word;
    QString gloss;
    QString strongs;

    bool isHebrew() const { return strongs.startsWith(QLatin1Char('H')); }
};

const QList<WallFeature> &wallFeatures();
const QList<WallVoice> &wallVoicesFirst();
const QList<WallVoice> &wallVoicesSecond();
const QList<WallCreed> &wallCreeds();
const QList<WallHymn> &wallHymns();
const QList<WallWord> &wallWords();

// One drifting row: what it shows, its height, speed and count of distinct items, and
// whether it runs from the right edge the other way.
enum class WallRowKind { features, voicesFirst, creeds, hymns, words, voicesSecond };

struct WallRowSpec
{
    WallRowKind kind;
    double height;
    double speed; // px per second
    int itemCount;
    bool reverse;
};

// The six rows, top to bottom.
const QList<WallRowSpec> &wallRows();

constexpr double kWallRowGap = 12;
// The rows' heights and the gaps between them: 478.
double wallHeight();
