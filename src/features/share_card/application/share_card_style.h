#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The card styles in carousel order.
enum class ShareCardStyle { studio, parchment, margin, stained, illuminated, minimal };
// The kind of a style's extra option row.
enum class ShareCardExtra { none, pattern, ornament, align };

struct ShareCardStyleSpec
{
    ShareCardStyle style;
    QString label;
    ShareCardExtra extra;
    QString extraLabel;
    QStringList options;
};

// The six rows in carousel order.
const QList<ShareCardStyleSpec> &shareCardStyles();
const ShareCardStyleSpec &shareCardSpec(ShareCardStyle style);
// The position of `style` in the table.
int shareCardStyleIndex(ShareCardStyle style);
// The enum's own name ("studio", ...), as stored.
QString shareCardStyleName(ShareCardStyle style);

// The user's design choice. One variant is kept for every style and mapped into the
// current style's options, so returning to a style finds its option again.
struct ShareCardConfig
{
    ShareCardStyle style = ShareCardStyle::studio;
    QString swatchId = QStringLiteral("navy");
    QString fontId = QStringLiteral("EB Garamond");
    int variant = 0;

    ShareCardConfig copyWith(std::optional<QString> fontId = std::nullopt, std::optional<ShareCardStyle> style = std::nullopt,
        std::optional<QString> swatchId = std::nullopt, std::optional<int> variant = std::nullopt) const;

    // 0 for a style without options, else the variant modulo their count, never negative.
    int safeVariant() const;

    // style|swatch|font|variant.
    QString toStored() const;
    // The default for fewer than four parts; an unknown style reads as studio and a
    // variant that is not a number as 0. Swatch and font are kept as stored.
    static ShareCardConfig fromStored(const QString &stored);

    bool operator==(const ShareCardConfig &) const = default;
};
