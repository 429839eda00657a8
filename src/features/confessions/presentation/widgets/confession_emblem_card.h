#pragma once

#include "models/confession_document.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ConfessionEmblem;
class ConfessionHighlightText;
class ElidedTextLabel;

// The document card of the browse list, the search view and the saved screen: the
// emblem, an optional eyebrow, the title in the confession serif, the date and traditions,
// an excerpt of the body with the searched words marked, and an optional trailing view
// (the browse list's download button). A tap runs `onTap`.
class ConfessionEmblemCard : public QWidget
{
    Q_OBJECT

public:
    struct Fields
    {
        ConfessionDocument document;
        std::optional<QString> eyebrow = std::nullopt;
        // The body; absent or blank takes the document's description.
        std::optional<QString> description = std::nullopt;
        QWidget *trailing = nullptr; // owned by the card once given
        QString query = {};
        std::function<void()> onTap = {};
        QMargins margin = {};
    };

    explicit ConfessionEmblemCard(Fields fields, QWidget *parent = nullptr);

    // The date label and the tradition labels, as joined under the title.
    static QStringList tagsFor(const ConfessionMeta &meta);
    // What the excerpt is cut from.
    static QString bodyFor(const ConfessionMeta &meta, const std::optional<QString> &description);

    ConfessionEmblem *emblem() const { return m_emblem; }
    ElidedTextLabel *tagsLabel() const { return m_tags; }
    ConfessionHighlightText *excerpt() const { return m_excerpt; }

private:
    ConfessionEmblem *m_emblem = nullptr;
    ElidedTextLabel *m_tags = nullptr;
    ConfessionHighlightText *m_excerpt = nullptr;
};
