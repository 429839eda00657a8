/*
 * Supplies the fixed list of featured topics and the column and tile counts of the narrow grid.
 * The two layout functions work as a pair: the available width gives the columns, and the columns
 * give how many tiles to show. They don't read the table, so its length and the tile counts have
 * to be kept in step by hand.
 */
#include "features/topics/domain/featured_topics.h"

#include <algorithm>
#include <cmath>

// The table is built on the first call and lives until the program ends, so callers may hold on to
// the reference. Initialising a local static is thread-safe in C++.
const QList<FeaturedTopicEntry> &featuredTopics()
{
    // Position matters: a grid of 8 tiles ends with Providence and one of 12 with Sanctification,
    // so moving a row can change what narrow windows show. The id and the name are separate
    // values, as in "bible", which is shown as Scripture; a new label must not alter the id.
    static const QList<FeaturedTopicEntry> table = {
        {QStringLiteral("prayer"), QStringLiteral("Prayer"), QStringLiteral("volunteer_activism"), Color::rgb(0x3B5BA0)},
        {QStringLiteral("grace"), QStringLiteral("Grace"), QStringLiteral("favorite_border"), Color::rgb(0xD25C7A)},
        {QStringLiteral("salvation"), QStringLiteral("Salvation"), QStringLiteral("health_and_safety_outlined"), Color::rgb(0xD8A33A)},
        {QStringLiteral("trinity"), QStringLiteral("Trinity"), QStringLiteral("change_history"), Color::rgb(0x2E6BD6)},
        {QStringLiteral("baptism"), QStringLiteral("Baptism"), QStringLiteral("water_drop_outlined"), Color::rgb(0x2FA98C)},
        {QStringLiteral("discipleship"), QStringLiteral("Discipleship"), QStringLiteral("groups_outlined"), Color::rgb(0x5E9B5A)},
        {QStringLiteral("pastoral-care"), QStringLiteral("Pastoral Care"), QStringLiteral("diversity_1"), Color::rgb(0xB07B3E)},
        {QStringLiteral("providence"), QStringLiteral("Providence"), QStringLiteral("back_hand_outlined"), Color::rgb(0x8A63C4)},
        {QStringLiteral("faith"), QStringLiteral("Faith"), QStringLiteral("wb_sunny_outlined"), Color::rgb(0xCF8A2E)},
        {QStringLiteral("covenant"), QStringLiteral("Covenant"), QStringLiteral("handshake_outlined"), Color::rgb(0x4E88C7)},
        {QStringLiteral("justification"), QStringLiteral("Justification"), QStringLiteral("balance"), Color::rgb(0xB65D8C)},
        {QStringLiteral("sanctification"), QStringLiteral("Sanctification"), QStringLiteral("auto_awesome"), Color::rgb(0x3FA07E)},
        {QStringLiteral("atonement"), QStringLiteral("Atonement"), QStringLiteral("bloodtype_outlined"), Color::rgb(0xB33A3A)},
        {QStringLiteral("election"), QStringLiteral("Election"), QStringLiteral("how_to_reg_outlined"), Color::rgb(0x6C5CC4)},
        {QStringLiteral("adoption"), QStringLiteral("Adoption"), QStringLiteral("family_restroom"), Color::rgb(0x3E8E9E)},
        {QStringLiteral("repentance"), QStringLiteral("Repentance"), QStringLiteral("autorenew"), Color::rgb(0xC77D3E)},
        {QStringLiteral("holiness"), QStringLiteral("Holiness"), QStringLiteral("local_fire_department_outlined"), Color::rgb(0xD46A4A)},
        {QStringLiteral("assurance"), QStringLiteral("Assurance"), QStringLiteral("verified_outlined"), Color::rgb(0x3B7BC0)},
        {QStringLiteral("perseverance"), QStringLiteral("Perseverance"), QStringLiteral("timelapse"), Color::rgb(0x6E8B3D)},
        {QStringLiteral("bible"), QStringLiteral("Scripture"), QStringLiteral("menu_book"), Color::rgb(0x9A6C3A)},
        {QStringLiteral("church"), QStringLiteral("Church"), QStringLiteral("church"), Color::rgb(0x7C6FB0)},
        {QStringLiteral("resurrection"), QStringLiteral("Resurrection"), QStringLiteral("wb_twilight"), Color::rgb(0xCBA13C)},
        {QStringLiteral("incarnation"), QStringLiteral("Incarnation"), QStringLiteral("child_friendly"), Color::rgb(0x3F9AA0)},
        {QStringLiteral("worship"), QStringLiteral("Worship"), QStringLiteral("music_note"), Color::rgb(0x5E8FBF)},
        {QStringLiteral("second-coming"), QStringLiteral("Second Coming"), QStringLiteral("cloud"), Color::rgb(0x9B6BC8)},
    };
    return table;
}

namespace FeaturedTopicsLayout {

int narrowColumns(double availableWidth)
{
    // 900 wide gives floor(5.14) = 5 columns; 600 gives 3, raised to 4; 1,400 gives exactly 8. A
    // negative width counts as 0 and so ends at 4. The clamp comes before the conversion to int,
    // so a huge width cannot overflow it.
    const double columns = std::floor(std::max(0.0, availableWidth) / 175.0);
    return int(std::clamp(columns, 4.0, 8.0));
}

int narrowTileCount(int columns)
{
    // Both counts fill whole rows at 4, 6 and 8 tiles a row only in part: 4 columns make two full
    // rows of 8 and 6 make two of 12, while 5 columns leave 2 tiles in a third row and 8 leave 4
    // in the second.
    return columns <= 4 ? 8 : 12;
}

} // namespace FeaturedTopicsLayout
