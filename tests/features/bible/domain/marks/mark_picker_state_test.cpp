/*
 * Drives the mark editor's state without any interface: a test picks styles, colours, fill and
 * motion, then compares either the resulting draft or the calls made to the host. The host is a
 * fake that writes each hook call as a line of text, so order and repetition are checked along
 * with content. The last test covers the names, lists and chip texts the editor shows.
 */
#include "features/bible/domain/marks/mark_picker_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The id is fixed, so tests vary just what the editor reads. An absent motion is stored as an
// empty optional, which the drafts are expected to turn into MarkupAnimation::none.
Markup stored(
    MarkupType type, const QString &colour, std::optional<MarkupAnimation> motion, bool fill, std::optional<QString> label = std::nullopt)
{
    Markup mark;
    mark.id = QStringLiteral("mark-1");
    mark.type = type;
    mark.color = colour;
    mark.animation = motion;
    mark.fill = fill;
    mark.label = std::move(label);
    return mark;
}

// What the editor asked of its host, in order.
struct FakeHost
{
    QStringList calls;

    // The hooks capture this object, so a FakeHost has to outlive the state it is given to; the
    // tests declare the host first for that reason.
    MarkPickerState::Hooks hooks(bool previews)
    {
        MarkPickerState::Hooks h;
        // When previews are off the hook is left empty instead of recording nothing, so the state
        // must cope with an unset function.
        if (previews) {
            h.previewAnimation = [this](MarkupAnimation a) { calls.append(QStringLiteral("preview ") + markupAnimationName(a)); };
        }
        h.reveal = [this](MarkPickerAnchor anchor, int ms) {
            // The text holds the anchor and the duration in milliseconds, so "reveal border 0" is
            // an immediate jump and "reveal border 220" takes 220 ms.
            calls.append(QStringLiteral("reveal %1 %2")
                             .arg(anchor == MarkPickerAnchor::borderOptions ? QStringLiteral("border") : QStringLiteral("cell"))
                             .arg(ms));
        };
        return h;
    }
};

} // namespace

TEST(MarkPickerState, DraftsFollowTheChoicesAndKeepWhatTheEditorNeverSets)
{
    struct Case
    {
        const char *name;
        std::optional<Markup> edited;
        std::function<void(MarkPickerState &)> choose;
        MarkDraft draft;
    };
    // Each row starts from a new or stored mark, applies its choices in order and states the whole
    // draft. The stored label mark has pulse and fill yet drafts with neither, because its type
    // has no border, while its text "note" is kept.
    const QList<Case> cases = {
        {"a new mark untouched", std::nullopt, [](MarkPickerState &) {},
            MarkDraft{MarkupType::highlight, "#E0951F", std::nullopt, MarkupAnimation::none, false}},
        {"box, filled, pulse", std::nullopt,
            [](MarkPickerState &s) {
                s.selectStyle(MarkupType::box);
                s.setFill(true);
                s.selectAnimation(MarkupAnimation::pulse);
            },
            MarkDraft{MarkupType::box, "#E0951F", std::nullopt, MarkupAnimation::pulse, true}},
        // Fill and motion are kept while a style without a border is chosen, never saved with it.
        {"box, filled, pulse, then ink", std::nullopt,
            [](MarkPickerState &s) {
                s.selectStyle(MarkupType::box);
                s.setFill(true);
                s.selectAnimation(MarkupAnimation::pulse);
                // Ink has no border, so the draft reports no motion and no fill, though both were
                // set just before.
                s.selectStyle(MarkupType::ink);
            },
            MarkDraft{MarkupType::ink, "#E0951F", std::nullopt, MarkupAnimation::none, false}},
        {"back to a border style shows them again", std::nullopt,
            [](MarkPickerState &s) {
                s.selectStyle(MarkupType::circle);
                s.setFill(true);
                s.selectAnimation(MarkupAnimation::glow);
                // Passing through bold must not erase the circle's glow and fill: the double box
                // chosen next gets them back without setting them again.
                s.selectStyle(MarkupType::bold);
                s.selectStyle(MarkupType::doubleBox);
            },
            MarkDraft{MarkupType::doubleBox, "#E0951F", std::nullopt, MarkupAnimation::glow, true}},
        {"a stored label survives", stored(MarkupType::circle, "#7C5BD4", MarkupAnimation::ants, true, QStringLiteral("gift")),
            [](MarkPickerState &s) { s.selectColor("#0E9490"); },
            MarkDraft{MarkupType::circle, "#0E9490", QStringLiteral("gift"), MarkupAnimation::ants, true}},
        {"a connection keeps its type", stored(MarkupType::connection, "#4A6FA5", std::nullopt, false), [](MarkPickerState &) {},
            MarkDraft{MarkupType::connection, "#4A6FA5", std::nullopt, MarkupAnimation::none, false}},
        {"a label mark keeps its type", stored(MarkupType::label, "#4A6FA5", MarkupAnimation::pulse, true, QStringLiteral("note")),
            [](MarkPickerState &) {}, MarkDraft{MarkupType::label, "#4A6FA5", QStringLiteral("note"), MarkupAnimation::none, false}},
        // Colours are kept as stored: a lower-case or foreign text is saved unchanged.
        {"lower-case colour", stored(MarkupType::highlight, "#e0951f", std::nullopt, false), [](MarkPickerState &) {},
            MarkDraft{MarkupType::highlight, "#e0951f", std::nullopt, MarkupAnimation::none, false}},
        {"foreign colour", stored(MarkupType::underline, "teal", std::nullopt, false), [](MarkPickerState &) {},
            MarkDraft{MarkupType::underline, "teal", std::nullopt, MarkupAnimation::none, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No hooks are set at all, so the choices must also work for a host that listens to
        // nothing.
        MarkPickerState state(c.edited, {});
        c.choose(state);
        EXPECT_EQ(state.draft(), c.draft);
    }
}

TEST(MarkPickerState, EditedMarksPreviewTheirMotionAndBringTheirPlaceIntoView)
{
    // A box edited with marching ants opens on its border options at once.
    FakeHost host;
    MarkPickerState state(stored(MarkupType::box, "#E0951F", MarkupAnimation::ants, false), host.hooks(true));
    state.start();
    EXPECT_EQ(host.calls, QStringList{"reveal border 0"});
    // Drops the opening call so that the list compared below holds the effects of the choices
    // alone.
    host.calls.clear();

    // The expected calls depend on the border: a border style previews the kept motion, ants, and
    // then reveals its options over 220 ms, while bold previews "none" and reveals nothing.
    state.selectStyle(MarkupType::circle);
    state.selectStyle(MarkupType::bold);
    state.selectStyle(MarkupType::bold);
    // The chosen border style tapped again previews and reveals again.
    state.selectStyle(MarkupType::doubleBox);
    state.selectStyle(MarkupType::doubleBox);
    // Choosing a motion previews it without revealing anything, and tapping the same one again
    // plays it again.
    state.selectAnimation(MarkupAnimation::glowPulse);
    state.selectAnimation(MarkupAnimation::glowPulse);
    EXPECT_EQ(host.calls,
        (QStringList{"preview ants", "reveal border 220", "preview none", "preview none", "preview ants", "reveal border 220",
            "preview ants", "reveal border 220", "preview glowPulse", "preview glowPulse"}));

    // Other styles open on their grid cell; a new mark opens where it starts and previews nothing.
    FakeHost highlight;
    // Italic has no border options, so opening reveals its grid cell, and that same style is the
    // one reported as carrying the anchor.
    MarkPickerState edited(stored(MarkupType::italic, "#E0951F", std::nullopt, false), highlight.hooks(true));
    edited.start();
    EXPECT_EQ(highlight.calls, QStringList{"reveal cell 0"});
    EXPECT_EQ(edited.anchoredStyle(), MarkupType::italic);

    FakeHost fresh;
    // With no mark to edit, start() makes no call; the one reveal expected comes from choosing the
    // box. The dots motion leaves no trace because there is no preview hook.
    MarkPickerState made(std::nullopt, fresh.hooks(false));
    made.start();
    made.selectStyle(MarkupType::box);
    made.selectAnimation(MarkupAnimation::dots);
    EXPECT_EQ(fresh.calls, QStringList{"reveal border 220"});
    // The anchor belongs to the style of the edited mark, so choosing a box for a new mark does
    // not create one.
    EXPECT_EQ(made.anchoredStyle(), std::nullopt);

    // A connection is not in the grid: no cell carries the anchor.
    EXPECT_EQ(MarkPickerState(stored(MarkupType::connection, "#E0951F", std::nullopt, false), {}).anchoredStyle(), std::nullopt);
}

TEST(MarkPickerTexts, NamesChipsAndSwatches)
{
    EXPECT_EQ(offeredMarkStyles().size(), 12);
    EXPECT_FALSE(offeredMarkStyles().contains(MarkupType::connection));
    EXPECT_FALSE(offeredMarkStyles().contains(MarkupType::label));
    QStringList names;
    for (MarkupType type : offeredMarkStyles()) {
        names.append(markStyleName(type));
    }
    // The order is checked too, since the names are collected in the order the styles are offered.
    EXPECT_EQ(names,
        (QStringList{"Highlight", "Underline", "Double line", "Strike", "Box", "Double box", "Circle", "Ink", "Bold", "Italic",
            "Small caps", "Large"}));
    QStringList motions;
    for (MarkupAnimation motion : markMotions()) {
        motions.append(markupAnimationName(motion));
    }
    EXPECT_EQ(motions,
        (QStringList{
            "none", "pulse", "glow", "ants", "draw", "glowPulse", "blink", "wobble", "scan", "sweep", "doubleAnts", "jitter", "dots"}));

    struct Chip
    {
        Markup mark;
        QString text;
    };
    // The label is trimmed before use, so "  grace " reads "grace", and one made of spaces counts
    // as absent and falls back to the style's name. Connection and label have names for this
    // purpose although the grid does not offer them.
    const QList<Chip> chips = {
        {stored(MarkupType::box, "#E0951F", std::nullopt, false, QStringLiteral("  grace ")), "grace"},
        {stored(MarkupType::box, "#E0951F", std::nullopt, false, QStringLiteral("   ")), "Box"},
        {stored(MarkupType::connection, "#E0951F", std::nullopt, false), "Connection"},
        {stored(MarkupType::label, "#E0951F", std::nullopt, false), "Label"},
    };
    for (const Chip &c : chips) {
        EXPECT_EQ(markScopeChipText(c.mark), c.text);
    }

    // The comparison is on the exact text: a difference in case or a missing "#" leaves the swatch
    // unselected. A mark stored as "#e0951f" therefore highlights no "#E0951F" swatch.
    EXPECT_TRUE(isSwatchSelected("#E0951F", "#E0951F"));
    EXPECT_FALSE(isSwatchSelected("#E0951F", "#e0951f"));
    EXPECT_FALSE(isSwatchSelected("#E0951F", "E0951F"));
}
