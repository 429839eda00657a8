/*
 * Builds the two trees as sprouts: a start time and a list of shared, immutable shapes in design
 * units, put in from back to front, wood first, then foliage, then fruit. Each is built inside a
 * function-local static, so the first call pays for it and later calls return the same object. The
 * growth point follows from the bounds of the shapes, so moving an outer shape can also move the
 * foot the tree grows from.
 */
#include "features/living_scene/presentation/scenes/story/eden_data_trees.h"

#include "features/living_scene/application/story/eden_growth_starts.h"

#include <array>
#include <memory>

namespace {

constexpr double kBranchWidth = 1.8;

std::shared_ptr<const Shape> edenCirc(std::uint32_t argb, double x, double y, double r)
{
    return std::make_shared<const Circ>(Color::argb(argb), x, y, r);
}

std::shared_ptr<const Shape> edenEllip(std::uint32_t argb, double x, double y, double rx, double ry)
{
    return std::make_shared<const Ellip>(Color::argb(argb), x, y, rx, ry);
}

std::shared_ptr<const Shape> edenFill(std::uint32_t argb, const char *data)
{
    return std::make_shared<const FillPath>(QString::fromLatin1(data), Color::argb(argb));
}

std::shared_ptr<const Shape> edenBranch(std::uint32_t argb, const char *data)
{
    return std::make_shared<const StrokePath>(Color::argb(argb), QString::fromLatin1(data), kBranchWidth);
}

} // namespace

const Sprout &edenTreeOfLife()
{
    static const Sprout tree = [] {
        constexpr std::uint32_t wood = 0xFF8A7257;
        // The glow circle has to stay first: the tree painter leaves out exactly one leading
        // shape, so anything put before the circle would be left out in its place and the circle
        // would show as a solid disc.
        ShapeList shapes{
            edenCirc(0xFFFBE3A6, kEdenLifeGlowX, kEdenLifeGlowY, kEdenLifeGlowRadius),
            edenFill(wood, "M164.5,694 C165.5,678 163.5,662 166,646 L170.5,646 C172.5,662 171,678 172.5,694 Z"),
            edenBranch(wood, "M167,664 C161,657 155,653 149,651"),
            edenBranch(wood, "M169.5,657 C176,651 181,648 187,647"),
        };
        // Rows are x, y and radius. The crown spans x 136 (151 − 15) to 200 (185 + 15), so its
        // middle is 168, the x of the foot.
        constexpr std::array<std::array<double, 3>, 5> crown{
            {{168, 628, 21}, {151, 637, 15}, {185, 637, 15}, {157, 616, 14}, {179, 615, 14}}};
        for (const auto &c : crown) {
            shapes.push_back(edenCirc(0xFF86A26A, c[0], c[1], c[2]));
        }
        shapes.push_back(edenCirc(0xFF8DA971, 168, 604, 13));
        constexpr std::array<std::array<double, 3>, 3> lights{{{160, 608, 6}, {175, 600, 5}, {147, 629, 5}}};
        for (const auto &c : lights) {
            shapes.push_back(edenCirc(0xFFA3BD86, c[0], c[1], c[2]));
        }
        constexpr std::array<std::array<double, 2>, 7> fruit{
            {{156, 634}, {172, 622}, {184, 640}, {162, 618}, {180, 628}, {150, 643}, {168, 641}}};
        for (const auto &c : fruit) {
            shapes.push_back(edenCirc(0xFFE6B259, c[0], c[1], 2.3));
        }
        return Sprout{kEdenTreeOfLifeStart, std::move(shapes)};
    }();
    return tree;
}

const Sprout &edenTreeOfKnowledge()
{
    static const Sprout tree = [] {
        constexpr std::uint32_t wood = 0xFF846C52;
        ShapeList shapes{
            edenFill(wood, "M258.5,692 C259.5,676 257.5,661 260.5,645 L265,645 C266.5,661 265.5,676 267,692 Z"),
            edenBranch(wood, "M262,662 C255,656 249,653 243,652"),
            edenBranch(wood, "M264,655 C271,650 277,648 283,648"),
        };
        // Rows are x, y, horizontal and vertical radius. The side ovals set the tree's width, 243
        // − 17 = 226 to 282 + 17 = 299, with the middle at 262.5; the trunk's lower edge at 692
        // gives the foot its y.
        constexpr std::array<std::array<double, 4>, 3> crown{{{262, 627, 31, 17}, {243, 635, 17, 12}, {282, 635, 17, 12}}};
        for (const auto &e : crown) {
            shapes.push_back(edenEllip(0xFF7E9961, e[0], e[1], e[2], e[3]));
        }
        constexpr std::array<std::array<double, 4>, 3> inner{{{262, 612, 21, 12}, {250, 618, 12, 9}, {275, 617, 12, 9}}};
        for (const auto &e : inner) {
            shapes.push_back(edenEllip(0xFF86A168, e[0], e[1], e[2], e[3]));
        }
        shapes.push_back(edenEllip(0xFF9CB57E, 255, 610, 7, 4));
        shapes.push_back(edenEllip(0xFF9CB57E, 271, 606, 6, 3.5));
        constexpr std::array<std::array<double, 2>, 7> fruit{
            {{248, 632}, {262, 630}, {276, 636}, {256, 622}, {270, 624}, {286, 631}, {240, 638}}};
        for (const auto &c : fruit) {
            shapes.push_back(edenCirc(0xFFCF866B, c[0], c[1], 2.2));
        }
        return Sprout{kEdenTreeOfKnowledgeStart, std::move(shapes)};
    }();
    return tree;
}
