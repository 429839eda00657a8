#pragma once

#include "features/letters/presentation/widgets/letter_anchor_ref.h"
#include "models/letters/letter_body.h"
#include "shared/widgets/reader_row.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The anchors of one loaded letter: made once per letter and kept by the page, so every
// rebuild (a new reading size, say) hands the same keys to its rows.
struct LetterReaderAnchors
{
    std::vector<LetterAnchorRef> anchors;
    // Section index → its heading's key; empty when anchored by paragraphs.
    std::map<int, AnchorKey> headingKeys;
    // "i:j" → the paragraph's key.
    QHash<QString, AnchorKey> paragraphKeys;
};

// The keys and anchors of `body`; each anchor's jump calls `onJump` with its index.
LetterReaderAnchors buildLetterReaderAnchors(const LetterBody &body, std::function<void(int)> onJump);

// The reading style of the body: the user's font family, size and weight.
struct LetterReadingStyle
{
    QString family = QStringLiteral("Cardo");
    double size = 17.0;
    int weight = 400;

    QString layoutKey() const;
};

// One block of plain text laid out once per width: a heading or a paragraph, with an
// optional gold drop capital on its first character.
class LetterTextRow : public ReaderRow
{
public:
    struct Spec
    {
        QString text;
        QFont font;
        QColor color;
        double lineHeight = 1.0;
        double gapAfter = 0.0;
        double padLeft = 0.0;
        double padRight = 0.0;
        bool dropCap = false;
        QFont dropCapFont;
        std::optional<AnchorKey> key;
    };

    static constexpr double kDropCapFactor = 3.3;

    explicit LetterTextRow(Spec spec);

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    QList<RowAnchor> anchors() const override;
    QList<RowAccessibleNode> accessibleNodes() const override;
    std::optional<double> lineTopAt(double y) const override;

    const Spec &spec() const { return m_spec; }
    int lineCount() const { return m_layout.lineCount(); }

private:
    Spec m_spec;
    QTextLayout m_layout;
    double m_width = -1.0;
    double m_height = 0.0;
};

// The rows of a letter's body, section by section: a heading for every section with a label
// (even a blank one, which has no key), then its paragraphs, the first paragraph of the
// letter opening with a drop capital when it starts with a letter.
std::vector<LetterTextRow::Spec> letterReaderBodySpecs(
    const LetterBody &body, const LetterReaderAnchors &anchors, const LetterReadingStyle &style, double padLeft, double padRight);

// Fonts of the body.
QFont letterHeadingFont(const LetterReadingStyle &style);
QFont letterParagraphFont(const LetterReadingStyle &style);
QFont letterDropCapFont(const LetterReadingStyle &style);
