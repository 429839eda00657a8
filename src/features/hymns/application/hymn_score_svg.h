#pragma once

#include <QByteArray>

#include <optional>

// An engraved page from outside (the catalogue, the score cache, a download) made safe to
// hand to the SVG renderer: the document copied element by element without scripts,
// foreign objects, event attributes, its document type and any reference that leaves the
// document (an image that is not inline data, a link to another file); everything the
// page draws with stays. None when the text is not well-formed XML or its root is not an
// <svg> element.
std::optional<QByteArray> sanitizedHymnScoreSvg(const QByteArray &svg);
