/*
 * Copies an SVG token by token from a stream reader to a stream writer, leaving some tokens out.
 * dropsElement decides about a whole element, using the small helpers to judge its references,
 * while the loop in sanitizedHymnScoreSvg filters single attributes and keeps count of how deep it
 * is inside a dropped element. The copy is handed out only after the input was read to its end
 * without an error, so a partial one is never returned.
 */
#include "features/hymns/application/hymn_score_svg.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

bool isInDocumentReference(QStringView value)
{
    return value.trimmed().startsWith(QLatin1Char('#'));
}

bool isInlineData(QStringView value)
{
    return value.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

bool isReference(const QXmlStreamAttribute &attribute)
{
    // name() carries no namespace prefix, so href and xlink:href both match.
    return attribute.name() == QLatin1String("href");
}

// Elements left out with everything inside them.
bool dropsElement(const QXmlStreamReader &reader)
{
    const QStringView name = reader.name();
    if (name == QLatin1String("script") || name == QLatin1String("foreignObject") || name == QLatin1String("iframe")) {
        return true;
    }
    // One failing reference is enough: an image whose href is page.png goes, while a use element
    // pointing to #note stays.
    for (const QXmlStreamAttribute &attribute : reader.attributes()) {
        if (!isReference(attribute)) {
            continue;
        }
        const QStringView value = attribute.value();
        // A picture is kept only as inline data; anything else points inside the page.
        if (name == QLatin1String("image") ? !isInlineData(value) : !isInDocumentReference(value)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QByteArray> sanitizedHymnScoreSvg(const QByteArray &svg)
{
    QXmlStreamReader reader(svg);
    QByteArray out;
    out.reserve(svg.size());
    QXmlStreamWriter writer(&out);
    // Depth inside a dropped element, 0 while copying. A script with one child counts 1, 2, 1, 0,
    // and copying resumes after its own end tag, which is not written.
    int skipping = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (skipping > 0) {
                ++skipping;
                break;
            }
            if (!sawRoot) {
                sawRoot = true;
                if (reader.name() != QLatin1String("svg")) {
                    return std::nullopt;
                }
            } else if (dropsElement(reader)) {
                skipping = 1;
                break;
            }
            writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
            // Declared ahead of the attributes, so a namespaced one finds its prefix already
            // bound.
            for (const QXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations()) {
                if (declaration.prefix().isEmpty()) {
                    writer.writeDefaultNamespace(declaration.namespaceUri().toString());
                } else {
                    writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
                }
            }
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                // Goes by the first two letters, so onload and onclick are left out while their
                // element stays.
                if (attribute.name().startsWith(QLatin1String("on"))) {
                    continue;
                }
                writer.writeAttribute(attribute);
            }
            break;
        case QXmlStreamReader::EndElement:
            if (skipping > 0) {
                --skipping;
            } else {
                writer.writeEndElement();
            }
            break;
        case QXmlStreamReader::Characters:
            if (skipping == 0 && sawRoot) {
                // The reader hands over decoded text, so it is written back as CDATA or escaped
                // again, whichever it was.
                if (reader.isCDATA()) {
                    writer.writeCDATA(reader.text().toString());
                } else {
                    writer.writeCharacters(reader.text().toString());
                }
            }
            break;
        default:
            // The document type, comments, processing instructions and undeclared entity
            // references are left behind.
            break;
        }
    }
    // atEnd() also turns true after a parse error, so leaving the loop does not by itself mean the
    // page was complete. Empty input ends here too.
    if (reader.hasError() || !sawRoot) {
        return std::nullopt;
    }
    return out;
}
