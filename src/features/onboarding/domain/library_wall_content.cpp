/*
 * Supplies the wall's constant tables, its shelf labels and colours, and its total height. Each
 * table is a static inside its function, built on the first call and then shared by const
 * reference. wallRows ties the tables together: it names the kind of content in each row and
 * repeats the length of that content's list as a number, so the two have to be changed together.
 * wallHeight is derived from wallRows alone.
 */
#include "features/onboarding/domain/library_wall_content.h"

QString wallShelfLabel(WallShelf shelf)
{
    switch (shelf) {
    case WallShelf::commentary:
        return QStringLiteral("Commentary");
    case WallShelf::letters:
        return QStringLiteral("Letters");
    case WallShelf::hymns:
        return QStringLiteral("Hymns");
    }
    return {};
}

unsigned wallShelfColor(WallShelf shelf)
{
    switch (shelf) {
    case WallShelf::commentary:
        return 0xFFF3D08A;
    case WallShelf::letters:
        return 0xFF9FE6C2;
    case WallShelf::hymns:
        return 0xFFFFAFB8;
    }
    // Opaque white for a value outside the enum; the alpha byte is set, so the text would still be
    // visible where a plain 0 would be transparent.
    return 0xFFFFFFFF;
}

const QList<WallFeature> &wallFeatures()
{
    // Initialised once, even when several threads make the first call, so the returned reference
    // stays valid for later callers. The other tables here work the same way.
    static const QList<WallFeature> features{
        {QStringLiteral("translate"), QStringLiteral("Greek & Hebrew"), 0xFFC7D3FF},
        {QStringLiteral("account_tree"), QStringLiteral("Cross-reference maps"), 0xFFBDF0F4},
        {QStringLiteral("auto_awesome"), QStringLiteral("Study Assistant"), 0xFFFFC6E0},
        {QStringLiteral("sell"), QStringLiteral("500+ topics"), 0xFFBDF2D7},
        {QStringLiteral("edit_note"), QStringLiteral("Sermon journal"), 0xFFFFC9CF},
        {QStringLiteral("local_fire_department"), QStringLiteral("Daily devotional"), 0xFFFFD6BA},
        {QStringLiteral("hub"), QStringLiteral("Analyze passages"), 0xFFE6D3FF},
        {QStringLiteral("headphones"), QStringLiteral("Audio Bible"), 0xFFCBE6FF},
        {QStringLiteral("widgets"), QStringLiteral("Home-screen widgets"), 0xFFFBE3AE},
    };
    return features;
}

namespace {

// The authors of the library's works: the commentators of the hosted commentaries, hymn
// writers of the hosted hymnal and the early-church writers of the letter collections.
WallVoice voice(const char *name, const char *key, WallShelf shelf)
{
    // The name is decoded as UTF-8 and may hold accented letters. The key is decoded as Latin-1
    // and becomes part of the path that asset() builds, so it is kept to plain lower-case letters
    // and underscores.
    return WallVoice{QString::fromUtf8(name), QString::fromLatin1(key), shelf};
}

} // namespace

const QList<WallVoice> &wallVoicesFirst()
{
    using S = WallShelf;
    // Matthew Henry stands here twice, at positions 0 and 8, so a name or key does not identify an
    // entry; only its position does. Both entries count towards the row's ten items.
    static const QList<WallVoice> voices{
        voice("Matthew Henry", "matthew_henry", S::commentary),
        voice("Clement of Rome", "clement_of_rome", S::letters),
        voice("Martin Luther", "martin_luther", S::hymns),
        voice("C. H. Spurgeon", "charles_spurgeon", S::commentary),
        voice("Polycarp of Smyrna", "polycarp", S::letters),
        voice("Isaac Watts", "isaac_watts", S::hymns),
        voice("C. I. Scofield", "cyrus_scofield", S::commentary),
        voice("Athanasius of Alexandria", "athanasius", S::letters),
        voice("Matthew Henry", "matthew_henry", S::commentary),
        voice("John Chrysostom", "john_chrysostom", S::letters),
    };
    return voices;
}

const QList<WallVoice> &wallVoicesSecond()
{
    using S = WallShelf;
    // Five of these voices also appear in the first list, with the same key and therefore the same
    // portrait path. No entry here is on the hymns shelf.
    static const QList<WallVoice> voices{
        voice("Cyprian of Carthage", "cyprian", S::letters),
        voice("C. I. Scofield", "cyrus_scofield", S::commentary),
        voice("Basil of Caesarea", "basil", S::letters),
        voice("C. H. Spurgeon", "charles_spurgeon", S::commentary),
        voice("Gregory of Nyssa", "gregory_of_nyssa", S::letters),
        voice("Matthew Henry", "matthew_henry", S::commentary),
        voice("Ambrose of Milan", "ambrose", S::letters),
        voice("Leo the Great", "leo_the_great", S::letters),
        voice("Clement of Rome", "clement_of_rome", S::letters),
        voice("Polycarp of Smyrna", "polycarp", S::letters),
    };
    return voices;
}

const QList<WallCreed> &wallCreeds()
{
    // Years are text, so the Apostles' Creed can go without one: its empty string is the only one
    // in the table.
    static const QList<WallCreed> creeds{
        {QStringLiteral("Westminster Confession"), QStringLiteral("1646")},
        {QStringLiteral("Heidelberg Catechism"), QStringLiteral("1563")},
        {QStringLiteral("Belgic Confession"), QStringLiteral("1561")},
        {QStringLiteral("Canons of Dort"), QStringLiteral("1619")},
        {QStringLiteral("Nicene Creed"), QStringLiteral("381")},
        {QStringLiteral("Apostles' Creed"), QString()},
        {QStringLiteral("Westminster Shorter Catechism"), QStringLiteral("1647")},
        {QStringLiteral("Second Helvetic Confession"), QStringLiteral("1566")},
        {QStringLiteral("Scots Confession"), QStringLiteral("1560")},
        {QStringLiteral("Augsburg Confession"), QStringLiteral("1530")},
    };
    return creeds;
}

const QList<WallHymn> &wallHymns()
{
    // The tradition also selects the picture, because asset() puts it in lower case into the path:
    // "Lutheran" leads to scene_lutheran.jpg. The five hymns share three pictures this way, and
    // rewording a tradition changes the file looked for.
    static const QList<WallHymn> hymns{
        {QStringLiteral("A Mighty Fortress Is Our God"), QStringLiteral("Martin Luther · 1529"), QStringLiteral("Lutheran")},
        {QStringLiteral("Amazing Grace! How Sweet the Sound"), QStringLiteral("John Newton · 1779"), QStringLiteral("Reformed")},
        {QStringLiteral("Holy, Holy, Holy! Lord God Almighty"), QStringLiteral("Reginald Heber · 1826"), QStringLiteral("Anglican")},
        {QStringLiteral("O God, Our Help in Ages Past"), QStringLiteral("Isaac Watts · 1719"), QStringLiteral("Reformed")},
        {QStringLiteral("When I Survey the Wondrous Cross"), QStringLiteral("Isaac Watts · 1707"), QStringLiteral("Anglican")},
    };
    return hymns;
}

const QList<WallWord> &wallWords()
{
    // The first letter of the Strong's number decides the language: isHebrew() is true for H2617
    // and false for G3056. A number entered without its H would make a Hebrew word count as Greek.
    static const QList<WallWord> words{
        {QStringLiteral("λόγος"), QStringLiteral("word"), QStringLiteral("G3056")},
        {QStringLiteral("חֶסֶד"), QStringLiteral("kindness"), QStringLiteral("H2617")},
        {QStringLiteral("χάρις"), QStringLiteral("grace"), QStringLiteral("G5485")},
        {QStringLiteral("בְּרִית"), QStringLiteral("covenant"), QStringLiteral("H1285")},
        {QStringLiteral("πίστις"), QStringLiteral("faith"), QStringLiteral("G4102")},
        {QStringLiteral("שָׁלוֹם"), QStringLiteral("peace"), QStringLiteral("H7965")},
        {QStringLiteral("ἀγάπη"), QStringLiteral("love"), QStringLiteral("G26")},
        {QStringLiteral("אֱמוּנָה"), QStringLiteral("faithfulness"), QStringLiteral("H530")},
        {QStringLiteral("δικαιοσύνη"), QStringLiteral("righteousness"), QStringLiteral("G1343")},
        {QStringLiteral("ἐκκλησία"), QStringLiteral("assembly"), QStringLiteral("G1577")},
    };
    return words;
}

const QList<WallRowSpec> &wallRows()
{
    using K = WallRowKind;
    // The values are kind, height, speed, item count and reverse. The counts 9, 10, 10, 5, 10 and
    // 10 equal the lengths of the lists above, so adding an entry there means raising the count
    // here. Reverse alternates, so neighbouring rows run opposite ways.
    static const QList<WallRowSpec> rows{
        {K::features, 32, 9, 9, false},
        {K::voicesFirst, 106, 6.5, 10, true},
        {K::creeds, 32, 11, 10, false},
        {K::hymns, 106, 7.5, 5, true},
        {K::words, 36, 10, 10, false},
        {K::voicesSecond, 106, 5.5, 10, true},
    };
    return rows;
}

double wallHeight()
{
    double height = 0;
    for (const auto &row : wallRows()) {
        height += row.height;
    }
    // Gaps lie only between rows, hence one fewer than the rows: heights of 32 + 106 + 32 + 106 +
    // 36 + 106 = 418 plus five gaps of 12 make 478.
    return height + kWallRowGap * (wallRows().size() - 1);
}
