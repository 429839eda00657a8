#pragma once

#include "features/living_scene/application/scene_enums.h"
#include "features/living_scene/application/scene_recipe.h"
#include "features/living_scene/application/scene_spec.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Decides which living scene stands behind a chapter's trivia round: one of the five
// hand-made scenes, a recipe scene from the chapter's or the book's recipe, or the plain
// landscape of the book's part of the canon. Cheap: make a fresh one per resolution, so
// that it reads the canon as it is at that moment.
class SceneResolver
{
public:
    explicit SceneResolver(QStringList bookIds);

    // A resolver over the books the canon has already loaded, in canon order; it never
    // starts the load, and before it there are no books, so only the hand-made scenes answer.
    static SceneResolver app();

    // The scene of a chapter for the light or the dark app theme, or none. The two dark
    // hand-made scenes answer in both themes, the light ones in the light theme only; a
    // book outside the list has no region and so no other scene; a light recipe gets its
    // night copy in the dark theme, and a book without a recipe its plain region scene in
    // the light theme and nothing in the dark one.
    std::optional<SceneSpec> forChapter(const QString &bookId, int chapter, bool darkPalette) const;

    // The plain region scene of a region.
    static SceneSpec regionSpec(Region region);

    const QStringList &bookIds() const { return m_bookIds; }

private:
    QStringList m_bookIds;
};

// The part of the canon a book lies in, by its place in `bookIds` (first exact match); none
// for an id the list does not hold or a place past the 66th.
std::optional<Region> regionForBookId(const QString &bookId, const QStringList &bookIds);

// The scene of a recipe as it is: dark, with its mood's night plain behind it, for a night
// or storm recipe. Shares the recipe.
SceneSpec recipeSpec(const std::shared_ptr<const SceneRecipe> &recipe, Region region);

// The scene of a recipe for the dark theme: a night or storm recipe as it is, any other as
// a new night copy with the id "<key>@night" and no background.
SceneSpec nightRecipeSpec(const std::shared_ptr<const SceneRecipe> &recipe, Region region);

// The five hand-made scenes by chapter key: "genesis.2", "exodus.14", "psalms.23",
// "revelation.22" and "jonah.1".
const QHash<QString, SceneSpec> &handMadeSceneSpecs();
