#pragma once

#include "shared/widgets/open_hint_chip.h"

#include <QString>

class QHBoxLayout;

#include <functional>
#include <optional>

// The chip of the search view's rows (translations, scopes): a pill with a label and,
// when given, a count 6 px after it, at least 32 px high. Selected, it is tinted with the
// primary colour (16 %) inside a primary border and has a primary label; otherwise the
// background colour, the border colour and the secondary text colour.
class BibleSearchChip : public KitChip
{
    Q_OBJECT

public:
    static constexpr int kHeight = 32;

    BibleSearchChip(
        const QString &label, std::optional<QString> count, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return text(); }
    const std::optional<QString> &count() const { return m_count; }
    bool selected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_count;
    bool m_selected;
};

// Fills `host` with one row of chips that scrolls sideways without bars (the search
// view's translation and scope rows, the passage picker's topic and option strips):
// `inset` at both ends, `gap` between chips, `height` high (the chip's by default).
// Returns the row the chips are added to.
QHBoxLayout *installBibleSearchChipRow(QWidget *host, int inset, int gap, int height = BibleSearchChip::kHeight);
