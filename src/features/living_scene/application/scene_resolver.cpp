/*
 * Chooses the scene for a chapter and packs it into a SceneSpec. A hand-made scene is tried first,
 * then the chapter's recipe, then the plain scene of the book's region; with a dark palette light
 * hand-made scenes are passed over, light recipes are repainted as night, and the region scene is
 * not used. The region comes from the book's position in the id list given to the resolver, so
 * that list must be in canon order.
 */
#include "features/living_scene/application/scene_resolver.h"

#include "features/living_scene/application/recipe_catalogue.h"
#include "features/living_scene/application/scene_palettes.h"
#include "services/bible_canon.h"

#include <array>
#include <utility>

namespace {

// The last canon place of each region, in the order of `Region`.
constexpr std::array<int, 8> kSceneRegionLastPlace{5, 17, 22, 27, 39, 44, 65, 66};

QString sceneRegionCaption(Region region)
{
    switch (region) {
    case Region::law:
        return QStringLiteral("The wilderness takes colour.");
    case Region::history:
        return QStringLiteral("The land is settled.");
    case Region::wisdom:
        return QStringLiteral("Evening falls on the pasture.");
    case Region::prophets:
        return QStringLiteral("The embers glow.");
    case Region::minorProphets:
        return QStringLiteral("The sea breeze clears the mist.");
    case Region::gospelsAndActs:
        return QStringLiteral("The lakeshore is in light.");
    case Region::epistles:
        return QStringLiteral("The lamps are lit.");
    case Region::revelation:
        return QStringLiteral("Light, and no need of the sun.");
    }
    return {};
}

bool sceneRecipeIsDark(const SceneRecipe &recipe)
{
    return recipe.mood == SkyMood::night || recipe.mood == SkyMood::storm;
}

SceneSpec handMadeSpec(const char *id, SceneKind kind, Region region, SceneTone tone, std::optional<Color> background, const char *caption,
    OriginalWord keyword, QStringList beatLabels)
{
    return SceneSpec{QString::fromUtf8(id), kind, region, tone, background, QString::fromUtf8(caption), std::move(keyword),
        std::move(beatLabels), nullptr};
}

// The text goes through fromUtf8 because lemmas and transliterations hold Hebrew, Greek and
// accented characters.
OriginalWord handMadeWord(const char *lemma, const char *transliteration, const char *gloss, QStringList strongs, bool isHebrew)
{
    return OriginalWord{
        QString::fromUtf8(lemma), QString::fromUtf8(transliteration), QString::fromUtf8(gloss), std::move(strongs), isHebrew};
}

} // namespace

SceneResolver::SceneResolver(QStringList bookIds)
    : m_bookIds(std::move(bookIds))
{ }

SceneResolver SceneResolver::app()
{
    QStringList ids;
    // The ids are copied once, so books loaded later are not seen by this resolver. With an empty
    // list no region is found and only hand-made scenes can resolve.
    const QList<CanonBook> books = BibleCanon::instance().loadedBooks();
    ids.reserve(books.size());
    for (const CanonBook &book : books) {
        ids.append(book.id);
    }
    return SceneResolver(std::move(ids));
}

std::optional<SceneSpec> SceneResolver::forChapter(const QString &bookId, int chapter, bool darkPalette) const
{
    const QString key = bookId + QLatin1Char('.') + QString::number(chapter);
    const auto &handMade = handMadeSceneSpecs();
    const auto found = handMade.constFind(key);
    // A dark hand-made scene serves both palettes, a light one just the light palette. So
    // "exodus.14" is returned either way, while "genesis.2" under a dark palette goes on to the
    // recipe lookup. This runs before the region check, so a hand-made chapter does not need its
    // book in the id list.
    if (found != handMade.constEnd() && (found->tone == SceneTone::dark || !darkPalette)) {
        return *found;
    }
    const std::optional<Region> region = regionForBookId(bookId, m_bookIds);
    if (!region) {
        return std::nullopt;
    }
    const std::shared_ptr<const SceneRecipe> recipe = recipeForChapter(bookId, chapter);
    if (!darkPalette) {
        // Under a light palette a chapter of a known book always gets a scene. A night or storm
        // recipe keeps its dark tone here too.
        return recipe ? recipeSpec(recipe, *region) : regionSpec(*region);
    }
    // The region scenes have light colours only, so under a dark palette a chapter without a
    // recipe has no scene.
    if (!recipe) {
        return std::nullopt;
    }
    return nightRecipeSpec(recipe, *region);
}

SceneSpec SceneResolver::regionSpec(Region region)
{
    static const QStringList labels{QStringLiteral("Dry land, mist"), QStringLiteral("Light rises"),
        QStringLiteral("Far ridge takes colour"), QStringLiteral("Middle ridge takes colour"), QStringLiteral("Near ridge takes colour"),
        QStringLiteral("Mist thins, motes turn gold"), QStringLiteral("Birds cross"), QStringLiteral("Light rays")};
    // The id names the region and no chapter, so chapters that fall back to the same region share
    // one id.
    return SceneSpec{QStringLiteral("region:") + QLatin1String(sceneEnumName(region)), SceneKind::region, region, SceneTone::light,
        std::nullopt, sceneRegionCaption(region), std::nullopt, labels, nullptr};
}

std::optional<Region> regionForBookId(const QString &bookId, const QStringList &bookIds)
{
    const qsizetype index = bookIds.indexOf(bookId);
    if (index < 0) {
        return std::nullopt;
    }
    const qsizetype place = index + 1;
    // The bounds ascend, so the first one not below the place decides. Place 40 passes 5, 17, 22,
    // 27 and 39 and stops at 44, index 5, which is gospelsAndActs. A place above 66 has no region.
    for (std::size_t region = 0; region < kSceneRegionLastPlace.size(); ++region) {
        if (place <= kSceneRegionLastPlace[region]) {
            return Region(region);
        }
    }
    return std::nullopt;
}

SceneSpec recipeSpec(const std::shared_ptr<const SceneRecipe> &recipe, Region region)
{
    const bool dark = sceneRecipeIsDark(*recipe);
    // Both dark moods have a night plain in their palette row, so a dark recipe gets a background
    // and a light one gets none. The spec shares ownership of the recipe.
    return SceneSpec{recipe->key, SceneKind::recipe, region, dark ? SceneTone::dark : SceneTone::light,
        dark ? moodPalette(recipe->mood).nightPlain : std::nullopt, recipe->caption, std::nullopt, recipe->beatLabels(), recipe};
}

SceneSpec nightRecipeSpec(const std::shared_ptr<const SceneRecipe> &recipe, Region region)
{
    // A recipe that is already dark keeps its own mood, id and background; a storm does not turn
    // into a night.
    if (sceneRecipeIsDark(*recipe)) {
        return recipeSpec(recipe, region);
    }
    // The recipe is shared and const, so the mood is changed on a copy. The copy keeps the
    // original key; just the spec's id gains "@night".
    auto night = std::make_shared<SceneRecipe>(*recipe);
    // Must come before beatLabels() below, which reads the mood: label 0 becomes "Night" and the
    // base labels switch to their dark wording. Braced initialisers run left to right, so the
    // labels are read before the pointer is moved away.
    night->mood = SkyMood::night;
    // Without a background the view paints the app's own behind it, and the session keeps
    // its ordinary foreground colours.
    return SceneSpec{recipe->key + QStringLiteral("@night"), SceneKind::recipe, region, SceneTone::dark, std::nullopt, recipe->caption,
        std::nullopt, night->beatLabels(), std::move(night)};
}

const QHash<QString, SceneSpec> &handMadeSceneSpecs()
{
    // Each key is written again as the spec's id, and forChapter finds an entry only if the key
    // equals the book id, a dot and the chapter number. The two dark scenes carry a background,
    // with the same colour digits as the night and storm plains in the mood table.
    static const QHash<QString, SceneSpec> specs{
        {QStringLiteral("genesis.2"),
            handMadeSpec("genesis.2", SceneKind::eden, Region::law, SceneTone::light, std::nullopt, "The garden is planted.",
                handMadeWord("עֵדֶן", "eden", "delight", {QStringLiteral("H5731")}, true),
                {QStringLiteral("Bare ground, mist rising"), QStringLiteral("Sabbath light"), QStringLiteral("The ground is watered"),
                    QStringLiteral("A garden planted eastward"), QStringLiteral("The river parts four ways"),
                    QStringLiteral("Two trees in the midst"), QStringLiteral("Beast and fowl, named"), QStringLiteral("Complete")})},
        {QStringLiteral("exodus.14"),
            handMadeSpec("exodus.14", SceneKind::exodusSea, Region::law, SceneTone::dark, Color::argb(0xFF0A121E),
                "The waters stand as a wall.", handMadeWord("יַבָּשָׁה", "yabbashah", "dry land", {QStringLiteral("H3004")}, true),
                {QStringLiteral("Night over the sea"), QStringLiteral("A strong east wind"), QStringLiteral("The waters part"),
                    QStringLiteral("The walls rise"), QStringLiteral("Dry ground between them"), QStringLiteral("The walls stand"),
                    QStringLiteral("The path brightens"), QStringLiteral("The morning watch")})},
        {QStringLiteral("psalms.23"),
            handMadeSpec("psalms.23", SceneKind::psalmPasture, Region::wisdom, SceneTone::light, std::nullopt, "The path leads home.",
                handMadeWord("רָעָה", "ra‘ah", "to shepherd", {QStringLiteral("H7462")}, true),
                {QStringLiteral("Evening on dry pasture"), QStringLiteral("Green pastures"), QStringLiteral("Still waters"),
                    QStringLiteral("The flock led there"), QStringLiteral("Paths of righteousness"), QStringLiteral("Through the valley"),
                    QStringLiteral("The cup runs over"), QStringLiteral("The house of the LORD")})},
        {QStringLiteral("revelation.22"),
            [] {
                SceneSpec spec = handMadeSpec("revelation.22", SceneKind::revelationRiver, Region::revelation, SceneTone::light,
                    std::nullopt, "There shall be no night there.",
                    handMadeWord("ξύλον ζωῆς", "xylon zōēs", "tree of life", {QStringLiteral("G3586"), QStringLiteral("G2222")}, false),
                    {QStringLiteral("The city wall in the light"), QStringLiteral("The river of the water of life"),
                        QStringLiteral("The tree of life, either side"), QStringLiteral("Trees by the near bank"),
                        QStringLiteral("Twelve manner of fruits"), QStringLiteral("Leaves for the nations"),
                        QStringLiteral("No need of the sun"), QStringLiteral("The bright and morning star")});
                // handMadeWord has no parameter for the echo, so it is set afterwards. The keyword
                // is present because handMadeSpec fills it in.
                spec.keyword->echo = QStringLiteral("Genesis 2:9");
                return spec;
            }()},
        {QStringLiteral("jonah.1"),
            handMadeSpec("jonah.1", SceneKind::jonahStorm, Region::minorProphets, SceneTone::dark, Color::argb(0xFF11181F),
                "The sea is still.", handMadeWord("סַעַר", "sa‘ar", "tempest", {QStringLiteral("H5591")}, true),
                {QStringLiteral("A great tempest in the sea"), QStringLiteral("The mariners cry to their gods"),
                    QStringLiteral("Jonah asleep in the ship"), QStringLiteral("The lot falls upon Jonah"),
                    QStringLiteral("I fear the LORD, the God of heaven"), QStringLiteral("Take me up, and cast me forth"),
                    QStringLiteral("The men row hard to land"), QStringLiteral("The sea ceases from her raging")})},
    };
    return specs;
}
