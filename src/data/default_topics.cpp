/*
 * Builds the table of built-in topics that the rest of the program shares. Two compiled-in lists
 * of names become topics with derived ids, colours and one timestamp per list; they are then
 * joined and given descriptions, from two texts held here or from a JSON asset. The lists and the
 * finished table sit in function-local statics, so the work is done on first use and the result
 * stays as it is. The id made from a name ties the parts together: descriptions are found by it,
 * and the quiz list refers to topics by it. Warming the table on another thread can spare its
 * first reader the asset read.
 */
#include "data/default_topics.h"

#include "services/assets/asset_source.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/json_tape.h"
#include "utils/log.h"

#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// One row of the list whose colours are chosen by hand. It holds plain pointers, so the array is
// constant data and strings are made only when the topics are built.
struct CanonicalTopicRow
{
    // The topic's id is derived from this text, so rewording it gives the topic a different id,
    // and a description or quiz slug under the old id no longer matches.
    const char *name;
    const char *color;
    // Copied into the topic as written; nothing here counts passages.
    int passageCount;
};

// These rows come first in the finished table, in this order. Each carries its own colour, so a
// row can be added or moved here without recolouring the others.
const CanonicalTopicRow kCanonicalTopicRows[] = {
    {"Trinity", "#3498DB", 23},
    {"Atonement", "#E74C3C", 18},
    {"Justification", "#FF9800", 15},
    {"Messiah", "#9C27B0", 12},
    {"Love", "#E91E63", 11},
    {"Resurrection", "#2ECC71", 9},
    {"TULIP", "#00BCD4", 8},
    {"Prayer", "#8BC34A", 7},
    {"Repentance", "#FF5722", 6},
    {"Covenants", "#795548", 5},
    {"Grace", "#673AB7", 14},
    {"Faith", "#FFC107", 16},
    {"Christology", "#9B59B6", 0},
    {"Pastoral Care", "#27AE60", 0},
    {"Suffering", "#34495E", 0},
    {"Affliction", "#5D6D7E", 0},
    {"Persecution", "#922B21", 0},
    {"Martyrdom", "#7B241C", 0},
    {"Ecclesiology", "#B7950B", 0},
    {"Episcopacy", "#9A7D0A", 0},
    {"Apostolic Succession", "#A04000", 0},
    {"Schism", "#6E2C00", 0},
    {"Sacraments", "#1E8449", 0},
    {"Baptism", "#229954", 0},
    {"Eucharist", "#196F3D", 0},
    {"Eschatology", "#5B2C6F", 0},
    {"Humility", "#566573", 0},
    {"Unity", "#1F618D", 0},
    {"Assurance", "#1B4F72", 0},
    {"Sanctification", "#117A65", 0},
    {"Mortification", "#0E6251", 0},
    {"Asceticism", "#7D6608", 0},
    {"Marriage", "#A93226", 0},
    {"Virginity", "#884EA0", 0},
    {"Incarnation", "#6C3483", 0},
    {"Predestination", "#21618C", 0},
    {"Free Will", "#2874A6", 0},
    {"Original Sin", "#1F4E79", 0},
    {"Providence", "#0D47A1", 0},
    {"Consolation", "#1A5276", 0},
    {"Spiritual Desertion", "#283747", 0},
    {"Backsliding", "#4A235A", 0},
    {"Communion with Christ", "#7D3C98", 0},
    {"Ministry", "#76448A", 0},
    {"Discipleship", "#BB8FCE", 0},
};

// Rows 54, 55, 69, 91, 93, 141, 238 and 389 are named after church-history figures or the
// schools named for them, each near its alphabetical neighbours.
const char *const kExtendedTopicNames[] = {
    "Eternal Security",
    "Gospel",
    "Prophecy",
    "Holy Spirit",
    "Son of Man",
    "Son of God",
    "The Father",
    "Communion",
    "The Passover",
    "The Last Supper",
    "Born again Christian",
    "Rebirth",
    "Sola Fide: By Faith Alone",
    "Premillennialism",
    "Postmillennialism",
    "Amillennialism",
    "Early Church Fathers",
    "Dispensational Theology",
    "Covenant Theology",
    "Alcohol",
    "Bodily Resurrection vs Spiritual Resurrection",
    "Speaking in tongues",
    "Spiritual Gifts",
    "Body of the Church",
    "One Body but many Parts",
    "Men and Women in the Church",
    "Halloween",
    "Holidays",
    "Witchcraft",
    "Confidence",
    "Boast",
    "Pride",
    "Worship",
    "Music",
    "Teaching",
    "Education",
    "Disciple",
    "Gay",
    "LGBTQ+",
    "Sex",
    "Evolution",
    "Christian History",
    "Segregation",
    "Gender Revolution",
    "Public Schools",
    "Science",
    "Christian School",
    "Abortion",
    "Abraham",
    "Addiction",
    "Adolescence",
    "Adoption",
    "Adultery",
    "Ambrose",
    "Amyraldism",
    "Adversity",
    "Allegory",
    "America",
    "Arrogance",
    "Angels",
    "Anger",
    "Answers",
    "Antichrist",
    "Anxiety",
    "Apocalypse",
    "Apostasy",
    "Ark of the Covenant",
    "Armageddon",
    "Arminianism",
    "Authority",
    "Ascension of Jesus",
    "Atheism",
    "Beauty",
    "Benediction",
    "Benevolence",
    "Bible",
    "Bible Study",
    "Biographies",
    "Birth Control",
    "Bishop",
    "Bitterness",
    "Blasphemy",
    "Blessing",
    "Blindness",
    "Blood of Christ",
    "Boasting",
    "Born again",
    "Boys",
    "Burdens of Life",
    "Business",
    "Bullinger",
    "Call to Service",
    "Calvinism",
    "Cares of this World",
    "Carnality",
    "Catechism",
    "Catholicism",
    "Character",
    "Charismatics",
    "Charity",
    "Chastening",
    "Cheerfulness",
    "Children",
    "China",
    "Christian Liberty",
    "Christians",
    "Christmas",
    "Church",
    "Church and State",
    "Church Discipline",
    "Church Growth",
    "Circumcision",
    "Citizens",
    "Civil",
    "Clothing",
    "Comfort",
    "Commitment",
    "Common Sayings",
    "Communication",
    "Complaining",
    "Computers",
    "Confession",
    "Confession, Baptist 1689",
    "Confession, Westminster",
    "Conflict",
    "Conscience",
    "Consecration",
    "Contentment",
    "Contradictions, Bible",
    "Conviction of Sin",
    "Coronavirus",
    "Correction",
    "Courtship",
    "Covetousness",
    "Creation / Evolution",
    "Criticism",
    "Crucifixion",
    "Cults",
    "Culture",
    "Curses",
    "Cyprian",
    "Darkness",
    "Dating",
    "Deacons",
    "Death",
    "Death Penalty",
    "Debates",
    "Debt",
    "Deception",
    "Deity, of Christ",
    "Demons",
    "Denominations",
    "Depravity",
    "Depression",
    "Despair",
    "Devil",
    "Diet",
    "Diligence",
    "Disability",
    "Disaster",
    "Discipline",
    "Discontent",
    "Discouragement",
    "Disease",
    "Dispensationalism",
    "Divorce",
    "Doctrine",
    "Doctrine of Grace",
    "Doubt",
    "Dreams",
    "Drugs",
    "Drunkenness",
    "Easter",
    "Economy",
    "Ecumenism",
    "Edification",
    "Filioque",
    "Elders, Church",
    "Election",
    "Elijah",
    "Emergent Church",
    "Emotions",
    "Employee",
    "Employer",
    "Encouragement",
    "End of World",
    "Endurance",
    "Enemies",
    "England",
    "Entertainment",
    "Envy",
    "Eternity",
    "Ethics",
    "Euthanasia",
    "Evangelism",
    "Evil",
    "Exorcism",
    "Exercise",
    "False Doctrine",
    "False Prophets",
    "False Religion",
    "False Witness",
    "Family & Children",
    "Family Integrated",
    "Family Worship",
    "Fasting",
    "Fathers",
    "Fear",
    "Fear of God",
    "Federal Vision",
    "Feminism",
    "Finances",
    "Food",
    "Fool",
    "Forgiveness",
    "Fornication",
    "Friendship",
    "Fruit of the Spirit",
    "Funerals",
    "Gambling",
    "Games",
    "Genealogy",
    "Gentleness",
    "Gifts of the Spirit",
    "Girls",
    "Giving",
    "Glory",
    "Gluttony",
    "God's Work",
    "Good Works",
    "Goodness",
    "Double Predestination",
    "Intermediate State",
    "Government",
    "Gratitude",
    "Greed",
    "Guilt",
    "Guido de Bres",
    "Happiness",
    "Hate Speech",
    "Hatred",
    "Headcovering",
    "Healing",
    "Health",
    "Heaven",
    "Hell",
    "Historicism",
    "History",
    "Holiness",
    "Holy Land",
    "Home / Homemaking",
    "Homeschooling",
    "Homosexuality",
    "Hope",
    "Hospitality",
    "Household",
    "Humanism",
    "Humanity, of Christ",
    "Husband",
    "Hypocrisy",
    "Idleness",
    "Idolatry",
    "Ignorance",
    "Immorality",
    "Impatience",
    "Imprecatory Prayers",
    "Infant Baptism",
    "Infants",
    "Intercession",
    "Internet",
    "Interviews",
    "Iran",
    "Iraq",
    "Islam",
    "Israel",
    "Jealousy",
    "Jehovah's Witnesses",
    "Jesus Christ",
    "Jews",
    "Job, Life of",
    "Jonah, Life of",
    "Joshua, Life of",
    "Joy",
    "Judaism",
    "Judgment",
    "Justice",
    "Kindness",
    "King",
    "Labor",
    "Lamb of God",
    "Laziness",
    "Leadership",
    "Leprosy",
    "Lies",
    "Liquor",
    "Loneliness",
    "Longsuffering",
    "Lord's Prayer",
    "Lord's Supper",
    "Lost Tomb of Jesus",
    "Lukework",
    "Mammon",
    "Manhood",
    "Martyrs",
    "Materialism",
    "Meditation",
    "Meekness",
    "Memorials",
    "Mercy Ministry",
    "Millenial",
    "Missionaries",
    "Missions",
    "Modesty",
    "Money",
    "Morality",
    "Mormonism",
    "Moses, Life of",
    "Mothers",
    "Movies",
    "Murder",
    "Murmuring",
    "Muslim",
    "Names of God",
    "Narnia, Chronicles of",
    "Neighbor",
    "New Perspective on Paul",
    "New Year",
    "Next Generation",
    "Oaths and Vows",
    "Obedience",
    "Offices",
    "Old Age",
    "Ordinances",
    "Ordination",
    "Outreach",
    "Palm Sunday",
    "Parables",
    "Parents",
    "Passion of the Christ",
    "Passover",
    "Pastors",
    "Patience",
    "Paul, Life of",
    "Peace",
    "Pentecostalism",
    "Perseverance",
    "Perversion",
    "Pilgrim's Progress",
    "Politics",
    "Pope",
    "Pornography",
    "Possessions",
    "Poverty",
    "Power",
    "Praise",
    "Preachers",
    "Preaching",
    "Pregnancy",
    "Presbyterian",
    "Presumption",
    "Procrastination",
    "Profanity",
    "Promises of God",
    "Prophets",
    "Propitiation",
    "Protests",
    "Prudence",
    "Psychology",
    "Puritans",
    "Purity",
    "Purpose Driven",
    "Racism",
    "Rapture",
    "Rare Recordings",
    "Reformation",
    "Reformed",
    "Reformed Baptists",
    "Religion",
    "Reprobation",
    "Reproof",
    "Restoration",
    "Gentiles",
    "Revelation",
    "Revival",
    "Riches",
    "Righteousness",
    "Roman Catholicism",
    "Romance",
    "Rutherford",
    "Sabbath Day",
    "Sacrifices",
    "Sadness",
    "Salvation",
    "Satan",
    "Satisfaction",
    "Schools",
    "Scripture, Doctrine Of",
    "Scripture, General",
    "Second Coming",
    "Security",
    "Seeker Sensitive",
    "Seminary",
    "Separation",
    "Service",
    "Sexual Sins",
    "Shorter Catechism",
    "Sickness",
    "Sin and Sinners",
    "Singing",
    "Slander",
    "Slothfulness",
    "Society",
    "Sodomy",
    "Sorrow",
    "Soul",
    "Sovereignty, God's",
    "Spanking",
    "Stability",
    "Staff Meditations",
    "Stealing",
    "Stewardship",
    "Stress",
    "Students",
    "Suicide",
    "Sunday",
    "Supplication",
    "Swear",
    "Tabernacle",
    "Taxes",
    "Technology",
    "Teenagers",
    "Television",
    "Temperance",
    "Temptation",
    "Ten Commandments",
    "Terrorism",
    "Testimonies",
    "Thankfulness",
    "Thanksgiving",
    "Theft",
    "Time",
    "Tithes",
    "Tongues, Speaking",
    "Tragedy",
    "Translations, Bible",
    "Trials / Difficulties",
    "Trust",
    "Tsunami",
    "Unbelief",
    "Unpardonable Sin",
    "Vatican",
    "Vengeance",
    "Versions, Bible",
    "Virgin Birth",
    "Visions",
    "War",
    "Warnings",
    "Wealth",
    "Web, World Wide",
    "Weddings",
    "Westminster",
    "Westminster Divines",
    "Wicked",
    "Widow",
    "Wife, The",
    "Will of God",
    "Wine",
    "Purgatory",
    "Womanhood",
    "Word of God",
    "Work Ethic",
    "World Trade Center",
    "Worldliness",
    "Worrying",
    "Young People",
    "Youth",
    "Youth Camp",
    "Zeal",
    "Zion",
    "5 Solas/Solae",
    "Pietism",
    "Holiness vs. Pietism",
    "Shepard",
    "Miracle",
    "Jesus fish (Ichthys)",
    "Evil Spirits",
};

// The colours are dealt out in rotation. There are 24 entries, the same number as the modulus in
// extendedTopics(), and the two must change together: a longer palette would leave its last
// colours unused, and a shorter one would let the index run past the end.
const char *const kExtendedTopicPalette[]
    = {"#1ABC9C", "#27AE60", "#95A5A6", "#34495E", "#D35400", "#8E44AD", "#2C3E50", "#C0392B", "#2ECC71", "#6C3483", "#ECF0F1", "#E67E22",
        "#16A085", "#7F8C8D", "#BDC3C7", "#3498DB", "#117864", "#F39C12", "#9B59B6", "#F1C40F", "#A04000", "#2980B9", "#1F618D", "#E74C3C"};

// The two descriptions the table carries itself; every other one comes from the asset.
const QHash<QString, QString> &givenTopicDescriptions()
{
    // The keys must be ids as defaultTopicId() makes them, so "Eternal Security" is found under
    // "eternal-security". A key that matches no topic has no effect.
    static const QHash<QString, QString> given{
        {QStringLiteral("trinity"),
            QStringLiteral("One God eternally subsisting in three coequal, consubstantial persons\u2014Father, Son, and Holy "
                           "Spirit\u2014as confessed in WCF 2.3 and the ecumenical creeds.")},
        {QStringLiteral("eternal-security"),
            QStringLiteral("The Reformed doctrine that all the regenerate persevere to the end (WCF 17): once truly justified and "
                           "adopted, the elect cannot finally fall away, kept by God's power through faith.")},
    };
    return given;
}

// The generated descriptions by topic id; empty (and logged) when the asset is missing
// or unreadable, so that the topics load without them.
QHash<QString, QString> generatedTopicDescriptions()
{
    QHash<QString, QString> descriptions;
    const std::optional<QByteArray> bytes = AssetSource::instance().read(kDefaultTopicDescriptionsAsset);
    // A missing asset is not treated as an error for the caller: the empty hash simply finds
    // nothing for any id.
    if (!bytes) {
        debugPrint(
            QStringLiteral("[defaultTopics] %1 not found; built-in topics without descriptions").arg(kDefaultTopicDescriptionsAsset));
        return descriptions;
    }
    // Exceptions are stopped here because this runs while the static table in defaultTopics() is
    // being initialised. One that escaped would leave that table unbuilt, reach whoever asked for
    // the topics, and make the next call start over.
    try {
        // Read at every start before the first page: a tape, not a tree of nodes.
        const std::unique_ptr<JsonTape> tape = JsonTape::parse(*bytes);
        // The member names of the root serve as topic ids, so an array or a bare value is rejected
        // before the members are walked.
        if (!tape->root().is_object()) {
            throw FormatError(QStringLiteral("expected a JSON object, got %1").arg(QString::fromUtf8(tape->root().type_name())));
        }
        for (const auto &[id, entry] : tape->root().members()) {
            // The id is read by pointer and length, so the conversion does not depend on a
            // terminating zero. If an id occurs twice, the later text replaces the earlier one.
            descriptions.insert(QString::fromUtf8(id.data(), qsizetype(id.size())), JsonRead::requiredString(entry, "text"));
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[defaultTopics] %1 does not decode: %2").arg(kDefaultTopicDescriptionsAsset, errorMessage(error)));
        // Entries read before the failure are dropped as well. If the tenth entry fails, the nine
        // before it go too, so the asset's descriptions are used either completely or not at all.
        descriptions.clear();
    }
    return descriptions;
}

// Leaves the description untouched, because defaultTopics() fills it in later. The one time `at`,
// in milliseconds, is used for both creation and update, so the two are equal in a new built-in
// topic.
Topic builtInTopic(const QString &name, const QString &color, int passageCount, qint64 at)
{
    Topic topic;
    topic.id = defaultTopicId(name);
    topic.name = name;
    topic.color = color;
    topic.passageCount = passageCount;
    topic.createdAt = at;
    topic.updatedAt = at;
    return topic;
}

const QList<Topic> &canonicalTopics()
{
    static const QList<Topic> rows = [] {
        // The clock is read once, before the loop, so all rows of this list carry the same time.
        // It is the moment of first use in this process and so differs from one run to the next.
        const qint64 sampleNow = Clock::system().nowMs();
        QList<Topic> list;
        for (const CanonicalTopicRow &row : kCanonicalTopicRows) {
            list.append(builtInTopic(QString::fromLatin1(row.name), QString::fromLatin1(row.color), row.passageCount, sampleNow));
        }
        return list;
    }();
    return rows;
}

const QList<Topic> &extendedTopics()
{
    static const QList<Topic> rows = [] {
        const qint64 now = Clock::system().nowMs();
        QList<Topic> list;
        // Position in the name list, counted from 0; it serves only to choose the colour.
        int row = 0;
        for (const char *name : kExtendedTopicNames) {
            // The rotation starts three entries in: row 0 takes entry 3, "#34495E", row 20 takes
            // entry 23, "#E74C3C", and row 21 wraps round to entry 0, "#1ABC9C". As the colour
            // follows from the position, inserting or removing a name changes the colour of every
            // name after it. The text is decoded as Latin-1, so an accented letter stored as UTF-8
            // in the table would come out as two characters.
            list.append(builtInTopic(QString::fromLatin1(name), QString::fromLatin1(kExtendedTopicPalette[(row + 3) % 24]), 0, now));
            ++row;
        }
        return list;
    }();
    return rows;
}

} // namespace

// Keeps ASCII letters and digits in lower case and puts a single dash between the groups they
// form. The result depends on the name alone, so the same name gives the same id in every run. A
// name without any such character, or an empty one, gives an empty id.
QString defaultTopicId(const QString &name)
{
    // The general rule below would give "covenants", but this topic's id is the singular. The
    // comparison is exact and case-sensitive, so no other spelling takes this branch.
    if (name == QLatin1String("Covenants")) {
        return QStringLiteral("covenant");
    }
    QString id;
    // Remembers that something was skipped since the last kept character. The dash is written only
    // once another kept character follows, so "LGBTQ+" ends as "lgbtq" with no dash behind it.
    bool pendingDash = false;
    for (const QChar c : name.toLower()) {
        // The ranges are spelled out to admit ASCII only; a general letter test would let accented
        // letters into the ids, whereas here they separate groups.
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            // In "Creation / Evolution" the space, the slash and the second space set the flag
            // three times but yield one dash: "creation-evolution". The check for an empty id
            // keeps a name that starts with a symbol from getting a leading dash.
            if (pendingDash && !id.isEmpty()) {
                id += QLatin1Char('-');
            }
            pendingDash = false;
            id += c;
        } else {
            // Apostrophes count as separators too, which is why "Lord's Supper" becomes
            // "lord-s-supper".
            pendingDash = true;
        }
    }
    return id;
}

// Goes to the two lists directly and not through defaultTopics(), so asking for names never causes
// the description asset to be read.
QList<BuiltInTopicName> builtInTopicNames()
{
    QList<BuiltInTopicName> names;
    // A braced list is evaluated from left to right, so here too the canonical rows take their
    // time before the extended ones. The pointers avoid copying the lists and stay valid because
    // both are statics.
    for (const QList<Topic> *part : {&canonicalTopics(), &extendedTopics()}) {
        for (const Topic &topic : *part) {
            names.append({topic.id, topic.name});
        }
    }
    return names;
}

const QList<Topic> &defaultTopics()
{
    // Initialisation of a local static is guarded by the language: a thread that calls while
    // another is still building waits and then gets the finished table. warmDefaultTopics() relies
    // on this.
    static const QList<Topic> table = [] {
        // Read once for the whole table. If the asset yields nothing, the table is kept without
        // those descriptions and the read is not repeated in this process.
        const QHash<QString, QString> generated = generatedTopicDescriptions();
        // The canonical rows first: their time is taken before the extended rows' one.
        QList<Topic> list = canonicalTopics();
        // The copy shares its data with the cached canonical list until this append detaches it.
        // The descriptions set below therefore go into this table only, and the two cached lists
        // stay without them.
        list += extendedTopics();
        for (Topic &topic : list) {
            // The texts held in the code win over the asset, so "trinity" gets its text from here
            // even if the asset has an entry for it. A topic found in neither place keeps the
            // description it was created with.
            if (const auto given = givenTopicDescriptions().constFind(topic.id); given != givenTopicDescriptions().constEnd()) {
                topic.description = *given;
            } else if (const auto found = generated.constFind(topic.id); found != generated.constEnd()) {
                topic.description = *found;
            }
        }
        return list;
    }();
    return table;
}

// Returns at once while a thread of the global pool builds the table. The future is dropped
// because only the filled static matters. Calling this again once the table exists costs no more
// than a short pool job, and a caller that needs the topics earlier just waits inside
// defaultTopics().
void warmDefaultTopics()
{
    (void)QtConcurrent::run([] { (void)defaultTopics(); });
}

// The slugs are written out by hand and not derived, yet each equals the id defaultTopicId() gives
// one of the built-in names, as "oaths-and-vows" does for "Oaths and Vows". Renaming such a topic
// therefore means changing its slug here as well. The order is the list's own and does not follow
// the topic table.
const QStringList &topicQuizSlugs()
{
    static const QStringList slugs{QStringLiteral("ten-commandments"), QStringLiteral("prayer"), QStringLiteral("grace"),
        QStringLiteral("baptism"), QStringLiteral("word-of-god"), QStringLiteral("church"), QStringLiteral("lord-s-supper"),
        QStringLiteral("jesus-christ"), QStringLiteral("providence"), QStringLiteral("worship"), QStringLiteral("faith"),
        QStringLiteral("good-works"), QStringLiteral("justification"), QStringLiteral("christian-liberty"), QStringLiteral("resurrection"),
        QStringLiteral("assurance"), QStringLiteral("covenant-theology"), QStringLiteral("death"), QStringLiteral("repentance"),
        QStringLiteral("civil"), QStringLiteral("sanctification"), QStringLiteral("sacraments"), QStringLiteral("salvation"),
        QStringLiteral("trinity"), QStringLiteral("marriage"), QStringLiteral("oaths-and-vows"), QStringLiteral("predestination"),
        QStringLiteral("perseverance"), QStringLiteral("religion"), QStringLiteral("communion"), QStringLiteral("judgment"),
        QStringLiteral("household"), QStringLiteral("doctrine"), QStringLiteral("election"), QStringLiteral("glory"),
        QStringLiteral("the-last-supper"), QStringLiteral("church-discipline"), QStringLiteral("free-will"), QStringLiteral("adoption"),
        QStringLiteral("blood-of-christ"), QStringLiteral("angels"), QStringLiteral("christians"), QStringLiteral("suffering"),
        QStringLiteral("son-of-god"), QStringLiteral("authority")};
    return slugs;
}
