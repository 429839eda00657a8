/*
 * Holds the fixed table of reading palettes and answers questions about a palette by its id. The
 * table is built once, on the first call to all(), and is const from then on, so byId() and dark()
 * can hand out references into it instead of copies. Stained glass is not a column of the table:
 * which ids count as stained glass, and which of them have a mix, is kept in two separate lookups
 * keyed by the same id strings. A new palette of that kind has to be entered in each place that
 * applies to it, with its id spelled the same.
 */
#include "constants/bible_theme_palettes.h"

#include <QHash>

#include <algorithm>

namespace {

// Takes six hex digits, so the table can be read and edited as ordinary colour codes. The short
// name keeps a row of twelve colours down to two or three lines, and the unnamed namespace stops
// so short a name from clashing with another one at link time.
constexpr Color c(std::uint32_t rrggbb)
{
    return Color::rgb(rrggbb);
}

} // namespace

// Rows are filled by position, not by field name, so their values must follow the order in which
// the struct declares its fields. Twelve colours of one type stand side by side, so two swapped
// values still compile and merely turn up in the wrong role. In the light row the fourth colour,
// 0x008C72, is primary and the eighth, 0x111827, is text. The last braces fill the gradient: {}
// leaves the vector empty, which makes hasGradient() false.
const QList<BibleThemePalette> &BibleThemePalette::all()
{
    // Columns: id, name, brightness, background, surface, surfaceLight, primary, primaryDark,
    // secondary, accent, text, textSecondary, textMuted, border, borderLight, gradient.
    static const QList<BibleThemePalette> palettes = {
        {QStringLiteral("light"), QStringLiteral("Light"), Brightness::Light, c(0xFDFDFD), c(0xF3F4F6), c(0xE7EAF0), c(0x008C72),
            c(0x006B57), c(0x2BA39C), c(0xD9A800), c(0x111827), c(0x4B5563), c(0x6B7280), c(0xD1D5DB), c(0xE5E7EB), {}},
        {QStringLiteral("cream"), QStringLiteral("Cream"), Brightness::Light, c(0xFFFBF0), c(0xF8F1DD), c(0xEFE7CB), c(0xB45309),
            c(0x92400E), c(0xD97706), c(0x1D4ED8), c(0x1F1B14), c(0x4E4536), c(0x756B54), c(0xDCD0B0), c(0xE8DEC2), {}},
        {QStringLiteral("sepia"), QStringLiteral("Sepia"), Brightness::Light, c(0xF4EBD2), c(0xEDE0BD), c(0xE3D3A8), c(0x8B5A2B),
            c(0x6B4421), c(0xA67C52), c(0xB8860B), c(0x3A2A14), c(0x6B543B), c(0x8A7359), c(0xCDB68A), c(0xDCC89F), {}},
        {QStringLiteral("rose"), QStringLiteral("Rose"), Brightness::Light, c(0xFDF5F4), c(0xF7E8E5), c(0xEFD9D4), c(0xB23A48), c(0x8C2E39),
            c(0xD46A75), c(0xE8A0A8), c(0x2D1A1B), c(0x6E4F4D), c(0x8C6F6D), c(0xE3C9C5), c(0xEDD8D4), {}},
        {QStringLiteral("paper"), QStringLiteral("Paper"), Brightness::Light, c(0xF6F1E4), c(0xEEE8D9), c(0xE5DFCC), c(0x1D3A56),
            c(0x132538), c(0x335073), c(0xB28237), c(0x1A1611), c(0x564C3A), c(0x7A6F58), c(0xD0C7AE), c(0xDED6BE), {}},
        {QStringLiteral("sage"), QStringLiteral("Sage"), Brightness::Light, c(0xF0F4EE), c(0xE3EBDE), c(0xD5DFCC), c(0x2D5F3F), c(0x1F4530),
            c(0x4A8459), c(0xB45309), c(0x1A2A1F), c(0x3F5A48), c(0x647A6F), c(0xC5D2BD), c(0xD8E1D2), {}},
        {QStringLiteral("sky"), QStringLiteral("Sky"), Brightness::Light, c(0xF0F6FB), c(0xE1EBF4), c(0xCFDCEA), c(0x1E40AF), c(0x1E3A8A),
            c(0x3B82F6), c(0xB45309), c(0x102236), c(0x354D6E), c(0x5F758F), c(0xB8CADF), c(0xCCD9E9), {}},
        {QStringLiteral("lavender"), QStringLiteral("Lavender"), Brightness::Light, c(0xF5F2FB), c(0xECE5F5), c(0xDDD2EB), c(0x6D28D9),
            c(0x5B21B6), c(0x8B5CF6), c(0xB45309), c(0x1F1233), c(0x4A3A6B), c(0x6F608F), c(0xD0C3E5), c(0xDCD2EC), {}},
        {QStringLiteral("peach"), QStringLiteral("Peach"), Brightness::Light, c(0xFFF4ED), c(0xFFE9DC), c(0xF5D7C2), c(0xC2410C),
            c(0x9A330A), c(0xEA580C), c(0x1D4ED8), c(0x2A1810), c(0x5F3F2D), c(0x856452), c(0xEDC9B0), c(0xF2D6BD), {}},
        {QStringLiteral("hc-light"), QStringLiteral("HC Light"), Brightness::Light, c(0xFFFFFF), c(0xF5F5F5), c(0xEAEAEA), c(0x000000),
            c(0x000000), c(0x0033CC), c(0xB30000), c(0x000000), c(0x1A1A1A), c(0x3D3D3D), c(0x2E2E2E), c(0x6B6B6B), {}},
        {QStringLiteral("dark"), QStringLiteral("Dark"), Brightness::Dark, c(0x0D1B2A), c(0x1B2838), c(0x243447), c(0x00D4AA), c(0x00A88A),
            c(0x4ECDC4), c(0xFFE66D), c(0xFFFFFF), c(0x8BA4BC), c(0x5C7A94), c(0x2D4356), c(0x3D5366), {}},
        {QStringLiteral("midnight"), QStringLiteral("Midnight"), Brightness::Dark, c(0x0F1129), c(0x1A1D3D), c(0x262A52), c(0xA78BFA),
            c(0x7C5CFC), c(0x8B9EFB), c(0xFBBF24), c(0xF4F4FA), c(0x9CA3CC), c(0x6E748F), c(0x3A3E5F), c(0x4A4E70), {}},
        {QStringLiteral("forest"), QStringLiteral("Forest"), Brightness::Dark, c(0x0F1F18), c(0x1A2F25), c(0x243F32), c(0x6EE7B7),
            c(0x34D399), c(0xA7F3D0), c(0xFBBF24), c(0xF0FFF4), c(0xA5BDA9), c(0x6F8C7A), c(0x2D4A3D), c(0x3E5A4D), {}},
        {QStringLiteral("oled"), QStringLiteral("OLED"), Brightness::Dark, c(0x000000), c(0x0A0A0A), c(0x161616), c(0x00E5BD), c(0x00B697),
            c(0x5EEAD4), c(0xFCD34D), c(0xFFFFFF), c(0xB5B5B5), c(0x7A7A7A), c(0x1F1F1F), c(0x2E2E2E), {}},
        {QStringLiteral("hc-dark"), QStringLiteral("HC Dark"), Brightness::Dark, c(0x0D0D0D), c(0x1A1A1A), c(0x262626), c(0xFFD700),
            c(0xE0B800), c(0x00E5FF), c(0xFF6B00), c(0xFFFFFF), c(0xF0F0F0), c(0xBFBFBF), c(0x8C8C8C), c(0x555555), {}},
        {QStringLiteral("aurora"), QStringLiteral("Aurora"), Brightness::Dark, c(0x1B1030), c(0x2A1A45), c(0x3A2658), c(0x00D4AA),
            c(0x00A88A), c(0x4ECDC4), c(0xFFE66D), c(0xFFFFFF), c(0xC9B8E0), c(0x9484AC), c(0x3D2A5C), c(0x52407A),
            {c(0x321A5A), c(0x4A1D6E), c(0x8E2A86)}},
        {QStringLiteral("tide"), QStringLiteral("Tide"), Brightness::Dark, c(0x0C1A2E), c(0x15293F), c(0x1F3A55), c(0x38BDF8), c(0x0EA5E9),
            c(0x67E8F9), c(0xFBBF24), c(0xFFFFFF), c(0xAFC6DD), c(0x7388A4), c(0x2A405C), c(0x3C5577),
            {c(0x113A63), c(0x134E78), c(0x1C8FA8)}},
        {QStringLiteral("ember"), QStringLiteral("Ember"), Brightness::Dark, c(0x1F0F18), c(0x301A24), c(0x422634), c(0xFB923C),
            c(0xEA7C24), c(0xFDBA74), c(0xFCD34D), c(0xFFFFFF), c(0xE3C2C5), c(0xA9858C), c(0x4A2D38), c(0x63414E),
            {c(0x4C1C34), c(0x7E2540), c(0xD9602F)}},
        {QStringLiteral("verdant"), QStringLiteral("Verdant"), Brightness::Dark, c(0x0C1E16), c(0x153026), c(0x1F4234), c(0x34D399),
            c(0x10B981), c(0x6EE7B7), c(0xFCD34D), c(0xFFFFFF), c(0xAECFBE), c(0x6F8E7D), c(0x2A4A3A), c(0x3C634F),
            {c(0x0F4631), c(0x11543B), c(0x1F8C63)}},
        {QStringLiteral("dusk"), QStringLiteral("Dusk"), Brightness::Dark, c(0x15132E), c(0x211E42), c(0x2E2A57), c(0xC084FC), c(0xA855F7),
            c(0xF0ABFC), c(0xFDE047), c(0xFFFFFF), c(0xC4BCE0), c(0x8B83AC), c(0x383463), c(0x4A4578),
            {c(0x24215C), c(0x3D2F7A), c(0x7B3FA0)}},
        {QStringLiteral("obsidian"), QStringLiteral("Obsidian"), Brightness::Dark, c(0x0C0D0F), c(0x17181B), c(0x232529), c(0x94A3B8),
            c(0x64748B), c(0xCBD5E1), c(0x38BDF8), c(0xFFFFFF), c(0xB8BCC4), c(0x7C828C), c(0x2A2D33), c(0x3C4046),
            {c(0x1A1C20), c(0x34383F), c(0x565C66)}},
        {QStringLiteral("mirage"), QStringLiteral("Mirage"), Brightness::Dark, c(0x1F1608), c(0x2E2210), c(0x3F301A), c(0xFBBF24),
            c(0xD99E12), c(0xFCD34D), c(0x38BDF8), c(0xFFFFFF), c(0xDDCBA0), c(0xA08F68), c(0x463722), c(0x5E4B30),
            {c(0x5A3A12), c(0x8A5A18), c(0xD99A3A)}},
        {QStringLiteral("cathedral"), QStringLiteral("Cathedral"), Brightness::Dark, c(0x0B1836), c(0x13244A), c(0x1D3260), c(0x5B8DEF),
            c(0x3B6FD4), c(0x7FA8F5), c(0xF4C752), c(0xFFFFFF), c(0xB6C6E6), c(0x7688A8), c(0x243A63), c(0x35507F),
            {c(0x0E2A5E), c(0x163C86), c(0x2A5DB0)}},
        {QStringLiteral("rosewindow"), QStringLiteral("Rose Window"), Brightness::Dark, c(0x230B14), c(0x381320), c(0x4C1B2C), c(0xE0435F),
            c(0xC02A46), c(0xF07189), c(0xF4C752), c(0xFFFFFF), c(0xE6B6C2), c(0xA87684), c(0x57243A), c(0x7A354F),
            {c(0x5E0E28), c(0x861634), c(0xB02A54)}},
        {QStringLiteral("cloister"), QStringLiteral("Cloister"), Brightness::Dark, c(0x071E17), c(0x0F2E24), c(0x184032), c(0x2FB98A),
            c(0x1E9A70), c(0x5FD6AC), c(0xF4C752), c(0xFFFFFF), c(0xAED9C9), c(0x6E9384), c(0x20463A), c(0x316658),
            {c(0x0E4633), c(0x13684A), c(0x1C9A6E)}},
        {QStringLiteral("reliquary"), QStringLiteral("Reliquary"), Brightness::Dark, c(0x1A0F2E), c(0x291A45), c(0x382658), c(0x9B6BEF),
            c(0x7C4AD4), c(0xBB92F5), c(0xF4C752), c(0xFFFFFF), c(0xCBB8E6), c(0x8B7AA8), c(0x3A2A5C), c(0x52407A),
            {c(0x3A1A6E), c(0x531D86), c(0x7A2AB0)}},
        {QStringLiteral("sanctuary"), QStringLiteral("Sanctuary"), Brightness::Dark, c(0x221703), c(0x35260A), c(0x493511), c(0xF0B429),
            c(0xD49A1E), c(0xF6CF6B), c(0x5B8DEF), c(0xFFFFFF), c(0xE6D2A8), c(0xA89474), c(0x574324), c(0x7A6335),
            {c(0x5E4410), c(0x866316), c(0xB0882A)}},
        {QStringLiteral("rosette"), QStringLiteral("Rosette"), Brightness::Dark, c(0x0D0A1E), c(0x181235), c(0x241C4C), c(0x6C8BEF),
            c(0x4A66D4), c(0xE0637F), c(0xF4C752), c(0xFFFFFF), c(0xC6C0E6), c(0x8B84A8), c(0x2E2758), c(0x41397A),
            {c(0x5E0E3A), c(0x1E2A86), c(0x176E5E)}},
        {QStringLiteral("jubilee"), QStringLiteral("Jubilee"), Brightness::Dark, c(0x1E1206), c(0x2E1E0C), c(0x412C12), c(0xF0B429),
            c(0xD49A1E), c(0xE0637F), c(0x5B8DEF), c(0xFFFFFF), c(0xE6D2A8), c(0xA89474), c(0x573F1E), c(0x7A5B30),
            {c(0x6E1030), c(0x8A5A18), c(0xB08A2A)}},
        {QStringLiteral("vespers"), QStringLiteral("Vespers"), Brightness::Dark, c(0x120A22), c(0x1E1240), c(0x2C1C58), c(0x9B6CEF),
            c(0x7A4AD4), c(0xE0637F), c(0xF4C752), c(0xFFFFFF), c(0xCEC2EC), c(0x9086B0), c(0x352A64), c(0x493C88),
            {c(0x4A0E66), c(0x2A1E86), c(0x7A1050)}},
        {QStringLiteral("baptistery"), QStringLiteral("Baptistery"), Brightness::Dark, c(0x061A1E), c(0x0C2A30), c(0x123E46), c(0x3FC0C7),
            c(0x2A9FA6), c(0x5B8DEF), c(0x5AD4A0), c(0xFFFFFF), c(0xBCD8DC), c(0x6E9498), c(0x1E4A50), c(0x2C6A70),
            {c(0x0E3A6E), c(0x0E6E73), c(0x14804A)}},
        {QStringLiteral("verdure"), QStringLiteral("Verdure"), Brightness::Dark, c(0x091510), c(0x10221A), c(0x172E22), c(0x22B573),
            c(0x178A57), c(0x14B58C), c(0xCBB24E), c(0xF4FBF6), c(0xC4E3D0), c(0x7FA891), c(0x1C3A2A), c(0x274A36),
            {c(0x071510), c(0x0D2A1C), c(0x164A32)}},
        {QStringLiteral("pentecost"), QStringLiteral("Pentecost"), Brightness::Dark, c(0x1B0707), c(0x2C0E0A), c(0x401510), c(0xF5533D),
            c(0xD93A26), c(0xF4C24A), c(0xFF7452), c(0xFFFFFF), c(0xF0C6B4), c(0xB08072), c(0x55221A), c(0x7A3324),
            {c(0x5E0A14), c(0xA82C10), c(0xE07A1C)}},
        {QStringLiteral("candlemas"), QStringLiteral("Candlemas"), Brightness::Dark, c(0x0A1028), c(0x141C3E), c(0x1E2A56), c(0x63C4F0),
            c(0x3F9ED8), c(0x9AA6F5), c(0xC2A4F2), c(0xFFFFFF), c(0xC6D4EE), c(0x8494B4), c(0x283566), c(0x3A4A88),
            {c(0x12184A), c(0x26418C), c(0x2C74B8)}},
        {QStringLiteral("chalice"), QStringLiteral("Chalice"), Brightness::Dark, c(0x1A0A16), c(0x2A1024), c(0x3C1934), c(0xC0568E),
            c(0xA03B72), c(0xC94B72), c(0xEFC24E), c(0xFFFFFF), c(0xE6BFD4), c(0xA87E98), c(0x4A2038), c(0x66304F),
            {c(0x4E0E2C), c(0x741E56), c(0x94307C)}},
    };
    // The list lives until the program ends and is not changed after it is built, so a caller may
    // keep a reference to it or to one of its rows. Adding or removing rows at run time could move
    // the others and break such references.
    return palettes;
}

// Looks for the row by id instead of using a fixed index, so rows can be inserted or reordered
// freely. The search result is used directly as a row, which makes it a rule of the table that a
// row with the id "dark" exists. Renaming that id means changing the search here too.
const BibleThemePalette &BibleThemePalette::dark()
{
    // Both iterators must belong to the same list; they do, because all() returns a reference to
    // one static object and not a fresh copy. The static reference also means the search runs
    // once, and later calls return the row found then.
    static const BibleThemePalette &palette = *std::find_if(
        all().cbegin(), all().cend(), [](const BibleThemePalette &candidate) { return candidate.id == QLatin1String("dark"); });
    return palette;
}

// Ids are compared exactly, case included: "sepia" finds its row, while "Sepia" matches nothing
// and yields the dark palette. A caller that needs to know whether the fallback was used can
// compare the id of the result with the id it asked for.
const BibleThemePalette &BibleThemePalette::byId(const QString &id)
{
    // A plain scan is enough for a table of this size. The first match wins, so ids have to be
    // unique or the later row could not be reached.
    for (const BibleThemePalette &palette : all()) {
        if (palette.id == id) {
            return palette;
        }
    }
    // The fallback is itself a row of the table, so the returned reference stays valid just as it
    // does for a match, and the caller needs no null check.
    return dark();
}

// Decides from the id alone, without looking the palette up in all(), so an unknown id simply
// gives false. A gradient does not make a palette stained glass: "aurora" has three stops but is
// not listed here, so hasGradient() is true for it and this is false.
bool BibleThemePalette::isStainedGlass(const QString &id)
{
    // These are the ids of the last thirteen rows of all(). The first five, up to "sanctuary",
    // have no mix kind; the eight from "rosette" on have one in stainedGlassMixKind().
    static const QStringList ids = {
        QStringLiteral("cathedral"),
        QStringLiteral("rosewindow"),
        QStringLiteral("cloister"),
        QStringLiteral("reliquary"),
        QStringLiteral("sanctuary"),
        QStringLiteral("rosette"),
        QStringLiteral("jubilee"),
        QStringLiteral("vespers"),
        QStringLiteral("baptistery"),
        QStringLiteral("verdure"),
        QStringLiteral("pentecost"),
        QStringLiteral("candlemas"),
        QStringLiteral("chalice"),
    };
    return ids.contains(id);
}

// No value covers two different cases: a palette that is not stained glass, such as "dark", and a
// stained-glass one without a mix, such as "cathedral". Use isStainedGlass() to tell them apart.
// isStainedGlassMixed() only checks that a value is present, so an entry in the map below is all
// that marks a palette as mixed.
std::optional<QString> BibleThemePalette::stainedGlassMixKind(const QString &id)
{
    // Every key here is also in the list of isStainedGlass(). Keep it that way: an id entered only
    // here would count as mixed without counting as stained glass.
    static const QHash<QString, QString> kinds = {
        {QStringLiteral("rosette"), QStringLiteral("cool")},
        {QStringLiteral("jubilee"), QStringLiteral("warm")},
        {QStringLiteral("vespers"), QStringLiteral("royal")},
        {QStringLiteral("baptistery"), QStringLiteral("ocean")},
        {QStringLiteral("verdure"), QStringLiteral("eden")},
        {QStringLiteral("pentecost"), QStringLiteral("fire")},
        {QStringLiteral("candlemas"), QStringLiteral("frost")},
        {QStringLiteral("chalice"), QStringLiteral("wine")},
    };
    // One lookup tells both whether the id is present and what it maps to. Calling value() instead
    // would turn a missing id into an empty string, and the optional would then look as if it held
    // a mix kind.
    const auto it = kinds.constFind(id);
    if (it == kinds.constEnd()) {
        return std::nullopt;
    }
    return it.value();
}
