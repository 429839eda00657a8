/*
 * Holds the path data of the parted sea, each string built on first use and then shared by
 * reference. The shapes fit together through repeated coordinates: wall body, foot, edge, dry path
 * and shadows meet at (204, 612) and (92, 932) or at their mirror points, so moving one of these
 * corners means changing it in each shape that uses it.
 */
#include "features/living_scene/presentation/scenes/story/exodus_data.h"

const QString &exodusWallCrest()
{
    static const QString crest = QStringLiteral(
        "M-10.0,391.5 L-6.4,395.9 L-2.9,401.7 L0.7,408.3 L4.3,414.8 L7.8,420.4 L11.4,424.5 L15.0,426.9 L18.5,428.1 L22.1,428.5 "
        "L25.7,429.0 L29.2,430.4 L32.8,433.1 L36.4,437.3 L39.9,442.7 L43.5,448.6 L47.1,454.5 L50.6,459.6 L54.2,463.5 L57.8,466.1 "
        "L61.3,467.7 L64.9,468.8 L68.5,469.9 L72.0,471.8 L75.6,474.7 L79.2,478.7 L82.7,483.6 L86.3,488.9 L89.9,494.1 L93.4,498.8 "
        "L97.0,502.5 L100.6,505.3 L104.1,507.3 L107.7,509.0 L111.3,510.8 L114.8,513.1 L118.4,516.1 L122.0,520.0 L125.5,524.4 "
        "L129.1,529.1 L132.7,533.7 L136.2,537.9 L139.8,541.5 L143.4,544.4 L146.9,546.9 L150.5,549.2 L154.1,551.6 L157.6,554.3 "
        "L161.2,557.5 L164.8,561.1 L168.3,565.1 L171.9,569.3 L175.5,573.3 L179.0,577.1 L182.6,580.5 L186.2,583.6 L189.7,586.5 "
        "L193.3,589.3 L196.9,592.2 L200.4,595.2 L204.0,598.5");
    return crest;
}

const QString &exodusWallBody()
{
    // The crest must stay open, without a closing Z: this text carries on from its last point
    // (204, 598.5), drops to the horizon, runs left along it and closes up to (-10, 391.5).
    static const QString body = exodusWallCrest() + QStringLiteral(" L204,612 L-10,612 Z");
    return body;
}

const QString &exodusWallFoot()
{
    static const QString foot = QStringLiteral("M-10,612 L204,612 L92,932 L-10,932 Z");
    return foot;
}

const QString &exodusWallEdge()
{
    static const QString edge = QStringLiteral("M204,612 L92,932");
    return edge;
}

const QString &exodusFarShore()
{
    static const QString shore = QStringLiteral("M140,614 C160,602 180,598 198,604 C210,608 222,601 238,597 C254,593 270,600 290,614 Z");
    return shore;
}

const QString &exodusDryPath()
{
    // Symmetrical about x 215: 204 and 226 at the horizon, 92 and 338 at the bottom, so the
    // mirrored wall edge falls on its right side.
    static const QString path = QStringLiteral("M204,612 L226,612 L338,932 L92,932 Z");
    return path;
}

const QString &exodusLitStrip()
{
    static const QString strip = QStringLiteral("M212,612 L218,612 L262,932 L168,932 Z");
    return strip;
}

const std::array<QString, 2> &exodusWallShadows()
{
    // Each shadow lies inside the path along one side, 2 wide at the horizon and 22 at the bottom.
    static const std::array<QString, 2> shadows{
        QStringLiteral("M204,612 L92,932 L114,932 L206,612 Z"), QStringLiteral("M226,612 L338,932 L316,932 L224,612 Z")};
    return shadows;
}

const QString &exodusRippleMarks()
{
    static const QString ripples
        = QStringLiteral("M150,902 q20,-6 40,0 M236,864 q18,-5 36,0 M184,798 q14,-4 28,0 M228,736 q10,-3 20,0 M200,702 q8,-2 16,0 "
                         "M160,918 q22,-6 44,0 M266,910 q20,-6 40,0 M214,672 q6,-2 12,0");
    return ripples;
}

const QString &exodusStreakLine(std::size_t index)
{
    // One line per row of kExodusStreaks, so a new row needs no change here. Row 0, with endY 470,
    // gives "M213,610 L-10,470".
    static const std::array<QString, kExodusStreaks.size()> lines = [] {
        std::array<QString, kExodusStreaks.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = QStringLiteral("M213,610 L-10,") + QString::number(kExodusStreaks[i].endY);
        }
        return all;
    }();
    // The index is not checked and must be below the table's size, 7.
    return lines[index];
}
