#pragma once

#include "features/living_scene/application/scene_enums.h"
#include "utils/color.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <ranges>
#include <vector>

// One thing that arrives in a recipe scene at one beat, anchored in the 430 × 932 design
// frame (horizontal centre x 215). No value equality: recipes are compared by key.
struct Motif
{
    MotifKind kind = MotifKind::fire;
    // The beat at which it arrives; the catalogue uses 2 to 7.
    int beat = 0;
    double x = 0;
    double y = 0;
    double s = 1.0;
    // How many repeated things the kind's painter draws (houses, tents, sheep, trees…).
    int n = 1;
    // A variant whose meaning belongs to the kind's painter.
    int v = 0;
    // A colour the kind's painter uses instead of its own.
    std::optional<Color> tint = {};
};

// The named arguments of `m`, in the order a row writes them: `m(K::tents, 2, 215, 800,
// {.n = 3})`.
struct MotifArgs
{
    int n = 1;
    double s = 1.0;
    std::optional<Color> tint = {};
    int v = 0;
};

// What a recipe scene is painted from: a sky mood, a terrain and the motifs that arrive
// beat by beat.
struct SceneRecipe
{
    // "exodus.12" for a chapter's recipe, "book:exodus" for a book's.
    QString key;
    // `night` and `storm` are the dark moods.
    SkyMood mood = SkyMood::day;
    Terrain terrain = Terrain::hills;
    QString caption;
    // A noun phrase with its article ("the camp"): the subject of the round's completion
    // summary.
    QString place;
    // In paint order, which is also the order searched for a beat's label.
    std::vector<Motif> motifs;

    bool isBook() const;

    // The motifs that arrive at `beat`, in list order, as a lazy view.
    auto arriving(int beat) const
    {
        return motifs | std::views::filter([beat](const Motif &motif) { return motif.beat == beat; });
    }

    // Eight labels, beat 0 to 7, made anew on every call: label 0 names the mood, each
    // later beat the kind of the first motif arriving at it, else the beat's base label.
    QStringList beatLabels() const;

private:
    QString baseLabel(int beat) const;
};

// The builders the catalogue writes its rows with.
SceneRecipe r(const char *key, SkyMood mood, Terrain terrain, const char *caption, const char *place, std::vector<Motif> motifs);
Motif m(MotifKind kind, int beat, double x, double y, MotifArgs args = {});

// The label of the beat at which a motif of the kind arrives ("Fire kindles").
QString motifKindLabel(MotifKind kind);
