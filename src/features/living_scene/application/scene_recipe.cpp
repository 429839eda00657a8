/*
 * Builds the rows of the recipe catalogue and derives a recipe's eight beat labels from its mood
 * and motifs. The labels are worked out on demand and not stored, so a copy of a recipe with
 * another mood gives other labels at once. A motif's label takes precedence over the base label of
 * its beat.
 */
#include "features/living_scene/application/scene_recipe.h"

#include <array>
#include <utility>

namespace {

// In the order of `MotifKind`.
const std::array<QString, kMotifKindCount> &sceneRecipeMotifLabels()
{
    // Indexed by the kind's number. A missing entry would leave an empty string at the end and
    // shift the labels after the gap, with no compile error.
    static const std::array<QString, kMotifKindCount> labels{
        QStringLiteral("Fire kindles"),
        QStringLiteral("Smoke rises"),
        QStringLiteral("The pillar of cloud"),
        QStringLiteral("The bow in the cloud"),
        QStringLiteral("The ark"),
        QStringLiteral("A ship"),
        QStringLiteral("A tree grows"),
        QStringLiteral("Palms"),
        QStringLiteral("The flock"),
        QStringLiteral("Birds cross"),
        QStringLiteral("The dove returns"),
        QStringLiteral("The ravens come"),
        QStringLiteral("The star"),
        QStringLiteral("The stars"),
        QStringLiteral("The moon"),
        QStringLiteral("Rain falls"),
        QStringLiteral("Hail falls"),
        QStringLiteral("Manna falls"),
        QStringLiteral("Lightning"),
        QStringLiteral("The tower"),
        QStringLiteral("The camp"),
        QStringLiteral("The wall"),
        QStringLiteral("The river"),
        QStringLiteral("The ladder"),
        QStringLiteral("A lamp is lit"),
        QStringLiteral("The lampstand"),
        QStringLiteral("The scroll"),
        QStringLiteral("The columns"),
        QStringLiteral("The altar"),
        QStringLiteral("The cross"),
        QStringLiteral("The tomb"),
        QStringLiteral("The well"),
        QStringLiteral("The harvest"),
        QStringLiteral("The vine"),
        QStringLiteral("The lions"),
        QStringLiteral("The great fish"),
        QStringLiteral("The locusts"),
        QStringLiteral("A wind blows"),
        QStringLiteral("Glory"),
        QStringLiteral("The mountain"),
        QStringLiteral("The city"),
        QStringLiteral("The throne"),
        QStringLiteral("The potter\u2019s wheel"),
        QStringLiteral("The grapes"),
        QStringLiteral("The harp"),
        QStringLiteral("Embers"),
        QStringLiteral("Green things spring"),
        QStringLiteral("Flowers open"),
        QStringLiteral("The serpent"),
        QStringLiteral("They hid among the trees"),
        QStringLiteral("The flaming sword"),
    };
    return labels;
}

QString sceneRecipeMoodLabel(SkyMood mood)
{
    switch (mood) {
    case SkyMood::dawn:
        return QStringLiteral("Before dawn");
    case SkyMood::day:
        return QStringLiteral("Dry land, mist");
    case SkyMood::golden:
        return QStringLiteral("Late light");
    case SkyMood::dusk:
        return QStringLiteral("Evening comes");
    case SkyMood::night:
        return QStringLiteral("Night");
    case SkyMood::storm:
        return QStringLiteral("A storm");
    case SkyMood::glory:
        return QStringLiteral("Light on the land");
    }
    // Reached only by a value outside the enumerators. Having no default case lets compilers warn
    // when a new mood lacks a label.
    return {};
}

} // namespace

bool SceneRecipe::isBook() const
{
    return key.startsWith(QLatin1String("book:"));
}

QStringList SceneRecipe::beatLabels() const
{
    QStringList labels;
    labels.reserve(8);
    labels.append(sceneRecipeMoodLabel(mood));
    // A night recipe whose one motif is a fire at beat 2 gives "Night", "The moon rises", "Fire
    // kindles", "The land takes colour" twice, "Fireflies", "The stars brighten" and "The first
    // light".
    for (int beat = 1; beat <= 7; ++beat) {
        const Motif *first = nullptr;
        for (const Motif &motif : motifs) {
            // The first match ends the search, so a second motif at the same beat is painted
            // without being named. A motif outside beats 1 to 7 gets no label.
            if (motif.beat == beat) {
                first = &motif;
                break;
            }
        }
        labels.append(first ? motifKindLabel(first->kind) : baseLabel(beat));
    }
    return labels;
}

QString SceneRecipe::baseLabel(int beat) const
{
    // The resolver's sceneRecipeIsDark tests the same two moods; a new dark mood has to be added
    // in both places.
    const bool dark = mood == SkyMood::night || mood == SkyMood::storm;
    switch (beat) {
    case 1:
        return dark ? QStringLiteral("The moon rises") : QStringLiteral("Light rises");
    case 2:
    case 3:
    case 4:
        return QStringLiteral("The land takes colour");
    case 5:
        return dark ? QStringLiteral("Fireflies") : QStringLiteral("Mist thins, motes turn gold");
    case 6:
        return dark ? QStringLiteral("The stars brighten") : QStringLiteral("Birds cross");
    case 7:
        return dark ? QStringLiteral("The first light") : QStringLiteral("Light rays");
    default:
        return {};
    }
}

SceneRecipe r(const char *key, SkyMood mood, Terrain terrain, const char *caption, const char *place, std::vector<Motif> motifs)
{
    // Positional initialisation works because SceneRecipe is an aggregate: its private section
    // holds a function but no data.
    return SceneRecipe{QString::fromUtf8(key), mood, terrain, QString::fromUtf8(caption), QString::fromUtf8(place), std::move(motifs)};
}

Motif m(MotifKind kind, int beat, double x, double y, MotifArgs args)
{
    // MotifArgs and Motif order these fields differently, so they are picked by name. n and v are
    // both int, and swapping them would still compile.
    return Motif{kind, beat, x, y, args.s, args.n, args.v, args.tint};
}

QString motifKindLabel(MotifKind kind)
{
    const auto index = std::size_t(kind);
    const auto &labels = sceneRecipeMotifLabels();
    // A kind beyond the table gives an empty string, with no assertion.
    return index < labels.size() ? labels[index] : QString();
}
