#pragma once

#include "features/chronology/application/chronology_meanwhile.h"
#include "models/pericope.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_pressable.h"
#include "utils/color.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class ChronologyIndex;
class HarmonyIndex;
class QLabel;
class ReadingPreferencesStore;
class SettingsSwitch;
class SheetRoute;
class TickerProvider;

// The Meanwhile sheet: what else Scripture dates to the years of a passage (parallel
// accounts first), or, before the dated record, the other early passages by the text's
// own count; a row's tap closes the sheet and hands its passage to `onOpen`. It carries
// the switch of the reader's date strip.

using MeanwhileOpen = std::function<void(const Pericope &pericope)>;

// The indexes the sheet reads: the app's when left out.
struct MeanwhileSources
{
    const ChronologyIndex *chronology = nullptr;
    const HarmonyIndex *harmony = nullptr;
    ReadingPreferencesStore *reading = nullptr;

    const ChronologyIndex &chronologyIndex() const;
    const HarmonyIndex &harmonyIndex() const;
    ReadingPreferencesStore &readingStore() const;
};

// The colour of the book at `canonIndex` in the current palette.
Color bookShade(int canonIndex);

class MeanwhileGroupHeading : public QWidget
{
public:
    explicit MeanwhileGroupHeading(const QString &text, QWidget *parent = nullptr);
    QString text() const;

private:
    QLabel *m_label;
};

// One passage: its book's colour bar, its chapter and verses (or the book's name for a
// whole book), title or chapter count, and its date with how far it lies.
class MeanwhileRow : public HeightForWidthOf<PaintedPressable>
{
    Q_OBJECT

public:
    static constexpr double kInsetX = 4.0;
    static constexpr double kInsetY = 11.0;
    static constexpr double kBarWidth = 4.0;
    static constexpr double kBarHeight = 32.0;

    MeanwhileRow(const MeanwhileMatch &match, std::function<void()> onTap, QWidget *parent = nullptr);

    // "3 years earlier", "1 year later".
    static QString gapLabel(int apart);

    const MeanwhileMatch &match() const { return m_match; }
    QString firstLine() const;
    QString secondLine() const;
    Color dateColour() const;
    Color shade() const;

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Columns
    {
        double middleWidth = 0;
        double dateWidth = 0;
    };
    Columns columns(double width) const;
    double secondLineHeight(double width) const;

    MeanwhileMatch m_match;
};

// The sheet's switch of the date strip: "Chronological Timeline", written through the
// reading preferences, which notify the reader.
class MeanwhileTimelineToggle : public QWidget
{
    Q_OBJECT

public:
    explicit MeanwhileTimelineToggle(ReadingPreferencesStore &reading, QWidget *parent = nullptr);
    SettingsSwitch *toggle() const { return m_switch; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReadingPreferencesStore &m_reading;
    SettingsSwitch *m_switch;
};

// The list for a passage before the record: an explanation, the passages of the same
// counted years, the first dated passage where the record begins, and the other early ones.
class MeanwhileBeforeRecord : public QWidget
{
    Q_OBJECT

public:
    MeanwhileBeforeRecord(const Pericope &pericope, std::function<void(const Pericope &)> open, double bottomInset,
        const MeanwhileSources &sources, QWidget *parent = nullptr);
    QWidget *column() const { return m_column; }

private:
    QWidget *m_column;
};

// The "Meanwhile" pill of the date rail's label line.
class MeanwhileButton : public PressableBase
{
    Q_OBJECT

public:
    static constexpr int kPressMs = 110;
    static constexpr double kPressedScale = 0.94;

    explicit MeanwhileButton(std::function<void()> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~MeanwhileButton() override;

    bool isPressed() const { return m_pressed; }
    // 0 at rest, 1 fully pressed.
    double pressProgress() const;
    Color fill() const;
    Color borderColour() const;
    double scale() const;

    QSize sizeHint() const override;

protected:
    void tapDown() override;
    void tapReleased() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setPressed(bool pressed);

    AnimationController *m_press;
    bool m_pressed = false;
};

class MeanwhileSheet : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr double kCeilingGap = 8.0;
    static constexpr double kMinHeightShare = 0.5;
    static constexpr double kMaxHeightShare = 0.88;
    static constexpr double kBodyBottom = 18.0;
    static constexpr double kFadeExtent = 44.0;

    MeanwhileSheet(const Pericope &pericope, MeanwhileOpen onOpen, MeanwhileSources sources = {}, QWidget *parent = nullptr);

    // Shows the sheet of `pericope` on the root navigator of `context`, leaving the screen
    // above `ceiling` (px from the top) visible where it can; completes when it closes.
    static Task<> open(
        QWidget *context, MeanwhileOpen onOpen, const Pericope &pericope, double ceiling, MeanwhileSources sources = {});
    // The same, handing back the pushed sheet (null without a navigator).
    static SheetRoute *present(
        QWidget *context, MeanwhileOpen onOpen, const Pericope &pericope, double ceiling, MeanwhileSources sources = {});
    // The most of a window `windowHeight` high the sheet may take: all but the ceiling and
    // 8 px, between half and 88 % of the window.
    static double maxHeightFor(double windowHeight, double ceiling);

    const QList<MeanwhileItem> &items() const { return m_items; }
    QString subtitle() const;
    // The rows in order (those of the before-record view too).
    QList<MeanwhileRow *> rows() const;
    MeanwhileTimelineToggle *timelineToggle() const { return m_toggle; }

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openRow(const Pericope &pericope);
    QWidget *buildList(double bottomInset);

    Pericope m_pericope;
    MeanwhileOpen m_onOpen;
    MeanwhileSources m_sources;
    QList<MeanwhileItem> m_items;
    QWidget *m_header = nullptr;
    QLabel *m_subtitle = nullptr;
    MeanwhileTimelineToggle *m_toggle = nullptr;
    QWidget *m_body = nullptr;
    // The body's content, for the sheet's natural height.
    QWidget *m_content = nullptr;
};
