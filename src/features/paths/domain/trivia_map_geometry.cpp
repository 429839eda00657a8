/*
 * Computes the disc centres for the two trivia map layouts, the room they need and the caption of
 * a level. The preview layout and its height function must agree on columns and row pitch, or
 * discs would fall outside their box. The level layout has a plain form and one that shifts it
 * down by an inset, which comes from the current chapter.
 */
#include "features/paths/domain/trivia_map_geometry.h"

#include "l10n/trivia_strings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kSerpentineRadius = kTriviaPreviewNodeSize / 2;
constexpr double kSerpentineRowPitch = 66;
constexpr double kSerpentineFirstRowY = 32;
constexpr double kSerpentineZigZag = 10;
constexpr double kLevelRadius = kTriviaLevelNodeSize / 2;

} // namespace

QList<QPointF> triviaSerpentineCenters(int count, double width)
{
    QList<QPointF> centres;
    if (count < 1) {
        return centres;
    }
    centres.reserve(count);
    const int columns = std::min(count, 4);
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        int column = i % columns;
        // Odd rows run backwards: with six nodes, node 4 gets column 3 and stands below node 3.
        if (row % 2 == 1) {
            column = columns - 1 - column;
        }
        // A single column would divide by zero, so it is centred. At width 344, four columns stand
        // at 22, 122, 222 and 322.
        const double x = columns == 1 ? width / 2 : kSerpentineRadius + column * (width - 2 * kSerpentineRadius) / (columns - 1);
        // The zig-zag follows the node's own index, so it keeps alternating across a turn.
        const double y = kSerpentineFirstRowY + kSerpentineRowPitch * row + (i % 2 == 0 ? -kSerpentineZigZag : kSerpentineZigZag);
        centres.append(QPointF(x, y));
    }
    return centres;
}

double triviaSerpentineHeight(int count)
{
    if (count < 1) {
        return 0;
    }
    const int columns = std::min(count, 4);
    const int rows = (count + columns - 1) / columns;
    // The 64 covers row one: centres at 22 and 42 with radius 22 span 0 to 64. Five nodes need two
    // rows, so 130.
    return (rows - 1) * kSerpentineRowPitch + 64;
}

QList<QPointF> triviaLevelNodeCenters(int count, QSizeF size, bool mirrored)
{
    QList<QPointF> centres;
    if (count < 1) {
        return centres;
    }
    const double width = size.width();
    const double height = size.height();
    // One node must be handled here, since t below divides by count - 1.
    if (count == 1) {
        centres.append(QPointF(width / 2, height / 2));
        return centres;
    }
    centres.reserve(count);
    const double swing = (width - 2 * kLevelRadius) / 2;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / (count - 1);
        // The cosine runs from 1 to -1: at width 200 three unmirrored discs stand at x = 175, 100
        // and 25.
        const double wave = std::cos(std::numbers::pi * t) * swing;
        const double x = width / 2 + (mirrored ? -wave : wave);
        const double y = kLevelRadius + t * (height - 2 * kLevelRadius);
        centres.append(QPointF(x, y));
    }
    return centres;
}

double triviaLevelInsetFor(const QList<int> &chapters, std::optional<int> currentChapter)
{
    return currentChapter && chapters.contains(*currentChapter) ? kTriviaPlayBubbleInset : 0;
}

QList<QPointF> triviaLevelPathCenters(int count, QSizeF size, bool mirrored, double inset)
{
    // Only the height shrinks, so the last disc keeps its place: at height 300 and inset 30 the
    // outer centres lie at 55 and 275.
    QList<QPointF> centres = triviaLevelNodeCenters(count, QSizeF(size.width(), size.height() - inset), mirrored);
    for (QPointF &centre : centres) {
        centre.ry() += inset;
    }
    return centres;
}

QString triviaLevelRange(const QList<int> &chapters, StudyLanguage language)
{
    if (chapters.isEmpty()) {
        return QString();
    }
    const TriviaStrings &strings = TriviaStrings::forLanguage(language);
    if (chapters.size() == 1) {
        return strings.levelChapterPrefix + QString::number(chapters.first());
    }
    // Only the two ends are read, so a gap between them does not show.
    return strings.levelChaptersPrefix + QString::number(chapters.first()) + QChar(0x2013) + QString::number(chapters.last());
}
