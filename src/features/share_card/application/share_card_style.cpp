/*
 * Holds the table of card styles and turns a design choice into one string and back. The lookups
 * by style go through a single table built on first use, so its row order decides both the
 * positions and the fallback row. A choice is written as its style's name plus the raw variant,
 * and reading compares the stored name with the name of each row. The variant is brought into the
 * current style's range by safeVariant(), not when it is stored or read.
 */
#include "features/share_card/application/share_card_style.h"

const QList<ShareCardStyleSpec> &shareCardStyles()
{
    // A variant is a position in a row's options, so reordering them changes what a remembered
    // choice shows: variant 2 of Stained is Quatrefoil.
    static const QList<ShareCardStyleSpec> styles = {
        {ShareCardStyle::studio, QStringLiteral("Studio"), ShareCardExtra::none, QString(), {}},
        {ShareCardStyle::parchment, QStringLiteral("Parchment"), ShareCardExtra::none, QString(), {}},
        {ShareCardStyle::margin, QStringLiteral("Margin"), ShareCardExtra::none, QString(), {}},
        {ShareCardStyle::stained, QStringLiteral("Stained"), ShareCardExtra::pattern, QStringLiteral("Pattern"),
            {QStringLiteral("Rose"), QStringLiteral("Lancet"), QStringLiteral("Quatrefoil"), QStringLiteral("Chevron"),
                QStringLiteral("Diamond")}},
        {ShareCardStyle::illuminated, QStringLiteral("Illuminated"), ShareCardExtra::ornament, QStringLiteral("Ornament"),
            {QStringLiteral("Plain"), QStringLiteral("Fleuron"), QStringLiteral("Cross"), QStringLiteral("Trefoil"),
                QStringLiteral("Chi-Rho")}},
        {ShareCardStyle::minimal, QStringLiteral("Minimal"), ShareCardExtra::align, QStringLiteral("Align"),
            {QStringLiteral("Left"), QStringLiteral("Centre")}},
    };
    return styles;
}

int shareCardStyleIndex(ShareCardStyle style)
{
    const QList<ShareCardStyleSpec> &styles = shareCardStyles();
    for (int i = 0; i < styles.size(); ++i) {
        if (styles[i].style == style) {
            return i;
        }
    }
    // A style without a row gets position 0, so shareCardSpec() has a valid row to refer to.
    return 0;
}

const ShareCardStyleSpec &shareCardSpec(ShareCardStyle style)
{
    return shareCardStyles()[shareCardStyleIndex(style)];
}

QString shareCardStyleName(ShareCardStyle style)
{
    // These names are part of the stored format. A renamed one no longer matches older stored
    // choices, which then read as studio. Without a default case, a compiler that checks enum
    // switches can report a style that has no name here.
    switch (style) {
    case ShareCardStyle::studio:
        return QStringLiteral("studio");
    case ShareCardStyle::parchment:
        return QStringLiteral("parchment");
    case ShareCardStyle::margin:
        return QStringLiteral("margin");
    case ShareCardStyle::stained:
        return QStringLiteral("stained");
    case ShareCardStyle::illuminated:
        return QStringLiteral("illuminated");
    case ShareCardStyle::minimal:
        return QStringLiteral("minimal");
    }
    return QStringLiteral("studio");
}

ShareCardConfig ShareCardConfig::copyWith(
    std::optional<QString> fontId, std::optional<ShareCardStyle> style, std::optional<QString> swatchId, std::optional<int> variant) const
{
    // The parameters hide the members of the same name, so the changes go through `next`. An empty
    // optional keeps the current value.
    ShareCardConfig next = *this;
    if (fontId) {
        next.fontId = *fontId;
    }
    if (style) {
        next.style = *style;
    }
    if (swatchId) {
        next.swatchId = *swatchId;
    }
    if (variant) {
        next.variant = *variant;
    }
    return next;
}

int ShareCardConfig::safeVariant() const
{
    const ShareCardStyleSpec &spec = shareCardSpec(style);
    const int count = int(spec.options.size());
    if (spec.extra == ShareCardExtra::none || count == 0) {
        return 0;
    }
    // The remainder takes the sign of the variant in C++. With five options, 7 gives 2, while -1
    // gives -1 and becomes 4; with the two of Minimal, 7 gives 1.
    const int remainder = variant % count;
    return remainder < 0 ? remainder + count : remainder;
}

QString ShareCardConfig::toStored() const
{
    // The ids are joined without escaping, so they must not contain the separator. The default
    // choice becomes studio|navy|EB Garamond|0.
    return QStringList{shareCardStyleName(style), swatchId, fontId, QString::number(variant)}.join(QLatin1Char('|'));
}

ShareCardConfig ShareCardConfig::fromStored(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('|'));
    // Parts after the fourth are ignored.
    if (parts.size() < 4) {
        return ShareCardConfig();
    }
    ShareCardConfig config;
    for (const ShareCardStyleSpec &spec : shareCardStyles()) {
        if (shareCardStyleName(spec.style) == parts[0]) {
            config.style = spec.style;
            break;
        }
    }
    config.swatchId = parts[1];
    config.fontId = parts[2];
    bool ok = false;
    const int variant = parts[3].toInt(&ok);
    // The number is kept as read, even outside the style's options, because it may fit another
    // style.
    config.variant = ok ? variant : 0;
    return config;
}
