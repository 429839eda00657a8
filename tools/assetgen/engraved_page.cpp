/*
 * Reads an engraved page in one forward pass over its SVG, and rewrites the SVG text for display.
 * The pass keeps a stack with a frame for each open group, holding the accumulated transform, the
 * inherited font size and whether the group lies inside definitions. Note heads wait in a pending
 * list until a later note annotation claims them, so the result depends on the order of elements
 * in the document. Rewriting takes only the width and height from the page already read. Input
 * that cannot be read throws std::runtime_error.
 */
#include "engraved_page.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <stdexcept>

namespace EngravedPage {

namespace {

// x' = a x + c y + e, y' = b x + d y + f.
struct PageAffine
{
    // The defaults are the identity, so a group without a transform changes nothing.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // The argument acts on the point first. translate(10,0).then(scale(2)) takes x = 3 to 2 * 3 +
    // 10 = 16; the other way round it would be 26, so the order of the operands matters wherever
    // this is called.
    PageAffine then(const PageAffine &inner) const
    {
        // This transform applied after `inner`: the outer group's.
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d, b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    double mapX(double x, double y) const { return a * x + c * y + e; }
    double mapY(double x, double y) const { return b * x + d * y + f; }
    // The square root of the area factor: one number for lengths, whatever their direction. A
    // rotation gives 1, a mirroring counts like its unmirrored size, and scale(2, 0.5) gives 1 as
    // well.
    double scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

// Folds a transform attribute from left to right, the leftmost item being the outermost, as SVG
// defines it. Text without any "name(...)" item gives the identity; an unknown name, an empty
// argument list or a matrix without six numbers throws. A number that does not parse counts as 0.
PageAffine pageTransformOf(const QString &text)
{
    PageAffine result;
    static const QRegularExpression item(QStringLiteral("(\\w+)\\s*\\(([^)]*)\\)"));
    auto it = item.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        QList<double> v;
        for (const QString &part : m.captured(2).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
            v.append(part.toDouble());
        }
        PageAffine step;
        if (name == QLatin1String("translate") && !v.isEmpty()) {
            step.e = v[0];
            // The second number is optional: translate(5) moves x only, whereas scale(2) below
            // applies to both axes.
            step.f = v.value(1, 0);
        } else if (name == QLatin1String("scale") && !v.isEmpty()) {
            step.a = v[0];
            step.d = v.value(1, v[0]);
        } else if (name == QLatin1String("rotate") && !v.isEmpty()) {
            const double r = v[0] * M_PI / 180.0;
            step.a = std::cos(r);
            step.b = std::sin(r);
            step.c = -std::sin(r);
            step.d = std::cos(r);
        } else if (name == QLatin1String("matrix") && v.size() == 6) {
            step = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else {
            throw std::runtime_error("unknown transform " + text.toStdString());
        }
        result = result.then(step);
    }
    return result;
}

// Accepts a bare number or one in px, so "612px" and "612" both give 612. Other units, percentages
// and a missing attribute throw; zero and negative sizes pass here and are refused at the end of
// read.
double pageLength(const QString &text)
{
    QString value = text.trimmed();
    if (value.endsWith(QLatin1String("px"))) {
        value.chop(2);
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) {
        throw std::runtime_error("page size \"" + text.toStdString() + "\"");
    }
    return number;
}

// Looks only at the "font:" shorthand and takes the first number that is directly followed by px,
// so "font:italic 16.0px Times" gives 16. The result 0 means that no size is set, and callers then
// keep the inherited one.
double pageFontSize(const QString &style)
{
    static const QRegularExpression size(QStringLiteral("font:[^;]*?([0-9.]+)px"));
    const QRegularExpressionMatch m = size.match(style);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// A path of horizontal lines of equal start and length ("m67.20 135.00 h682.10 M67.20
// 129.00 h682.10 ..."): the lines of a staff.
bool pageStaffLines(const QString &d, QList<double> &ys, double &x, double &width)
{
    static const QRegularExpression segment(QStringLiteral("[mM]\\s*(-?[0-9.]+)[\\s,]+(-?[0-9.]+)\\s*h\\s*(-?[0-9.]+)"));
    static const QRegularExpression onlySegments(QStringLiteral("^(\\s*[mM]\\s*-?[0-9.]+[\\s,]+-?[0-9.]+\\s*h\\s*-?[0-9.]+)+\\s*$"));
    // The whole path is checked first, because the search for segments would also find staff-like
    // pieces inside some other drawing.
    if (!onlySegments.match(d).hasMatch()) {
        return false;
    }
    auto it = segment.globalMatch(d);
    bool first = true;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const double sx = m.captured(1).toDouble();
        const double w = m.captured(3).toDouble();
        if (first) {
            x = sx;
            width = w;
            first = false;
        } else if (std::abs(sx - x) > 0.01 || std::abs(w - width) > 0.01) {
            // ys may already hold some lines here, so callers must use the output values only
            // after a true result.
            return false;
        }
        ys.append(m.captured(2).toDouble());
    }
    // The width is in the path's own units, before the transforms of its groups. A single line is
    // not taken as a staff.
    return ys.size() >= 2 && width > 40;
}

// In unscaled units; the caller multiplies by the scale of the group.
double pageHeadHalfWidth(const QString &href)
{
    if (href == QLatin1String("#HD")) {
        return 5.6;
    }
    return 4.0;
}

} // namespace

Page read(const QByteArray &svg)
{
    Page page;
    QXmlStreamReader xml(svg);
    struct Frame
    {
        PageAffine transform;
        double fontSize = 0;
        bool inDefs = false;
    };
    // The base frame is never popped, so there is always a last frame to read.
    QList<Frame> stack{Frame{}};
    QList<Head> pending;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.name();
            // The same three names push a frame at their start tag, which keeps the stack
            // balanced; a name added there has to be added here.
            if (name == QLatin1String("g") || name == QLatin1String("defs") || name == QLatin1String("svg")) {
                if (stack.size() > 1) {
                    stack.removeLast();
                }
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView name = xml.name();
        const QXmlStreamAttributes attrs = xml.attributes();
        // Refers into the stack, so it must not be used after an append. The branches that append
        // go straight to the next token.
        const Frame &top = stack.last();
        if (name == QLatin1String("svg")) {
            page.width = pageLength(attrs.value(QLatin1String("width")).toString());
            page.height = pageLength(attrs.value(QLatin1String("height")).toString());
            sawRoot = true;
            stack.append(top);
            continue;
        }
        if (name == QLatin1String("g") || name == QLatin1String("defs")) {
            Frame frame = top;
            // Inherited, so that groups nested inside the definitions stay marked as well.
            frame.inDefs = top.inDefs || name == QLatin1String("defs");
            const QString transform = attrs.value(QLatin1String("transform")).toString();
            if (!transform.isEmpty()) {
                frame.transform = top.transform.then(pageTransformOf(transform));
            }
            const double size = pageFontSize(attrs.value(QLatin1String("style")).toString());
            if (size > 0) {
                frame.fontSize = size;
            }
            stack.append(frame);
            continue;
        }
        // Shapes in the definitions are templates and appear only where a use element places them.
        // Groups in there are still pushed above, so that their end tags find a frame.
        if (top.inDefs) {
            continue;
        }
        if (name == QLatin1String("use")) {
            const QString href = attrs.value(QLatin1String("xlink:href")).toString();
            if (href == QLatin1String("#hd") || href == QLatin1String("#Hd") || href == QLatin1String("#HD")) {
                const double x = attrs.value(QLatin1String("x")).toDouble();
                const double y = attrs.value(QLatin1String("y")).toDouble();
                // The position goes through the full transform, the half width only through its
                // scale: "#HD" in a group scaled by 0.75 gets 5.6 * 0.75 = 4.2.
                pending.append({top.transform.mapX(x, y), top.transform.mapY(x, y), pageHeadHalfWidth(href) * top.transform.scale()});
            }
        } else if (name == QLatin1String("abc")) {
            Annotation annotation;
            const QString type = attrs.value(QLatin1String("type")).toString();
            annotation.type = type.isEmpty() ? '?' : type[0].toLatin1();
            annotation.row = attrs.value(QLatin1String("row")).toInt();
            annotation.col = attrs.value(QLatin1String("col")).toInt();
            const double x = attrs.value(QLatin1String("x")).toDouble();
            const double y = attrs.value(QLatin1String("y")).toDouble();
            const double scale = top.transform.scale();
            annotation.box = {top.transform.mapX(x, y), top.transform.mapY(x, y), attrs.value(QLatin1String("width")).toDouble() * scale,
                attrs.value(QLatin1String("height")).toDouble() * scale};
            if (annotation.type == 'N') {
                // The heads drawn since the last note or rest that fall inside its box.
                const double slack = 2 * scale;
                for (const Head &head : pending) {
                    if (head.x >= annotation.box.x - slack && head.x <= annotation.box.right() + slack && head.y >= annotation.box.y - slack
                        && head.y <= annotation.box.bottom() + slack) {
                        annotation.heads.append(head);
                    }
                }
                // Heads outside the box are dropped too, so they cannot end up with a later note.
                // Annotations other than notes and rests leave the list alone, so a bar between a
                // head and its note does no harm.
                pending.clear();
            } else if (annotation.type == 'R') {
                pending.clear();
            }
            page.annotations.append(annotation);
        } else if (name == QLatin1String("path")) {
            QList<double> ys;
            double x = 0;
            double width = 0;
            if (pageStaffLines(attrs.value(QLatin1String("d")).toString(), ys, x, width)) {
                Staff staff;
                // The lines may be listed from the bottom up, as in 135, 129 and so on. As y grows
                // downwards in SVG, the smallest value is the top line.
                double lo = ys.first();
                double hi = ys.first();
                for (double y : ys) {
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                }
                staff.x = top.transform.mapX(x, lo);
                staff.top = top.transform.mapY(x, lo);
                staff.bottom = top.transform.mapY(x, hi);
                staff.width = width * top.transform.scale();
                staff.lines = int(ys.size());
                page.staves.append(staff);
            }
        } else if (name == QLatin1String("text")) {
            const double x = attrs.value(QLatin1String("x")).toDouble();
            const double y = attrs.value(QLatin1String("y")).toDouble();
            const double own = pageFontSize(attrs.value(QLatin1String("style")).toString());
            Text text;
            text.x = top.transform.mapX(x, y);
            text.baseline = top.transform.mapY(x, y);
            // The element's own size wins over the inherited one, and both are in group units
            // until scaled.
            text.size = (own > 0 ? own : top.fontSize) * top.transform.scale();
            // Reads on to the closing tag and takes in the text of nested elements. Nested
            // elements are thus not seen by the loop, and their own positions and styles are not
            // used.
            text.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            page.texts.append(text);
        }
    }
    // A document that ends too early is accepted with what was read up to that point; other XML
    // errors throw.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        throw std::runtime_error("SVG: " + xml.errorString().toStdString());
    }
    if (!sawRoot || page.width <= 0 || page.height <= 0) {
        throw std::runtime_error("SVG without a page size");
    }
    return page;
}

// Works on the text with patterns instead of writing the XML anew, so the drawing itself passes
// through as it stands. The title is replaced only where the page has a title element; none is
// added.
QByteArray clean(const QByteArray &svg, const QString &title, const Page &page)
{
    QString text = QString::fromUtf8(svg);
    static const QRegularExpression annotation(QStringLiteral("<abc [^>]*/>\\n?"));
    // The shortest match across line breaks, so that a comment ends at its own closing mark and
    // does not swallow the drawing up to the last one.
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->\\n?"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression titleElement(QStringLiteral("<title>.*?</title>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression size(QStringLiteral("(<svg\\b[^>]*?height=\"[^\"]*\")"));
    text.remove(annotation);
    text.remove(comment);
    text.replace(titleElement, QStringLiteral("<title>") + title.toHtmlEscaped() + QStringLiteral("</title>"));
    // An existing view box is kept. Otherwise one is put right after the height attribute, for
    // example "0 0 612.00 792.00" for a page of 612 by 792, in the units that read reports
    // positions in.
    if (!text.contains(QLatin1String("viewBox="))) {
        const QString box = QStringLiteral(" viewBox=\"0 0 %1 %2\"").arg(page.width, 0, 'f', 2).arg(page.height, 0, 'f', 2);
        text.replace(size, QStringLiteral("\\1") + box);
    }
    return text.toUtf8();
}

} // namespace EngravedPage
